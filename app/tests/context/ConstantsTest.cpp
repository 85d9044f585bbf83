/*
 * Pins the values of the application's constants so that a change to one is noticed. Some are
 * compared with literal texts or numbers, others with the constants of the common and rizezivor
 * libraries, where the two sides must agree whatever the text is. The link types are checked in
 * both directions against PopupLinkType, with two short lists of permitted exceptions. The last
 * test runs layoutDirectionFor over the setting values it accepts and some it does not.
 */
#include "ApplicationCommon/Helpers/CommonConstants.h"
#include "context/Constants.h"

#include "common/settings/CommonPrefs.h"
#include "ios/PopupLinkType.h"
#include "rizezivor/config/RizezivorPrefs.h"
#include "rizezivor/search/RizezivorSearcher.h"

#include <gtest/gtest.h>

#include <set>

using app::CommonConstants;
using app::Constants;
using app::LayoutDirectionChoice;
using common::String;

namespace {

// Spot checks of texts that are stored, shared with the interface or easy to "correct" by mistake.
TEST(ConstantsTest, TextsAreSpelledAsStoredAndNamed) {
    // The entry is a reference, so the row compares the constant itself and not a copy; the
    // literal beside it is the expected spelling.
    struct Case {
        const String& entry;
        const char16_t* text;
    };
    // Odd spellings such as "ImageAnnoationVC" and "settingsSeque" are the expected values, so
    // correcting one in the constants fails here. Case matters as well: "UserAccountSegue" and
    // "userAccountSegue" are two different entries.
    const Case cases[] = {
        {Constants::LastLayout, u"lastLayout"},
        {Constants::TwoPaneID1, u"splitID1"},
        {Constants::VerseByVerseID3, u"vvID3"},
        {Constants::LowerPanePercent, u"lower-pane-percent"},
        {Constants::AppAssetsDirectory, u"AppAssets"},
        {Constants::YouVersionBiblesDirectory, u"YouVersion"},
        {Constants::reminderPlistFile, u"DailyReminderNotifications.plist"},
        {Constants::DownloadIdentifier, u"VellumDownload"},
        {Constants::ImageAnnotationViewControllerID, u"ImageAnnoationVC"},
        {Constants::SettingsSeque, u"settingsSeque"},
        {Constants::TextSizeSeque, u"text size"},
        {Constants::TextSize2Seque, u"text size2"},
        {Constants::UserMenuSegue, u"user menu"},
        {Constants::LeyoutTabEmbedSegue, u"layoutTabEmbed"},
        {Constants::SettingCellResuseIdentifier, u"Setting"},
        {Constants::PageLayoutStoryboard, u"Layout"},
        {Constants::RizezivorPageStorybook, u"RizezivorPage"},
        {Constants::AppSelectNavControllerID, u"BCSelectNavController"},
        {Constants::UserAccountLogInSegue, u"UserAccountSegue"},
        {Constants::UserAccountsSegue, u"userAccountSegue"},
        {Constants::VERSE_OF_DAY_CATEGORY, u"vod"},
        {Constants::DM_AUTOMATIC_IF_WIFI, u"auto-wifi"},
        {Constants::settingsListEntryName, u"div.settings-list-entry-name"},
        {CommonConstants::AudioDownloadMode, u"default-audio-download-mode"},
        {CommonConstants::TD_RIGHT_TO_LEFT, u"RTL"},
        {CommonConstants::appRatingMenuType, u"app-rating"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.entry, String(c.text)) << String(c.text);
}

TEST(ConstantsTest, SharedValuesAndTheArrow) {
    EXPECT_EQ(Constants::Arrow, String(u"\u25BE"));
    // U+25BE lies between U+0800 and U+FFFF, where UTF-8 takes three bytes, so the size shows that
    // the arrow is one intact character.
    EXPECT_EQ(Constants::Arrow.toUtf8().size(), 3u);
    EXPECT_NE(Constants::Arrow, Constants::UpArrow);
    // These pairs are separate names for one value; changing one name alone breaks the equality.
    EXPECT_EQ(Constants::VellumNavControllerID, Constants::VellumControllerID);
    EXPECT_EQ(Constants::TypeNone, Constants::None);
    EXPECT_EQ(Constants::AssetsFolderName, Constants::TypeAssets);
    // Vectors compare element by element, so the order of the styles is fixed along with their
    // names.
    EXPECT_EQ(Constants::settingsTitleStyles,
              (std::vector<String>{u"body", u"body.settings", u"div.settings-item", u"div.settings-title"}));
    EXPECT_EQ(Constants::WEB_SERVER_PORT, 1229);
    EXPECT_EQ(Constants::MaxResults, 5000);
    EXPECT_EQ(Constants::AnnotationHeight, 536);
    EXPECT_EQ(Constants::AudioForwardSection, 3);
    EXPECT_TRUE(Constants::BarOnTop);
    EXPECT_FALSE(Constants::UseGradient);
}

TEST(ConstantsTest, KeysSharedWithTheLibrariesAreTheLibrariesTexts) {
    // No literal appears on either side: the text may change, but only for both at once. If they
    // drifted apart, the application and the library would use different keys for the same
    // preference.
    EXPECT_EQ(Constants::FontSizeKey, common::CommonPrefs::PREF_CURRENT_FONT_SIZE);
    EXPECT_EQ(Constants::LineHeight, common::CommonPrefs::PREF_CURRENT_LINE_HEIGHT);
    EXPECT_EQ(Constants::AudioDownloadKey, common::CommonPrefs::PREF_AUDIO_DOWNLOAD_MODE);
    EXPECT_EQ(Constants::OnboardingCompleted, common::CommonPrefs::PREF_ONBOARDING_COMPLETED);
    EXPECT_EQ(Constants::ContentsFontSizeKey, rizezivor::RizezivorPrefs::PREF_CURRENT_CONTENTS_FONT_SIZE);
    EXPECT_EQ(Constants::BookSelectionKey, rizezivor::RizezivorPrefs::PREF_BOOK_SELECTION);
    EXPECT_EQ(Constants::ShowVerseNumbersKey, rizezivor::RizezivorPrefs::PREF_VERSE_NUMBERS);
    EXPECT_EQ(Constants::ShowVerseSelector, rizezivor::RizezivorPrefs::PREF_VERSE_SELECTION);
    EXPECT_EQ(Constants::VerseLayoutKey, rizezivor::RizezivorPrefs::PREF_VERSE_LAYOUT);
    EXPECT_EQ(Constants::RESULT_START, rizezivor::RizezivorSearcher::RESULT_START);
    EXPECT_EQ(Constants::RESULT_END, rizezivor::RizezivorSearcher::RESULT_END);
    EXPECT_EQ(CommonConstants::AppLayoutDirection, common::CommonPrefs::PREF_APP_LAYOUT_DIRECTION);
    EXPECT_EQ(CommonConstants::InterfaceLanguage, common::CommonPrefs::PREF_INTERFACE_LANGUAGE);
    EXPECT_EQ(CommonConstants::AudioAccessMethod, common::CommonPrefs::PREF_AUDIO_ACCESS_METHOD);
}

TEST(ConstantsTest, SlideMenuActionsAreDistinctAndNeverEmpty) {
    // A set drops duplicates, so equal sizes mean that no action occurs twice; with one repeated
    // name the set would be one smaller than the list.
    std::set<String> seen(Constants::slideMenuActions.begin(), Constants::slideMenuActions.end());
    EXPECT_EQ(seen.size(), Constants::slideMenuActions.size());
    EXPECT_EQ(seen.count(String(u"")), 0u) << "an empty action name must match no action";
    // The first and last entries are fixed, so a new action belongs between them.
    EXPECT_EQ(Constants::slideMenuActions.front(), Constants::SearchRequest);
    EXPECT_EQ(Constants::slideMenuActions.back(), Constants::UserMenuSegue);
    // An exact count: adding or removing a link type means changing this number too.
    EXPECT_EQ(Constants::linkTypes().size(), 22u);
}

// The screens compare the popup handler's link-type word with the table's entries, so every
// word must be spelled the same on both sides.
TEST(ConstantsTest, LinkTypesAreThePopupHandlersWords) {
    // Produced by no handler, yet compared by the web panes.
    const std::set<String> tableOnly{u"detachedVideo"};
    // Handled inside the popup handler's own pages; the screens never compare them.
    const std::set<String> handlerOnly{u"footnote", u"extended", u"crossRef", u"glossary", u"unknown"};
    // linkTypes() is called twice here, once for each end of the range, so it has to return the
    // same container each time and not a fresh copy.
    std::set<String> table(Constants::linkTypes().begin(), Constants::linkTypes().end());
    // A word of the table must be one the handler can parse, unless it is listed in tableOnly. For
    // "detachedVideo" both sides are false: no type is found and the count is 1.
    for (const auto& word : table) {
        EXPECT_EQ(ios::PopupLinkType::fromString(word).has_value(), tableOnly.count(word) == 0) << word;
    }
    // The opposite direction: a handler type must be in the table or in handlerOnly, never in both
    // or neither. "footnote" passes because it is missing from the table and listed as an
    // exception, so a new type has to be given a place in one of them.
    for (const auto& type : ios::PopupLinkType::values()) {
        const String& word = type.getText();
        EXPECT_EQ(table.count(word) == 1, handlerOnly.count(word) == 0) << word;
    }
}

TEST(ConstantsTest, AudioNumbersAreTheBindingsNumbers) {
    // Written as plain numbers, so that reordering or renumbering the constants cannot pass
    // unnoticed.
    EXPECT_EQ(Constants::AudioBackSection, 0);
    EXPECT_EQ(Constants::AudioBack, 1);
    EXPECT_EQ(Constants::AudioForward, 2);
    EXPECT_EQ(Constants::AudioForwardSection, 3);
    EXPECT_EQ(Constants::BG_CONTINUE_FROM_PREVIOUS, 2);
}

TEST(ConstantsTest, LayoutDirectionValues) {
    struct Case {
        String value;
        bool interfaceRtl;
        String bookDirection;
        LayoutDirectionChoice expected;
    };
    // "ltr" and "rtl" win over both other inputs, which are set against them here.
    // "interface-language" follows only the flag, and "text" only the book's direction, where
    // anything but the exact "RTL" tried here gives left to right. An unknown, empty or
    // default-constructed setting leaves the direction unchanged, even when both other inputs say
    // right to left.
    const Case cases[] = {
        {u"ltr", true, u"RTL", LayoutDirectionChoice::LeftToRight},
        {u"rtl", false, u"LTR", LayoutDirectionChoice::RightToLeft},
        {u"interface-language", true, u"LTR", LayoutDirectionChoice::RightToLeft},
        {u"interface-language", false, u"RTL", LayoutDirectionChoice::LeftToRight},
        {u"text", false, u"RTL", LayoutDirectionChoice::RightToLeft},
        {u"text", true, u"rtl", LayoutDirectionChoice::LeftToRight}, // "rtl" is no text direction
        {u"RTL", true, u"RTL", LayoutDirectionChoice::Unchanged},    // nor a setting value
        {u"", true, u"RTL", LayoutDirectionChoice::Unchanged},
        {String(), true, u"RTL", LayoutDirectionChoice::Unchanged},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::layoutDirectionFor(c.value, c.interfaceRtl, c.bookDirection), c.expected) << c.value;
    }
}

} // namespace
