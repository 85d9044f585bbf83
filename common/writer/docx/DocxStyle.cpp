#include "common/writer/docx/DocxStyle.h"

#include "common/text/StringUtils.h"

namespace common {

DocxStyle::DocxStyle(std::optional<DocxStyleType> type, const String& name)
    : mStyleId(name), mName(name), mType(type) {}

bool DocxStyle::hasName() const noexcept { return StringUtils::isNotBlank(mName); }

} // namespace common
