#include "rizezivor/config/StyleName.h"

#include "common/config/CommonStyleName.h"
#include "common/config/style/Style.h"
#include "rizezivor/config/DefaultStyles.h"

#include <gtest/gtest.h>

#include <set>

namespace rizezivor {
namespace {

using common::String;

struct NameRow {
    const String& name;
    const char16_t* text;
    const char16_t* description;
};

// Every name with its text and the description of its default style, in declaration order.
const NameRow& nameRow(int index) {
    static const NameRow rows[] = {
        {StyleName::UI_BOOK_SELECTOR, u"ui.selector.book", u"Book Selector"},
        {StyleName::UI_CHAPTER_SELECTOR, u"ui.selector.chapter", u"Chapter Selector"},
        {StyleName::UI_CHAPTER_BUTTON, u"ui.button.chapter-number", u"Chapter Button"},
        {StyleName::UI_CHAPTER_INTRO_BUTTON, u"ui.button.chapter-intro", u"Chapter Intro Button"},
        {StyleName::UI_BOOK_BUTTON_GRID, u"ui.button.book-grid", u"Book Button (Grid)"},
        {StyleName::UI_BOOK_BUTTON_LIST, u"ui.button.book-list", u"Book Button (List)"},
        {StyleName::UI_BOOK_GROUP_TITLE, u"ui.text.book-group-title", u"Book Group Title"},
        {StyleName::UI_VERSE_BUTTON, u"ui.button.verse-number", u"Verse Button"},
        {StyleName::UI_SELECTOR_TABS, u"ui.selector.tabs", u"Selector Tabs"},
        {StyleName::UI_BOOK_TABS, u"ui.book.tabs", u"Book Tabs"},
        {StyleName::UI_BOOK_TABS_ICON, u"ui.book.tabs.icon", u"Book Tab Icons"},
        {StyleName::UI_BOOK_TABS_TEXT, u"ui.book.tabs.text", u"Book Tab Text"},
        {StyleName::UI_AUDIO_BAR, u"ui.bar.audio", u"Audio Toolbar"},
        {StyleName::UI_AUDIO_BAR_ICON, u"ui.bar.audio.icon", u"Audio Toolbar Icon"},
        {StyleName::UI_AUDIO_BAR_PLAY_ICON, u"ui.bar.audio.play.icon", u"Audio Toolbar Play/Pause Icon"},
        {StyleName::UI_AUDIO_HINT_TEXT, u"ui.bar.audio.hint.text", u"Audio Toolbar Hint Text"},
        {StyleName::UI_TEXT_SELECT_BAR, u"ui.bar.text-select", u"Text Selection Toolbar"},
        {StyleName::UI_TEXT_SELECT_BAR_ICON, u"ui.bar.text-select.icon", u"Text Selection Toolbar Icon"},
        {StyleName::UI_CONTENTS_TITLE, u"ui.contents-title", u"Contents Title on app bar"},
        {StyleName::UI_PANE1, u"ui.pane1", u"Pane 1"},
        {StyleName::UI_PANE2, u"ui.pane2", u"Pane 2"},
        {StyleName::UI_PANE1_NAME, u"ui.pane1.name", u"Pane 1 Name"},
        {StyleName::UI_PANE2_NAME, u"ui.pane2.name", u"Pane 2 Name"},
        {StyleName::UI_PANE_SEPARATOR_LINE, u"ui.pane-separator-line", u"Pane Separator Line"},
        {StyleName::UI_PANE_SEPARATOR_HANDLE, u"ui.pane-separator-handle", u"Pane Separator Handle"},
        {StyleName::UI_PANE_SEPARATOR_HANDLE_GRIP, u"ui.pane-separator-handle-grip", u"Pane Separator Handle Grip"},
        {StyleName::UI_LAYOUTS_TABS, u"ui.layouts.tabs", u"Layouts Config Tabs"},
        {StyleName::UI_LAYOUTS_TITLE, u"ui.layouts.title", u"Layouts Config Title"},
        {StyleName::UI_LAYOUTS_NUMBER, u"ui.layouts.number", u"Layouts Config Number"},
        {StyleName::UI_LAYOUTS_SELECTOR, u"ui.layouts.selector", u"Layouts Config Selector"},
        {StyleName::UI_SONG_TITLE, u"ui.song.title", u"Song Title"},
        {StyleName::UI_SONG_NUMBER, u"ui.song.number", u"Song Number"},
        {StyleName::UI_SONG_TABS, u"ui.song.tabs", u"Song Tabs"},
        {StyleName::UI_SONG_BORDER, u"ui.song.border", u"Song Item Border"},
        {StyleName::UI_TEXT_ON_IMAGE, u"ui.text-on-image", u"Verse on Image"},
        {StyleName::UI_VERSE_OF_THE_DAY, u"ui.verse-notification", u"Verse of the Day Notification"},
        {StyleName::UI_PLANS_TABS, u"ui.plans.tabs", u"Plans Tabs"},
        {StyleName::UI_PLANS_TABS_ICON, u"ui.plans.tabs.icon", u"Plans Tabs Icons"},
        {StyleName::UI_PLANS_TABS_TEXT, u"ui.plans.tabs.text", u"Plans Tabs Text"},
        {StyleName::SEARCH_RESULTS_REFERENCE, u"ui.search.results-reference", u"Search Results Reference"},
        {StyleName::SEARCH_RESULTS_CONTEXT, u"ui.search.results-context", u"Search Results Context"},
        {StyleName::SEARCH_RESULT_SELECTED, u"ui.search.result-selected", u"Search Result Selected"},
        {StyleName::SEARCH_INFO_PANEL, u"ui.search.info-panel", u"Search Info Panel"},
        {StyleName::SEARCH_PROGRESS_LABEL, u"ui.search.progress-label", u"Search Progress Label"},
        {StyleName::SEARCH_PROGRESS_BUTTON, u"ui.search.progress-button", u"Search Progress Button"},
        {StyleName::TEXT_HIGHLIGHTING, u"highlighting", u"Audio Highlighting"},
        {StyleName::CONTENTS_IMAGE_BLOCK, u"div.contents-image-block", u"Contents Image Block"},
    };
    return rows[index];
}
constexpr int kNameCount = 47;

const DefaultStyles::Row* findRow(const String& selector) {
    for (const DefaultStyles::Row& row : DefaultStyles::DEFAULT_STYLES()) {
        if (row.selector == selector) return &row;
    }
    return nullptr;
}

TEST(StyleNameTest, TextsAreUniqueAndApartFromTheCommonNames) {
    const std::set<String> common{
        common::CommonStyleName::UI_BACKGROUND, common::CommonStyleName::UI_ACTION_BAR,
        common::CommonStyleName::UI_ACTION_BAR_TITLE, common::CommonStyleName::UI_DIALOG,
        common::CommonStyleName::UI_DIALOG_BUTTON, common::CommonStyleName::UI_SHARE_BUTTON,
        common::CommonStyleName::UI_MENU, common::CommonStyleName::UI_TABS, common::CommonStyleName::UI_PWA,
        common::CommonStyleName::UI_DRAWER, common::CommonStyleName::UI_DRAWER_ITEM_TEXT,
        common::CommonStyleName::UI_DRAWER_ITEM_ICON, common::CommonStyleName::UI_BOTTOM_NAVIGATION,
        common::CommonStyleName::UI_BOTTOM_NAVIGATION_ITEM_TEXT,
        common::CommonStyleName::UI_BOTTOM_NAVIGATION_ITEM_TEXT_SELECTED,
        common::CommonStyleName::UI_BOTTOM_NAVIGATION_ITEM_ICON,
        common::CommonStyleName::UI_BOTTOM_NAVIGATION_ITEM_ICON_SELECTED, common::CommonStyleName::UI_SCREEN_TITLE,
        common::CommonStyleName::SEARCH_ENTRY_TEXT, common::CommonStyleName::SEARCH_BUTTON,
        common::CommonStyleName::SEARCH_INPUT_BUTTONS, common::CommonStyleName::SEARCH_CHECKBOX,
        common::CommonStyleName::UI_USER_ACCOUNT_BACKGROUND, common::CommonStyleName::UI_USER_ACCOUNT_TITLE,
        common::CommonStyleName::UI_USER_ACCOUNT_TEXT, common::CommonStyleName::UI_USER_ACCOUNT_HINT,
        common::CommonStyleName::UI_USER_ACCOUNT_BUTTON_MAJOR, common::CommonStyleName::UI_USER_ACCOUNT_BUTTON_MINOR,
    };
    std::set<String> own;
    for (int i = 0; i < kNameCount; ++i) {
        const NameRow& row = nameRow(i);
        EXPECT_EQ(row.name, String(row.text));
        EXPECT_TRUE(own.insert(row.name).second) << row.name.toUtf8();
        EXPECT_EQ(common.count(row.name), 0u) << row.name.toUtf8();
    }
    // The common names stay reachable through the scripture class.
    EXPECT_EQ(StyleName::UI_BACKGROUND, String(u"ui.background"));
}

// The interface test, the default style's description and its category, side by side: only
// "highlighting" and "div.contents-image-block" are page styles.
TEST(StyleNameTest, EveryNameHasItsDefaultStyleRow) {
    int userInterfaceNames = 0;
    for (int i = 0; i < kNameCount; ++i) {
        const NameRow& name = nameRow(i);
        const DefaultStyles::Row* row = findRow(name.name);
        ASSERT_NE(row, nullptr) << name.name.toUtf8();
        EXPECT_EQ(row->description, String(name.description)) << name.name.toUtf8();
        const bool isUi = common::CommonStyleName::isUserInterfaceStyle(name.name);
        EXPECT_EQ(row->category, isUi ? common::Style::SC_UI : common::Style::SC_TEXT) << name.name.toUtf8();
        if (isUi) ++userInterfaceNames;
    }
    EXPECT_EQ(userInterfaceNames, 45);
    EXPECT_FALSE(common::CommonStyleName::isUserInterfaceStyle(StyleName::TEXT_HIGHLIGHTING));
    EXPECT_FALSE(common::CommonStyleName::isUserInterfaceStyle(StyleName::CONTENTS_IMAGE_BLOCK));
}

} // namespace
} // namespace rizezivor
