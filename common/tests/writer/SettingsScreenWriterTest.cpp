/*
 * Checks the two pages that SettingsScreenWriter makes: the screen with all settings and the
 * selector for the entries of one list setting. A test adds settings to the app through the
 * fixture's helpers, writes a page and looks for exact pieces of it. The position of a setting or
 * entry, counted from 0, ends the ids of its elements, and the script sends the same number back
 * when it is tapped. Texts go through the translations that the fixture puts into the shared
 * StringManager.
 */
#include "WriterTestSupport.h"

#include "common/config/TranslationMappings.h"
#include "common/settings/UserPreferenceSetting.h"
#include "common/settings/UserPreferenceSettings.h"
#include "common/utils/StringManager.h"
#include "common/writer/SettingsScreenWriter.h"

#include <gtest/gtest.h>

namespace common::test {
namespace {

class SettingsScreenWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto mappings = std::make_shared<TranslationMappings>();
        mappings->setLanguage(u"en");
        mappings->addOrModifyTranslation(u"en", u"Cat_A", u"Category A");
        // Nearly every setting here uses this title, so its angle brackets show on both pages
        // whether titles are escaped.
        mappings->addOrModifyTranslation(u"en", u"Title", u"A <title>");
        mappings->addOrModifyTranslation(u"en", u"Small", u"Small & fine");
        mappings->addOrModifyTranslation(u"en", u"Large", u"Large");
        StringManager::INSTANCE.setMappings(mappings);
    }
    // The translations live in a process-wide object and would otherwise stay for the tests that
    // follow.
    void TearDown() override { StringManager::INSTANCE.setMappings(nullptr); }

    // Settings are numbered on the page in the order of these calls. The setting is returned so
    // that a test can still change it; the page shows what it holds when it is written.
    std::shared_ptr<UserPreferenceSetting> add(UserPreferenceSettingType type, const String& category,
                                               const String& value) {
        auto setting = app->getUserPreferenceSettings().add(type);
        setting->setCategory(category);
        setting->setTitle(u"Title");
        setting->setValue(value);
        return setting;
    }

    std::shared_ptr<UserPreferenceSetting> addList(const String& value) {
        auto setting = add(UserPreferenceSettingType::LIST, u"", value);
        // Entries and values belong together by position: the entry Small stands for the value s
        // and Large for l. The entries are translation keys, the values are what the setting
        // stores.
        setting->setEntries(StringList{u"Small", u"Large"});
        setting->setValues(StringList{u"s", u"l"});
        return setting;
    }

    std::shared_ptr<TestAppDefinition> app = makeAppDefinition();
};

// A heading is written when a setting names a category other than the current one. Item 0 opens
// Category A, item 1 stays in it, item 2 has no category and adds no heading, and item 3 opens
// Cat_B, which makes two headings. The first item after a heading has no separator above it, the
// others do.
TEST_F(SettingsScreenWriterTest, CategoriesOpenGroupsAndLaterItemsAreSeparated) {
    add(UserPreferenceSettingType::TIME, u"Cat_A", u"07:00");
    add(UserPreferenceSettingType::TIME, u"Cat_A", u"08:00");
    add(UserPreferenceSettingType::TIME, u"", u"09:00");
    add(UserPreferenceSettingType::TIME, u"Cat_B", u"10:00");
    SettingsScreenWriter writer(app);
    const String page = writer.writeSettingsScreen();
    EXPECT_EQ(countOf(page, u"class=\"settings-category\""), 2);
    EXPECT_TRUE(page.contains(u"<div class=\"settings-category\">Category A</div>\n"
                              u"<div class=\"settings-item\" id=\"I-0\">"));
    EXPECT_TRUE(page.contains(u"<div class=\"settings-item settings-separator\" id=\"I-1\">"));
    EXPECT_TRUE(page.contains(u"<div class=\"settings-item settings-separator\" id=\"I-2\">"));
    // Cat_B has no translation in the fixture, so the key itself is shown.
    EXPECT_TRUE(page.contains(u"<div class=\"settings-category\">Cat_B</div>\n<div class=\"settings-item\" id=\"I-3\">"));
    EXPECT_TRUE(page.contains(u"<div class=\"settings-summary\" id=\"S-2\">09:00</div>"));
}

TEST_F(SettingsScreenWriterTest, CheckboxesShowTheirStateAndOptionalSummary) {
    // The value is read without regard to case, so TRUE ticks the box.
    add(UserPreferenceSettingType::CHECKBOX, u"", u"TRUE");
    auto second = add(UserPreferenceSettingType::CHECKBOX, u"", u"false");
    second->setSummary(u"Small");
    SettingsScreenWriter writer(app);
    const String page = writer.writeSettingsScreen();
    EXPECT_TRUE(page.contains(u"<div class=\"settings-item checkbox\" id=\"I-0\">\n"
                              u"<div class=\"settings-checkbox-right\">\n"
                              u"<span><img id=\"C-0\" src=\"ic_checkbox_24_black.png\" /></span>\n</div>\n"
                              u"\n<div class=\"settings-title\">A &lt;title&gt;</div>\n</div>\n"));
    // Without a summary the element is left out altogether, whereas a blank time below keeps an
    // empty one.
    EXPECT_FALSE(page.contains(u"id=\"S-0\""));
    EXPECT_TRUE(page.contains(u"<div class=\"settings-item settings-separator checkbox\" id=\"I-1\">"));
    EXPECT_TRUE(page.contains(u"src=\"ic_checkbox_outline_24_black.png\""));
    EXPECT_TRUE(page.contains(u"<div class=\"settings-summary\" id=\"S-1\">Small &amp; fine</div>"));
}

