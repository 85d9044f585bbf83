#include "common/writer/docx/DocxRunProperties.h"

#include "common/text/StringUtils.h"

namespace common {

bool DocxRunProperties::hasColor() const noexcept { return StringUtils::isNotBlank(mColor); }

void DocxRunProperties::clear() {
    mFontName = String(u"");
    mColor = String(u"");
    mHighlightColor = String(u"");
    mBold = false;
    mItalic = false;
    mUnderline = false;
    mStrikethrough = false;
}

} // namespace common
