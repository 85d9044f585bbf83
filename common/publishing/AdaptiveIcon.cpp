/*
 * Resets the icon's layers to the same blank state at construction and on clear, and treats a
 * blank background colour as none.
 */
#include "common/publishing/AdaptiveIcon.h"

#include "common/text/StringUtils.h"

namespace common {

AdaptiveIcon::AdaptiveIcon() {
    clear();
}

void AdaptiveIcon::clear() {
    mForegroundImage.clear();
    mBackgroundImage.clear();
    mForegroundInset = 0;
    mBackgroundColor = String(u"");
}

bool AdaptiveIcon::hasBackgroundColor() const {
    return StringUtils::isNotBlank(mBackgroundColor);
}

} // namespace common
