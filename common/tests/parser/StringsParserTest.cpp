/*
 * Feeds short lists of lines to StringsParser and checks the TranslationMappings table it fills.
 * Most tests go through read(), which makes a table, hands it to a parser and returns it once the
 * parser is gone. The meaning of a line depends on those before it: a section header changes how
 * later lines are taken, a $ line selects the current id, and a line with a language code starts a
 * text that following lines can extend. The last test turns a table into lines and reads them
 * back.
 */
#include "common/parser/StringsParser.h"

#include <gtest/gtest.h>

#include <memory>

using common::String;
using common::StringList;
using common::StringsParser;
using common::TranslationMappings;

namespace {

// Each "* " of a bulleted line is replaced by this opening, while kBulletRowEnd comes once, at the
// end of the line.
const String kBulletRowStart{
    u"<table style='padding:0; border-spacing:0;'><tr><td valign='top'>&nbsp;&nbsp;&bull;&nbsp;</td><td>"};
const String kBulletRowEnd{u"</td></tr></table>"};

/// Reads the lines into a new table and returns it.
std::shared_ptr<TranslationMappings> read(const StringList& lines, bool translations = true) {
    auto table = std::make_shared<TranslationMappings>();
    StringsParser parser;
    // The table must be set before reading, because a parser without one ignores the lines.
    parser.setMappings(table);
    if (translations) {
        parser.readFromLines(lines);
    } else {
        parser.readLanguagesFromLines(lines);
    }
    return table;
}

} // namespace

TEST(StringsParserTest, ReadsSectionsIdsAndTexts) {
    auto table = read({
        u"# a comment: not a language",
        u"[Languages]",
        u"en: English",
        u"fr:  Fran\\u00e7\\u0061is ", // every hex digit after the u counts, so the a is written too
        u"no colon here",
        u"[Translations]",
        u"$ Button_OK",
        u"en: OK ",
        u"fr: D'accord",
        u"",
        u"$Button_No",
        u"en: No",
        u"en: No!", // a second line for a language replaces the text
    });
    EXPECT_EQ(table->getLanguageNameFromCode(u"fr"), u"Français");
    EXPECT_EQ(table->getLanguages().size(), 2);
    ASSERT_EQ(table->size(), 2);
    EXPECT_EQ(table->getTranslatedString(u"Button_OK", u"en"), u"OK");
    EXPECT_EQ(table->getTranslatedString(u"Button_OK", u"fr"), u"D'accord");
    EXPECT_EQ(table->getTranslatedString(u"Button_No", u"en"), u"No!");
    EXPECT_EQ(table->getMapping(u"Button_No")->getTranslations().size(), 1);
}

TEST(StringsParserTest, ReadingStartsInTheLanguagesSection) {
    // Without a header, the $ line still creates its id, but "en: OK" is taken as a language named
    // OK and not as a text.
    auto table = read({u"$Button_OK", u"en: OK"});
    ASSERT_NE(table->getMapping(u"Button_OK"), nullptr);
    EXPECT_TRUE(table->getMapping(u"Button_OK")->getTranslations().isEmpty());
    EXPECT_EQ(table->getLanguageNameFromCode(u"en"), u"OK");
}

TEST(StringsParserTest, IdLinesSelectTheSameIdWhateverTheSpacing) {
    auto table = read({u"[Translations]", u"$Button_OK", u"en: OK", u"$   Button_OK  ", u"fr: D'accord",
                       u"$ button_ok", u"de: Gut"});
    // Spaces around the id and letter case do not count, so the three $ lines share one entry that
    // collects en, fr and de.
    ASSERT_EQ(table->size(), 1);
    EXPECT_EQ(table->get(0)->getTranslations().size(), 3);
}

TEST(StringsParserTest, ContinuationLines) {
    auto table = read({
        u"[Translations]",
        u"$ A",
        u"en: first",
        u" and more",        // starts with a space: appended untrimmed
        u"my lang: x",       // a space before the colon
        u":zero",            // colon at position 0
        u"e:one",            // colon at position 1
        u"$ B",
        u"orphan line",      // no text of B yet: belongs to no text
        u"en: second",
        u"\\u0041 kept raw", // continuations are not decoded
    });
    // The colon of "en:" stands at position 2 and starts a text. At position 0 or 1, or after a
    // code with a space in it, the whole line is appended instead, with no separator added.
    EXPECT_EQ(table->getTranslatedString(u"A", u"en"), u"first and moremy lang: x:zeroe:one");
    EXPECT_EQ(table->getTranslatedString(u"B", u"en"), u"second\\u0041 kept raw");
}

