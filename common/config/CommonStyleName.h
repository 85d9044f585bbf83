#pragma once

#include "common/text/String.h"

namespace common {

/// The names of the styles that the app applies to its own native interface (bars, dialogs,
/// menus, tabs, the drawer, the search entry, the user-account screens) rather than to HTML
/// text. All of them start with "ui."; page writers leave such styles out of a page's sheet.
class CommonStyleName {
public:
    CommonStyleName() = default;

    static const String UI_BACKGROUND;
    static const String UI_ACTION_BAR;
    static const String UI_ACTION_BAR_TITLE;
    static const String UI_DIALOG;
    static const String UI_DIALOG_BUTTON;
    static const String UI_SHARE_BUTTON;
    static const String UI_MENU;
    static const String UI_TABS;
    static const String UI_PWA;
    static const String UI_DRAWER;
    static const String UI_DRAWER_ITEM_TEXT;
    static const String UI_DRAWER_ITEM_ICON;
    static const String UI_BOTTOM_NAVIGATION;
    static const String UI_BOTTOM_NAVIGATION_ITEM_TEXT;
    static const String UI_BOTTOM_NAVIGATION_ITEM_TEXT_SELECTED;
    static const String UI_BOTTOM_NAVIGATION_ITEM_ICON;
    static const String UI_BOTTOM_NAVIGATION_ITEM_ICON_SELECTED;
    static const String UI_SCREEN_TITLE;
    static const String SEARCH_ENTRY_TEXT;
    static const String SEARCH_BUTTON;
    static const String SEARCH_INPUT_BUTTONS;
    static const String SEARCH_CHECKBOX;
    static const String UI_USER_ACCOUNT_BACKGROUND;
    static const String UI_USER_ACCOUNT_TITLE;
    static const String UI_USER_ACCOUNT_TEXT;
    static const String UI_USER_ACCOUNT_HINT;
    static const String UI_USER_ACCOUNT_BUTTON_MAJOR;
    static const String UI_USER_ACCOUNT_BUTTON_MINOR;

    /// True when the name starts with "ui." (letter case counts).
    static bool isUserInterfaceStyle(const String& name) { return name.startsWith(u"ui."); }
};

} // namespace common
