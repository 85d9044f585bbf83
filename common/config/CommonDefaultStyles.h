#pragma once

#include "common/text/String.h"

#include <string_view>

namespace common {

class AppConfig;
class Style;
class Styles;

/// One row of a default style table: a selector, a description and declaration text. An
/// empty selector stands for a section heading whose text is the description.
struct DefaultStyleRow {
    std::u16string_view selector;
    std::u16string_view description;
    std::u16string_view declarations;
};

/// The default CSS of the HTML screens that every app has (settings, message box, onboarding)
/// and of the user-account interface styles, and how it goes into a configuration's style list
/// (the list that AppConfig::getStyles hands out).
class CommonDefaultStyles {
public:
    CommonDefaultStyles() = default;

    // Declaration texts are kept exactly as written; the parser reads them all alike.
    static constexpr DefaultStyleRow DEFAULT_COMMON_STYLES[] = {
        {u"", u"Settings", u""},
        {u"body.settings", u"Settings Body", u"margin-top: 6px; margin-bottom: 60px; margin-left: 0; margin-right: 0; background-color: BackgroundColor; font-size: 16px;"},
        {u"body.settings-list", u"Settings List Body", u"margin-top: 6px; margin-bottom: 6px; margin-left: 3px; margin-right: 3px; background-color: DialogBackgroundColor; font-size: 16px;"},
        {u"div.settings-category", u"Settings Category", u"color: TitlesColor; font-weight:bold; margin-top:12px; margin-left: 6px; margin-right: 6px;"},
        {u"div.settings-item", u"Settings Item", u"padding: 16px;"},
        {u"div.settings-separator", u"Settings Separator", u"border-top: 1px solid SettingsSeparatorColor;"},
        {u"div.settings-title", u"Settings Item Title", u"color: SettingsTitleColor;"},
        {u"div.settings-summary", u"Settings Item Summary", u"color: SettingsSummaryColor; font-size: 90%; margin-top: 2px;"},
        {u"div.settings-checkbox-right", u"Settings Checkbox", u"float:right; overflow:hidden; width: 28px; margin-left: 3px; margin-right: 3px; margin-top: 0px;"},
        {u"div.settings-checkbox-left", u"Settings Checkbox", u"float:left; overflow:hidden; width: 28px; margin-left: 3px; margin-right: 3px; margin-top: 0px;"},
        {u"div.settings-list-title", u"Settings List Title", u"color: TitlesColor; font-size: 20px; font-weight:bold; margin-top:12px; margin-bottom: 16px;"},
        {u"div.settings-list-entry", u"Settings List Entry", u"margin-top: 16px; margin-bottom: 16px;"},
        {u"div.settings-list-entry-name", u"Settings List Entry Name", u"color: SettingsTitleColor; overflow:hidden; font-size: 18px; margin-top: 6px;"},
        {u"div.settings-radio-left", u"Settings Radio Button", u"float:left; width: 28px; margin-left: 3px; margin-right: 3px; margin-top: 0px;"},
        {u"div.settings-radio-right", u"Settings Radio Button", u"float:right; width: 28px; margin-left: 3px; margin-right: 3px; margin-top: 0px;"},
        {u"", u"Message Box", u""},
        {u"body.message", u"Message Box Body", u"margin: 0; background-color: DialogBackgroundColor; font-size: 16px;"},
        {u"div.message-title", u"Message Box Title", u"padding-left:20px; padding-right:20px; padding-bottom:8px; color: TitlesColor; font-weight:bold; font-size: 125%;"},
        {u"div.message-text", u"Message Box Text", u"padding-left:20px; padding-right:20px; color: TextColor; font-size: 100%;"},
        {u"div.message-checkbox", u"Message Box Checkbox Block", u"padding-left:20px; padding-right:20px; padding-top:24px; padding-bottom:12px;"},
        {u"div.message-checkbox-caption", u"Message Box Checkbox Caption", u"color: TextColor; font-size: 100%; overflow: hidden;"},
        {u"div.message-checkbox-left", u"Message Box Checkbox", u"float:left; overflow:hidden; width: 28px; margin-left: 1px; margin-right: 3px; margin-top: 0px;"},
        {u"div.message-checkbox-right", u"Message Box Checkbox", u"float:right; overflow:hidden; width: 28px; margin-left: 3px; margin-right: 1px; margin-top: 0px;"},
        {u"div.message-footer", u"Message Box Footer", u"position: absolute; bottom: 0; margin: 0; min-height: 52px; width: 100%;"},
        {u"button.message-button", u"Message Box Button", u"color: TitlesColor; background-color: transparent; font-weight: bold; letter-spacing: .08929em; text-transform: uppercase; height: 36px; min-width: 64px; vertical-align: middle; border: none; outline: none; padding: 0 16px;"},
        {u"", u"Onboarding Screens", u""},
        {u"div.onboarding-top-text", u"Onboarding Top Text Block", u"margin-bottom:20px;"},
        {u"div.onboarding-top-text-title", u"Onboarding Top Title", u"font-size:100%; font-weight:bold; color: OnboardingTitleColor; text-align:center;"},
        {u"div.onboarding-top-text-subtitle", u"Onboarding Top Subtitle", u"font-size:80%; color: OnboardingSubtitleColor; text-align:center;"},
        {u"div.onboarding-bottom-text", u"Onboarding Bottom Text Block", u"margin-top:20px;"},
        {u"div.onboarding-bottom-text-title", u"Onboarding Bottom Title", u"font-size:100%; font-weight:bold; color: OnboardingTitleColor; text-align:center;"},
        {u"div.onboarding-bottom-text-subtitle", u"Onboarding Bottom Subtitle", u"font-size:80%; color: OnboardingSubtitleColor; text-align:center;"},
        {u"", u"User Accounts", u""},
        {u"ui.user-account.background", u"User Accounts Background", u"background-color: BackgroundColor; "},
        {u"ui.user-account.title", u"User Accounts Title", u"color: TitlesColor; "},
        {u"ui.user-account.text", u"User Accounts Text", u"color: TextColor; "},
        {u"ui.user-account.hint", u"User Accounts Hint", u"color: HintColor; "},
        {u"ui.user-account.button.major", u"User Accounts Major Button", u"color: ShareButtonTextColor; background-color: ShareButtonColor; text-transform: uppercase;"},
        {u"ui.user-account.button.minor", u"User Accounts Minor Button", u"color: TextColor;"},
    };

    /// Installs the table: an existing style of a row's selector (name matched ignoring case)
    /// takes the row's declarations, any other is added; each heading row appends a heading.
    /// Every style and heading of the table is marked default, with category "text" and the
    /// app level only. An existing style keeps its name, description and place.
    static void addDefaultSettingsStyles(Styles& styles);
    /// The same for the configuration's style list.
    static void addDefaultSettingsStyles(AppConfig& config);

    /// Puts the table's declarations back on the style of the list that has the given style's
    /// name (the first row whose selector equals it exactly) and marks it default. Nothing
    /// changes when no row has the name.
    static void restoreToDefaults(Styles& styles, const Style& style);
    /// The same for the configuration's style list.
    static void restoreToDefaults(AppConfig& config, const Style& style);
};

} // namespace common
