/*
 * Checks how text settings and font choices are read for a book collection and its books, and how
 * they are written back. A test builds XML with book or collection, parses it, and inspects the
 * StylesInfo or FontChoice of the collection or of a book. The writing tests then use
 * writeBuilder, writeApp or a SectionWriter, and several parse that output again. A book follows
 * its collection until it has settings of its own, so many checks look at both levels.
 */
#include "rizezivor/tests/appdef/BooksTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/config/font/Fonts.h"
#include "rizezivor/config/FontChoice.h"
#include "rizezivor/config/StylesInfo.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using namespace bookstest;

// Returns the first styles-info block with both of its tags, or an empty string when there is
// none. The 14 is the length of the closing tag, which find doesn't include. The first block is
// the collection's, since it is written ahead of the books.
std::string settingsOf(const std::string& text) {
    auto from = text.find("<styles-info>");
    if (from == std::string::npos) return {};
    return text.substr(from, text.find("</styles-info>", from) - from + 14);
}

TEST(TextSettingsTest, ABookWithOneSettingNoLongerFollowsItsCollection) {
    Parsed parsed = parse(book("<styles-info><text-size value=\"18\"/></styles-info>"));
    ASSERT_TRUE(parsed.ok);
    const StylesInfo& info = parsed.book(0).getStylesInfo();
    // One setting is enough to cut the book loose from its collection. What it didn't set then
    // comes from fixed defaults, such as a line height of 120.
    EXPECT_FALSE(info.isUseDefaults());
    EXPECT_EQ(info.getDefaultTextSize(), 18);
    EXPECT_EQ(info.getDefaultLineHeight(), 120);
    EXPECT_FALSE(info.isTextDirectionRTL());
    EXPECT_EQ(info.getNumeralSystem(), common::NumeralSystem::DEFAULT);
    // The collection keeps its own settings.
    EXPECT_EQ(parsed.collection().getStylesInfo().getDefaultTextSize(), 20);
    SectionWriter writer(parsed.library, true);
    writer.writeStylesInfo(1, info);
    // Once a book has settings of its own, the block is written with the defaults filled in, not
    // just with the size that was read. No font line appears, as no family was given.
    EXPECT_EQ(writer.text(), "<styles-info><text-size value=\"18\"/><line-height value=\"120\"/>"
                             "<text-direction value=\"LTR\"/><numeral-system value=\"Default\"/>"
                             "<verse-number-style value=\"default\"/></styles-info>");
}

TEST(TextSettingsTest, BooksWithoutSettingsWriteNoneAndCollectionsAlwaysDo) {
    Parsed parsed = parse(book("<name>G</name>"));
    std::string builder = writeBuilder(parsed.library);
    // The single block belongs to the collection, which writes its settings even though the input
    // set none; the book adds no block of its own.
    EXPECT_EQ(count(builder, "<styles-info>"), 1);
    EXPECT_TRUE(contains(builder, "\r\n\r\n    <styles-info>\r\n      <text-size value=\"20\"/>\r\n"
                                  "      <line-height value=\"120\"/>\r\n"));
    // The order matters when the file is read again: settings found after a book are dropped.
    EXPECT_LT(builder.find("<styles-info>"), builder.find("<book "));
}