TEST(StringsParserTest, BulletContinuationBecomesATableRow) {
    auto table = read({u"[Translations]", u"$ A", u"en: List:", u"* one * two"});
    EXPECT_EQ(table->getTranslatedString(u"A", u"en"),
              u"List:" + kBulletRowStart + u"one " + kBulletRowStart + u"two" + kBulletRowEnd);
}

TEST(StringsParserTest, LinesWithoutACurrentIdOrTextAreIgnored) {
    auto table = read({u"[Translations]", u"en: lost", u"continued", u"   ", u"$ A", u"en: kept"});
    ASSERT_EQ(table->size(), 1);
    EXPECT_EQ(table->getTranslatedString(u"A", u"en"), u"kept");
}

TEST(StringsParserTest, DecodesCharacterCodes) {
    struct Case {
        const char16_t* written;
        const char16_t* read;
    };
    const Case cases[] = {
        {u"caf\\u00E9", u"café"},
        {u"\\u0041\\u0042", u"AB"},
        {u"\\\\u0041", u"\\u0041"},     // a doubled backslash leaves one backslash and the digits
        {u"\\u", u"u"},                 // a lone backslash-u loses its backslash
        {u"\\u10041", u"A"},            // every digit is read, the value taken modulo 65536
        {u"U+00E9 and U+", u"é and U+"},
        {u"\\u0055+0041", u"A"},        // the decoded "U+" is read in the second pass
        {u"50\\%", u"50\\%"},
    };
    for (const auto& c : cases) {
        auto table = read({u"[Translations]", u"$ A", String(u"en: ") + c.written});
        EXPECT_EQ(table->getTranslatedString(u"A", u"en"), c.read) << String(c.written);
    }
}

TEST(StringsParserTest, ReadingOnlyLanguages) {
    auto table = read({u"fr: French", u"[Translations]", u"$ A", u"en: x"}, false);
    EXPECT_EQ(table->getLanguageNameFromCode(u"fr"), u"French");
    EXPECT_TRUE(table->isEmpty());

    // Reading languages ends at the [Translations] header, so a [Languages] section after it adds
    // nothing.
    auto nothing = read({u"[Translations]", u"[Languages]", u"fr: French"}, false);
    EXPECT_TRUE(nothing->getLanguages().isEmpty());
}

TEST(StringsParserTest, AddsToTheTableAndNeedsOne) {
    auto table = std::make_shared<TranslationMappings>();
    table->addOrModifyTranslation(u"en", u"Kept", u"kept");
    table->addOrModifyTranslation(u"en", u"A", u"old");
    StringsParser parser;
    parser.readFromLines({u"[Translations]", u"$ A", u"en: new"}); // no table: nothing happens
    parser.setMappings(table);
    EXPECT_EQ(parser.getMappings(), table);
    // The same lines now replace the en text of A, and the entry they do not name stays.
    parser.readFromLines({u"[Translations]", u"$ A", u"en: new"});
    EXPECT_EQ(table->getTranslatedString(u"A", u"en"), u"new");
    EXPECT_EQ(table->getTranslatedString(u"Kept", u"en"), u"kept");
}

TEST(StringsParserTest, WrittenLinesReadBack) {
    TranslationMappings source;
    source.addOrModifyTranslation(u"en", u"Button_OK", u"OK");
    source.addOrModifyTranslation(u"default", u"Button_OK", u"OK!");
    source.addOrModifyTranslation(u"pt-BR", u"Button_No", u"Não");
    source.addOrModifyTranslation(u"en", u"Empty", u"");

    auto copy = read(source.getLinesForWritingStringsToFile());
    // The sizes must match before the loop, which uses the indexes of source on copy. Comparing by
    // index also checks that the order of the ids survives.
    ASSERT_EQ(copy->size(), source.size());
    for (int i = 0; i < source.size(); ++i) {
        EXPECT_EQ(copy->get(i)->getId(), source.get(i)->getId());
        EXPECT_TRUE(copy->get(i)->getTranslations().equals(source.get(i)->getTranslations()))
            << source.get(i)->getId();
    }
}
