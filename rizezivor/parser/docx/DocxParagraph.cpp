#include "rizezivor/parser/docx/DocxParagraph.h"

namespace rizezivor {

void DocxParagraph::clear() {
    mContents = common::String(u"");
    mContentTypes.clear();
    mStyleId = common::String(u"");
}

} // namespace rizezivor
