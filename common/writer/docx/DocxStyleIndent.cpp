#include "common/writer/docx/DocxStyleIndent.h"

#include "common/text/StringUtils.h"

namespace common {

bool DocxStyleIndent::hasFirstLineIndent() const noexcept { return StringUtils::isNotBlank(mFirstLine); }

} // namespace common