// Each row changes one setting and expects the others to keep their defaults of 20, 120 and so on.
// Direction ignores case, and an unknown word means left to right. Numbers are made from the
// digits found, so 18px gives 18 and 1.5 gives 15. With no digits the result is 0, as it is for a
// number too large for 32 bits, but a blank value leaves the default alone.
TEST(TextSettingsTest, SettingValuesAreReadByTheirRules) {
    struct Case {
        const char* element;
        bool rtl;
        int32_t size;
        int32_t lineHeight;
        common::NumeralSystem numerals;
        VerseNumberStyle verseStyle;
        // Says whether reading must record a problem. That happens for an unknown numeral system
        // or verse number style; odd numbers and directions pass without a report. Numeral system
        // names are case-sensitive, so bengali is unknown while Bengali is not.
        bool reported;
    } cases[] = {
        {"<text-direction value=\"rtl\"/>", true, 20, 120, common::NumeralSystem::DEFAULT, VerseNumberStyle::DEFAULT, false},
        {"<text-direction value=\"RTL\"/>", true, 20, 120, common::NumeralSystem::DEFAULT, VerseNumberStyle::DEFAULT, false},
        {"<text-direction value=\"Rtl\"/>", true, 20, 120, common::NumeralSystem::DEFAULT, VerseNumberStyle::DEFAULT, false},
        {"<text-direction value=\"right\"/>", false, 20, 120, common::NumeralSystem::DEFAULT, VerseNumberStyle::DEFAULT, false},
        {"<text-size value=\"18px\"/>", false, 18, 120, common::NumeralSystem::DEFAULT, VerseNumberStyle::DEFAULT, false},
        {"<text-size value=\"large\"/>", false, 0, 120, common::NumeralSystem::DEFAULT, VerseNumberStyle::DEFAULT, false},
        {"<text-size value=\" \"/>", false, 20, 120, common::NumeralSystem::DEFAULT, VerseNumberStyle::DEFAULT, false},
        {"<line-height value=\"1.5\"/>", false, 20, 15, common::NumeralSystem::DEFAULT, VerseNumberStyle::DEFAULT, false},
        {"<line-height value=\"99999999999\"/>", false, 20, 0, common::NumeralSystem::DEFAULT, VerseNumberStyle::DEFAULT, false},
        {"<numeral-system value=\"Bengali\"/>", false, 20, 120, common::NumeralSystem::BENGALI, VerseNumberStyle::DEFAULT, false},
        {"<numeral-system value=\"bengali\"/>", false, 20, 120, common::NumeralSystem::DEFAULT, VerseNumberStyle::DEFAULT, true},
        {"<verse-number-style value=\"end-of-ayah\"/>", false, 20, 120, common::NumeralSystem::DEFAULT,
         VerseNumberStyle::END_OF_AYAH, false},
        {"<verse-number-style value=\"end-of-ayah\"/><verse-number-style value=\"circled\"/>", false, 20, 120,
         common::NumeralSystem::DEFAULT, VerseNumberStyle::END_OF_AYAH, true},
    };
    for (const Case& c : cases) {
        Parsed parsed = parse(collection(c.element));
        ASSERT_TRUE(parsed.ok) << c.element;
        const StylesInfo& info = parsed.collection().getStylesInfo();
        EXPECT_EQ(info.isTextDirectionRTL(), c.rtl) << c.element;
        EXPECT_EQ(info.getDefaultTextSize(), c.size) << c.element;
        EXPECT_EQ(info.getDefaultLineHeight(), c.lineHeight) << c.element;
        EXPECT_EQ(info.getNumeralSystem(), c.numerals) << c.element;
        EXPECT_EQ(info.getVerseNumberStyle(), c.verseStyle) << c.element;
        EXPECT_EQ(!parsed.problems.empty(), c.reported) << c.element;
        // Whatever was read writes back as what was read.
        Parsed back = parse(writeBuilder(parsed.library));
        // This matters most for the row with large: its size of 0 has to be written as 0 and not
        // be replaced by the default of 20.
        EXPECT_EQ(back.collection().getStylesInfo().getDefaultTextSize(), c.size) << c.element;
        // In the last row the unknown second style leaves the first in force, so end-of-ayah is
        // what gets written.
        EXPECT_EQ(back.collection().getStylesInfo().getVerseNumberStyle(), c.verseStyle) << c.element;
    }
}

TEST(TextSettingsTest, SettingsGoToTheCurrentBookOrCollection) {
    // The collection's font and language stand outside any styles-info element and still count.
    // The book holds a keyboard before its styles-info and a font within it, and a text size
    // follows the closed book.
    Parsed parsed = parse(collection("<text-font family=\"Noto Sans\"/><language-code value=\"fr\"/>"
                                     "<book id=\"GEN\"><keyboard-id value=\"kb1\"/><styles-info>"
                                     "<text-font family=\"DejaVu Serif\"/></styles-info></book>"
                                     "<text-size value=\"30\"/>"));
    ASSERT_TRUE(parsed.ok);
    const StylesInfo& collectionInfo = parsed.collection().getStylesInfo();
    EXPECT_EQ(collectionInfo.getTextFontFamily(), u"Noto Sans");
    EXPECT_EQ(collectionInfo.getLanguageCode(), u"fr");
    // Before the book's styles-info its settings go to the collection; after the book, nowhere.
    EXPECT_EQ(collectionInfo.getKeyboardId(), u"kb1");
    // The size of 30 came after the book, so the default stays.
    EXPECT_EQ(collectionInfo.getDefaultTextSize(), 20);
    const StylesInfo& bookInfo = parsed.book(0).getStylesInfo();
    EXPECT_EQ(bookInfo.getTextFontFamily(), u"DejaVu Serif");
    EXPECT_FALSE(bookInfo.isUseDefaults());
    // The book's block is in the output too. Cutting out the first block makes sure that the lines
    // found below belong to the collection.
    std::string settings = settingsOf(writeApp(parsed.library));
    EXPECT_TRUE(contains(settings, "<text-font family=\"Noto Sans\"/>"));
    EXPECT_TRUE(contains(settings, "<language-code value=\"fr\"/><keyboard-id value=\"kb1\"/>"))
        << settings;
}

