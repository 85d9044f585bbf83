#include "rizezivor/contents/ContentsDisplayWriter.h"

#include "rizezivor/applibrary/AppLibrary.h"

namespace rizezivor {

ContentsDisplayWriter::ContentsDisplayWriter(std::shared_ptr<AppLibrary> library, common::ExportType exportType)
    : common::BaseWriter(library, exportType), mLibrary(std::move(library)) {}

}  // namespace rizezivor
