#include "ApplicationCommon/Helpers/CommonConstants.h"

namespace app {

LayoutDirectionChoice layoutDirectionFor(const common::String& settingValue, bool interfaceLanguageIsRtl,
                                         const common::String& bookTextDirection) {
    auto rtlIf = [](bool rtl) { return rtl ? LayoutDirectionChoice::RightToLeft : LayoutDirectionChoice::LeftToRight; };
    if (settingValue == CommonConstants::AL_LEFT_TO_RIGHT) return LayoutDirectionChoice::LeftToRight;
    if (settingValue == CommonConstants::AL_RIGHT_TO_LEFT) return LayoutDirectionChoice::RightToLeft;
    if (settingValue == CommonConstants::AL_FROM_INTERFACE_LANGUAGE) return rtlIf(interfaceLanguageIsRtl);
    // Only the exact "RTL" marks right-to-left text; "rtl" is a setting value, not a direction.
    if (settingValue == CommonConstants::AL_FROM_TEXT) return rtlIf(bookTextDirection == CommonConstants::TD_RIGHT_TO_LEFT);
    return LayoutDirectionChoice::Unchanged;
}

} // namespace app