TEST(TextSettingsTest, MissingFamilyIsWrittenAsTheAppsFirstFont) {
    Parsed parsed = parse(book("<styles-info><text-size value=\"18\"/></styles-info>"));
    // The font is added after parsing, so neither the collection nor the book has a family of its
    // own when the app form is written.
    parsed.library->getAppConfig().getFonts().add(u"Noto Serif");
    std::string app = writeApp(parsed.library);
    // One line is for the collection and one for the book; both fall back to the same font.
    EXPECT_EQ(count(app, "<text-font family=\"Noto Serif\"/>"), 2);
    Parsed back = parse(app);
    // The fallback becomes a real setting on the way: after reading the output, the book has the
    // family as its own.
    EXPECT_EQ(back.book(0).getStylesInfo().getTextFontFamily(), u"Noto Serif");
}

TEST(TextSettingsTest, FontChoices) {
    // Covers a blank family inside the list, a family that follows the closed font-choice element,
    // a family given along with type all, and an unknown type.
    Parsed parsed = parse(collection("<font-choice type=\"selected\"><font-choice-family>DejaVu Sans</font-choice-family>"
                                     "<font-choice-family> </font-choice-family>"
                                     "<font-choice-family>Noto Sans</font-choice-family></font-choice>"
                                     "<font-choice-family>Noto Serif</font-choice-family>"
                                     "<book id=\"GEN\"><font-choice type=\"all\"><font-choice-family>X</font-choice-family>"
                                     "</font-choice></book>"
                                     "<book id=\"EXO\"><font-choice type=\"every\"/></book>"));
    ASSERT_TRUE(parsed.ok);
    const FontChoice& choice = parsed.collection().getFontChoice();
    EXPECT_EQ(choice.getType(), FontChoiceType::SELECTED_FONTS);
    // The blank entry is dropped. Noto Serif is added even though it stands after the element,
    // because it is still within the collection.
    EXPECT_EQ(choice.getFontFamilies(), (common::StringList{u"DejaVu Sans", u"Noto Sans", u"Noto Serif"}));
    EXPECT_EQ(parsed.book(0).getFontChoice().getType(), FontChoiceType::ALL_FONTS);
    // An unknown type is reported and leaves the book's choice as it was.
    EXPECT_TRUE(parsed.hasProblem(u"Unknown font choice type \"every\""));
    EXPECT_EQ(parsed.book(1).getFontChoice().getType(), FontChoiceType::BOOK_COLLECTION_FONTS);

    // The reader has already dropped blanks, so one is put straight into the list, between DejaVu
    // Sans and Noto Sans. This shows that the writer skips blanks on its own account.
    parsed.collection().getFontChoice().getFontFamilies().insert(
        parsed.collection().getFontChoice().getFontFamilies().begin() + 1, u" ");
    std::string builder = writeBuilder(parsed.library);
    EXPECT_TRUE(contains(builder, "\r\n\r\n    <font-choice type=\"selected\">\r\n"
                                  "      <font-choice-family>DejaVu Sans</font-choice-family>\r\n"
                                  "      <font-choice-family>Noto Sans</font-choice-family>\r\n"
                                  "      <font-choice-family>Noto Serif</font-choice-family>\r\n"
                                  "    </font-choice>\r\n"));
    // A choice of all fonts is written as an empty element. Families have no meaning there, so X
    // must not appear anywhere in the output.
    EXPECT_TRUE(contains(builder, "\r\n\r\n      <font-choice type=\"all\" />\r\n"));
    EXPECT_FALSE(contains(builder, "<font-choice-family>X"));
    expectStableRoundTrip(builder);
}

TEST(TextSettingsTest, ValuesFromOutsideAreEscapedAndReadBackUnchanged) {
    // This is the text in its escaped XML form, with the five reserved characters as entities; the
    // string after it is what a reader must make of it.
    const std::string hostile = "a&amp;b &lt;c&gt; &quot;d&quot; &apos;e&apos;";
    const String expected = u"a&b <c> \"d\" 'e'";
    // The same text is used in attributes and as element content, since quotes need escaping in
    // attributes in particular. The type has to be selected, because a choice of all fonts writes
    // no families.
    Parsed parsed = parse(collection("<styles-info><text-font family=\"" + hostile + "\"/><language-code value=\"" +
                                     hostile + "\"/><keyboard-id value=\"" + hostile + "\"/></styles-info>"
                                     "<font-choice type=\"selected\"><font-choice-family>" + hostile +
                                     "</font-choice-family></font-choice>"));
    for (bool forApp : {false, true}) {
        Parsed back = parse(forApp ? writeApp(parsed.library) : writeBuilder(parsed.library));
        ASSERT_TRUE(back.ok);
        const StylesInfo& info = back.collection().getStylesInfo();
        EXPECT_EQ(info.getTextFontFamily(), expected);
        EXPECT_EQ(info.getLanguageCode(), expected);
        EXPECT_EQ(info.getKeyboardId(), expected);
        EXPECT_EQ(back.collection().getFontChoice().getFontFamilies().front(), expected);
    }
}

} // namespace
} // namespace rizezivor
