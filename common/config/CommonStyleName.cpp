#include "common/config/CommonStyleName.h"

namespace common {

const String CommonStyleName::UI_BACKGROUND{u"ui.background"};
const String CommonStyleName::UI_ACTION_BAR{u"ui.bar.action"};
const String CommonStyleName::UI_ACTION_BAR_TITLE{u"ui.bar.action.title"};
const String CommonStyleName::UI_DIALOG{u"ui.dialog"};
const String CommonStyleName::UI_DIALOG_BUTTON{u"ui.dialog.button"};
const String CommonStyleName::UI_SHARE_BUTTON{u"ui.share.button"};
const String CommonStyleName::UI_MENU{u"ui.menu"};
const String CommonStyleName::UI_TABS{u"ui.tabs"};
const String CommonStyleName::UI_PWA{u"ui.pwa"};
const String CommonStyleName::UI_DRAWER{u"ui.drawer"};
const String CommonStyleName::UI_DRAWER_ITEM_TEXT{u"ui.drawer.item.text"};
const String CommonStyleName::UI_DRAWER_ITEM_ICON{u"ui.drawer.item.icon"};
const String CommonStyleName::UI_BOTTOM_NAVIGATION{u"ui.bottom-navigation.bar"};
const String CommonStyleName::UI_BOTTOM_NAVIGATION_ITEM_TEXT{u"ui.bottom-navigation.item.text"};
const String CommonStyleName::UI_BOTTOM_NAVIGATION_ITEM_TEXT_SELECTED{u"ui.bottom-navigation.item.text.selected"};
const String CommonStyleName::UI_BOTTOM_NAVIGATION_ITEM_ICON{u"ui.bottom-navigation.item.icon"};
const String CommonStyleName::UI_BOTTOM_NAVIGATION_ITEM_ICON_SELECTED{u"ui.bottom-navigation.item.icon.selected"};
const String CommonStyleName::UI_SCREEN_TITLE{u"ui.screen-title"};
const String CommonStyleName::SEARCH_ENTRY_TEXT{u"ui.search.entry-text"};
const String CommonStyleName::SEARCH_BUTTON{u"ui.search.button"};
const String CommonStyleName::SEARCH_INPUT_BUTTONS{u"ui.search.buttons"};
const String CommonStyleName::SEARCH_CHECKBOX{u"ui.search.checkbox"};
const String CommonStyleName::UI_USER_ACCOUNT_BACKGROUND{u"ui.user-account.background"};
const String CommonStyleName::UI_USER_ACCOUNT_TITLE{u"ui.user-account.title"};
const String CommonStyleName::UI_USER_ACCOUNT_TEXT{u"ui.user-account.text"};
const String CommonStyleName::UI_USER_ACCOUNT_HINT{u"ui.user-account.hint"};
const String CommonStyleName::UI_USER_ACCOUNT_BUTTON_MAJOR{u"ui.user-account.button.major"};
const String CommonStyleName::UI_USER_ACCOUNT_BUTTON_MINOR{u"ui.user-account.button.minor"};

} // namespace common
