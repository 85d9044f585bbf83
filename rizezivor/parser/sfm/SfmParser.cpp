#include "rizezivor/parser/sfm/SfmParser.h"

#include <stdexcept>

namespace rizezivor {

void SfmParser::loadBookFromStringList(const common::StringList& /*lines*/, const std::shared_ptr<Book>& /*book*/) {
    throw std::logic_error("SFM reading of a book is not built yet");
}

} // namespace rizezivor
