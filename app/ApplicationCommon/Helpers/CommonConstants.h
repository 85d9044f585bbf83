#pragma once

#include "common/text/String.h"

namespace app {

/// The texts the common app module shares with the app and the libraries: settings-entry types,
/// values of the app-layout-direction setting, the right-to-left marker, menu-item types and the
/// user-defaults keys of the module. All comparisons with them are whole and case-sensitive.
///
/// The members are inline so that every file that includes this header sees them made before its
/// own static objects.
class CommonConstants {
public:
    CommonConstants() = default;

    // Types of settings entries.
    inline static const common::String List{u"list"};
    inline static const common::String Checkbox{u"checkbox"};
    inline static const common::String Time{u"time"};

    // Values of the app-layout-direction setting.
    inline static const common::String AL_LEFT_TO_RIGHT{u"ltr"};
    inline static const common::String AL_RIGHT_TO_LEFT{u"rtl"};
    inline static const common::String AL_FROM_INTERFACE_LANGUAGE{u"interface-language"};
    inline static const common::String AL_FROM_TEXT{u"text"};

    /// The text direction of right-to-left text, as books and writing systems give it.
    inline static const common::String TD_RIGHT_TO_LEFT{u"RTL"};

    // Menu-item types.
    inline static const common::String appRatingMenuType{u"app-rating"};
    inline static const common::String defaultMenuType{u"default"};

    // User-defaults keys.
    inline static const common::String AppLayoutDirection{u"app-layout-direction"};
    inline static const common::String InterfaceLanguage{u"interface-language"};
    inline static const common::String ThemeKey{u"theme"};
    inline static const common::String AudioAccessMethod{u"audio-access-method"};
    inline static const common::String AudioDownloadMode{u"default-audio-download-mode"};
};

/// How the app lays out its screens for an app-layout-direction value.
enum class LayoutDirectionChoice { LeftToRight, RightToLeft, Unchanged };

/// The layout for a value of the app-layout-direction setting: "ltr" and "rtl" as named;
/// "interface-language" right to left when the interface language's writing system is; "text"
/// right to left when the book's text direction is exactly "RTL". A null or unknown value leaves
/// the layout unchanged.
LayoutDirectionChoice layoutDirectionFor(const common::String& settingValue, bool interfaceLanguageIsRtl,
                                         const common::String& bookTextDirection);

} // namespace app
