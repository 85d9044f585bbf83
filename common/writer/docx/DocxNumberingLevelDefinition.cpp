#include "common/writer/docx/DocxNumberingLevelDefinition.h"

namespace common {

bool DocxNumberingLevelDefinition::isOrderedFormat() const noexcept {
    return mNumFormat.view() != u"bullet" && mNumFormat.view() != u"none";
}

} // namespace common