TEST_F(SettingsScreenWriterTest, SummariesByTypeAndDefaultsStoredIntoUnsetValues) {
    add(UserPreferenceSettingType::TIME, u"", u" ");
    add(UserPreferenceSettingType::RESIZE_KEYBOARD, u"", u"<b>");
    // An absent value makes the writer fall back to the default.
    auto list = addList(String());
    list->setDefaultValue(u"l");
    SettingsScreenWriter shown(app);
    const String page = shown.writeSettingsScreen();
    EXPECT_TRUE(page.contains(u"<div class=\"settings-summary\" id=\"S-0\"></div>"));
    EXPECT_TRUE(page.contains(u"<div class=\"settings-summary\" id=\"S-1\">&lt;b&gt;</div>"));
    // The stored value l is second in the values, so the second entry, Large, is shown.
    EXPECT_TRUE(page.contains(u"<div class=\"settings-summary\" id=\"S-2\">Large</div>"));
    // Writing the page is not free of effects: the default has been stored in the setting itself.
    EXPECT_EQ(list->getValue(), u"l");
    // With false as the second argument there is no summary numbered 1. The keyboard setting's is
    // gone, and the list after it does not take over the number, so codes still point to the right
    // setting.
    SettingsScreenWriter hidden(app, false);
    EXPECT_FALSE(hidden.writeSettingsScreen().contains(u"id=\"S-1\""));
}

// Checkboxes are on the right in left-to-right pages and radio buttons on the left, so each
// changes to the other side here.
TEST_F(SettingsScreenWriterTest, RightToLeftSwapsPictureSidesAndAlignsRight) {
    setInterfaceLanguage(app->getAppConfig(), u"he", true);
    app->getAppConfig().getStyles().addStyle(u"body.settings-list", u"font-size: 10px");
    add(UserPreferenceSettingType::CHECKBOX, u"", u"true");
    auto list = addList(u"s");
    SettingsScreenWriter writer(app);
    EXPECT_TRUE(writer.writeSettingsScreen().contains(u"<div class=\"settings-checkbox-left\">"));
    const String selector = writer.writeListSelector(*list);
    EXPECT_TRUE(selector.contains(u"<div class=\"settings-radio-right\">"));
    EXPECT_TRUE(selector.contains(u"text-align: right"));
}

TEST_F(SettingsScreenWriterTest, ListSelectorChecksOnlyTheCurrentEntry) {
    auto list = addList(u"l");
    SettingsScreenWriter writer(app);
    // The base URL has no slash at the end; the writer puts one before the picture's name.
    writer.setBaseUrl(u"file:///img");
    const String page = writer.writeListSelector(*list);
    EXPECT_TRUE(page.contains(u"<div class=\"settings-list-title\">A &lt;title&gt;</div>"));
    EXPECT_TRUE(page.contains(u"<div class=\"settings-list-entry\" id=\"L-0\">\n<div class=\"settings-radio-left\">\n"
                              u"<span><img id=\"R-0\" src=\"file:///img/ic_radio_button_unchecked_24_black.png\" />"
                              u"</span>\n</div>\n\n<div class=\"settings-list-entry-name\">Small &amp; fine</div>\n</div>\n"));
    EXPECT_TRUE(page.contains(u"<img id=\"R-1\" src=\"file:///img/ic_radio_button_checked_24_black.png\" />"));
    // A value that matches no entry leaves every radio button unchecked, and no entry is picked in
    // its place.
    list->setValue(u"unknown");
    // The search includes the end of the img tag so that it looks at the elements and not at
    // picture names in the script. It does not match the unchecked picture, whose name has no
    // underscore right before "checked".
    EXPECT_FALSE(writer.writeListSelector(*list).contains(u"_checked_24_black.png\" />"));
}

TEST_F(SettingsScreenWriterTest, EachTapReportsOneCode) {
    auto list = addList(u"s");
    SettingsScreenWriter writer(app);
    const String selector = writer.writeListSelector(*list);
    // Only the entries listen; a tap on an entry's name reaches the entry by bubbling.
    EXPECT_TRUE(selector.contains(u"if (entries[j].classList.contains('settings-list-entry')) {"));
    // If the name inside an entry listened as well, one tap would run the handler twice, once for
    // the name and once for the entry it bubbles up to.
    EXPECT_EQ(countOf(selector, u"addEventListener('click', onClickItem)"), 1);
    EXPECT_TRUE(selector.contains(u"window.location.href = 'L-' + index;"));
    const String screen = writer.writeSettingsScreen();
    EXPECT_TRUE(screen.contains(u"window.location.href = 'I-' + index;"));
    // textContent puts the new value in as plain text, so markup characters in it are shown and
    // not parsed.
    EXPECT_TRUE(screen.contains(u"document.getElementById('S-' + index).textContent = value;"));
}

// The setting has neither entries nor values, and its value x matches nothing; the writer still
// has to give a page.
TEST_F(SettingsScreenWriterTest, ListSelectorWithoutEntriesHasOnlyItsTitle) {
    auto setting = add(UserPreferenceSettingType::LIST, u"", u"x");
    SettingsScreenWriter writer(app);
    const String page = writer.writeListSelector(*setting);
    EXPECT_TRUE(page.contains(u"settings-list-title"));
    // The search has the id attribute in front because the script itself contains the L- code.
    EXPECT_FALSE(page.contains(u"id=\"L-"));
}

} // namespace
} // namespace common::test
