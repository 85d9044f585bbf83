/*
 * Reads project settings from XML into a CodexaProjectSettings object and checks lookup,
 * replacement, clearing and failure, then the file name chosen for a language. The parser stores
 * element text under the element name, and the getters read it back from there. The settings
 * object is given to the parser before the parse and is inspected afterwards through the same
 * shared pointer.
 */
#include "rizezivor/parser/codexa/CodexaFilenames.h"
#include "rizezivor/parser/codexa/settings/CodexaProjectSettings.h"
#include "rizezivor/parser/codexa/settings/CodexaProjectSettingsParser.h"

#include "common/text/String.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

std::shared_ptr<CodexaProjectSettings> parseSettings(const String& xml, bool expectSuccess = true) {
    auto settings = std::make_shared<CodexaProjectSettings>();
    CodexaProjectSettingsParser parser;
    parser.setProjectSettings(settings);
    // A mismatch prints the parser's own message and does not stop the test, so the settings read
    // so far are still returned.
    EXPECT_EQ(parser.parseString(xml), expectSuccess) << parser.getErrorMessage();
    return settings;
}

TEST(CodexaProjectSettingsTest, ElementsBecomeSettingsFoundInAnyLetterCase) {
    auto settings = parseSettings(
        u"<RizezivorText><Name>WEB</Name><FullName> World English Bible </FullName>"
        u"<Language>English</Language><versification>4</versification>"
        u"<LanguageIsoCode>en:::</LanguageIsoCode><Editable T=\"1\"/></RizezivorText>");
    EXPECT_EQ(settings->getName(), u"WEB");
    EXPECT_EQ(settings->getFullName(), u" World English Bible ");  // untrimmed
    EXPECT_EQ(settings->getLanguage(), u"English");
    EXPECT_EQ(settings->getVersification(), u"4");
    EXPECT_EQ(settings->getValue(u"VERSIFICATION"), u"4");
    // The colons are cut by the getter alone; the stored value keeps them, as the next check
    // shows.
    EXPECT_EQ(settings->getLanguageIsoCode(), u"en");
    EXPECT_EQ(settings->getValue(CodexaProjectSettings::SETTING_LANGUAGE_ISO_CODE), u"en:::");
    EXPECT_EQ(settings->getValue(u"editable"), u"");  // only attributes: empty, not null
    // The RizezivorText root is not stored as a setting, so asking for it gives null like any
    // missing name.
    EXPECT_TRUE(settings->getValue(u"RizezivorText").isNull());
    EXPECT_TRUE(settings->getValue(u"Missing").isNull());
}

TEST(CodexaProjectSettingsTest, LaterElementsReplaceEarlierAndNestingStoresBoth) {
    // NAME and Name are one setting, and the later text wins. Inner is stored at its own end tag,
    // and Group keeps only "tail", the text that follows Inner, without "in".
    auto settings = parseSettings(
        u"<RizezivorText><Name>first</Name><NAME>second</NAME>"
        u"<Group><Inner>in</Inner>tail</Group></RizezivorText>");
    EXPECT_EQ(settings->getName(), u"second");
    EXPECT_EQ(settings->getValue(u"inner"), u"in");
    EXPECT_EQ(settings->getValue(u"group"), u"tail");

    // Another root is stored like any element.
    auto other = parseSettings(u"<Root><Name>x</Name>rest</Root>");
    EXPECT_EQ(other->getValue(u"root"), u"rest");
}

TEST(CodexaProjectSettingsTest, ColonsAreRemovedOnlyAtTheEnd) {
    struct Case {
        String input;
        String expected;
    } cases[] = {
        {u"en:::", u"en"}, {u":::", u""}, {u"e:n", u"e:n"}, {u"", u""}, {String::null(), String::null()},
    };
    // Null input stays null, so a setting that is absent can still be told from one that is empty.
    for (const Case& c : cases) EXPECT_EQ(CodexaProjectSettings::removeTrailingColons(c.input), c.expected) << c.input;

    CodexaProjectSettings settings;
    EXPECT_TRUE(settings.getLanguageIsoCode().isNull());
    // A code made only of colons becomes empty, not null.
    settings.setValue(CodexaProjectSettings::SETTING_LANGUAGE_ISO_CODE, u"::");
    EXPECT_EQ(settings.getLanguageIsoCode(), u"");
}

TEST(CodexaProjectSettingsTest, ClearEmptiesEverySetting) {
    auto settings = parseSettings(u"<RizezivorText><Name>WEB</Name><Versification>4</Versification></RizezivorText>");
    EXPECT_FALSE(settings->isEmpty());
    settings->clear();
    EXPECT_TRUE(settings->isEmpty());
    EXPECT_TRUE(settings->getName().isNull());
    EXPECT_TRUE(settings->getVersification().isNull());
    EXPECT_TRUE(settings->getLanguageIsoCode().isNull());
}

TEST(CodexaProjectSettingsTest, FailuresKeepWhatWasReadAndSayWhy) {
    auto settings = std::make_shared<CodexaProjectSettings>();
    CodexaProjectSettingsParser parser;
    parser.setProjectSettings(settings);
    // Name is complete before the mismatched end tag of Language, which is why it is kept.
    EXPECT_FALSE(parser.parseString(u"<RizezivorText><Name>WEB</Name><Language>Eng</RizezivorText>"));
    // Only the start of the message is compared, which leaves the exact column open.
    EXPECT_TRUE(parser.getErrorMessage().startsWith(u"Line 1 Column ")) << parser.getErrorMessage();
    EXPECT_EQ(settings->getName(), u"WEB");

    // The same parser is used again, and its message is now that of the missing file, not of the
    // earlier XML error.
    EXPECT_FALSE(parser.parseFile(u"/nonexistent/Settings.xml"));
    EXPECT_EQ(parser.getErrorMessage(), u"File does not exist: /nonexistent/Settings.xml");

    // Without a settings object even well-formed XML is refused, with a message.
    CodexaProjectSettingsParser withoutSettings;
    EXPECT_FALSE(withoutSettings.parseString(u"<RizezivorText/>"));
    EXPECT_FALSE(withoutSettings.getErrorMessage().isEmpty());
}

TEST(CodexaFilenamesTest, LocalizationFileOfALanguageIgnoresLetterCase) {
    EXPECT_EQ(CodexaFilenames::getBiblicalTermLocalizationFilename(u"EN"), u"BiblicalTermsEn.xml");
    EXPECT_EQ(CodexaFilenames::getBiblicalTermLocalizationFilename(u"fr"), u"BiblicalTermsFr.xml");
    EXPECT_EQ(CodexaFilenames::getBiblicalTermLocalizationFilename(u"Es"), u"BiblicalTermsEs.xml");
    EXPECT_EQ(CodexaFilenames::getBiblicalTermLocalizationFilename(u"id"), u"BiblicalTermsId.xml");
    // A language without a localization file and a null language both give a null name, which the
    // caller must expect.
    EXPECT_TRUE(CodexaFilenames::getBiblicalTermLocalizationFilename(u"de").isNull());
    EXPECT_TRUE(CodexaFilenames::getBiblicalTermLocalizationFilename(String::null()).isNull());
    EXPECT_EQ(CodexaFilenames::CODEXA_SETTINGS_FILENAME, u"Settings.xml");
    EXPECT_EQ(CodexaFilenames::CODEXA_TERMS_LISTS_FOLDER, u"Terms/Lists");
}

} // namespace
} // namespace rizezivor
