#include "common/writer/docx/DocxParaProperties.h"

namespace common {

void DocxParaProperties::clear() {
    mAlign = String(u"");
    mIndent.clear();
    mKeepWithNext = false;
    mKeepLinesTogether = false;
    mNumProps.clear();
}

} // namespace common
