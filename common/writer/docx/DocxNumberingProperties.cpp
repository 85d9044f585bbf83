#include "common/writer/docx/DocxNumberingProperties.h"

namespace common {

void DocxNumberingProperties::clear() {
    mIndentLevel = 0;
    mNumId = String(u"");
}

} // namespace common
