/*
 * Checks how a reference becomes display text: book name, chapter, verses and ranges, with
 * separators, numerals and text direction taken from the collection. The fixture holds one book,
 * Luke, and sets the three separators explicitly; it is built anew for each test, so changes to
 * features or styles do not carry over. One test also writes through ReferenceDisplayParts and
 * requires the same text as from the library.
 */
#include "rizezivor/library/Reference.h"
#include "rizezivor/applibrary/ReferenceDisplayParts.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using pagetest::PageFixture;

// The right-to-left mark is invisible in an editor, so the expected strings join it in by name.
const String kRlm(u"\u200F");

class ReferenceDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture = PageFixture::make();
        book = fixture.addBook(pagetest::usfm({u"\\id LUK", u"\\c 1", u"\\p", u"\\v 1 a"}));
        book->setName(u"Luke");
        auto& features = fixture.collection->getFeatures();
        features.setValue(u"ref-chapter-verse-separator", u":");
        features.setValue(u"ref-verse-list-separator", u",");
        features.setValue(u"ref-chapter-range-separator", u"\u2014");
    }

    // The html flag decides how a dash between chapters is written: as a numeric character
    // reference when true, as the plain character when false.
    String display(const Reference& reference, bool includeName = true, bool html = true) {
        return fixture.library->getReferenceDisplayString(fixture.collection.get(), reference, includeName, html);
    }

    // Builds a reference that runs across chapters: 1, 5, 3, 7 means from 1:5 to 3:7. Empty verses
    // give a span of whole chapters.
    static Reference span(std::int32_t from, const char16_t* fromVerse, std::int32_t to, const char16_t* toVerse) {
        Reference reference(u"C01", u"LUK", from, fromVerse);
        reference.setToChapter(to);
        reference.setToVerse(String(toVerse));
        return reference;
    }

    PageFixture fixture;
    std::shared_ptr<Book> book;
};

// Chapter 0 stands for the introduction, and an empty verse leaves out the verse part with its
// separator. The introduction's title is fetched, not spelled out, so the check does not depend on
// its wording. A null collection gives an empty string.
TEST_F(ReferenceDisplayTest, LeftToRight) {
    const String intro = AppLibrary::getString(u"Chapter_Introduction_Title");
    EXPECT_EQ(display(Reference(u"C01", u"LUK", 3, u"")), String(u"Luke 3"));
    EXPECT_EQ(display(Reference(u"C01", u"LUK", 3, u"4-6, 8")), String(u"Luke 3:4-6, 8"));
    EXPECT_EQ(display(span(1, u"5", 3, u"7")), String(u"Luke 1:5&#8212;3:7"));
    EXPECT_EQ(display(span(1, u"5", 3, u"7"), true, false), String(u"Luke 1:5\u20143:7"));
    EXPECT_EQ(display(Reference(u"C01", u"LUK", 0, u"")), String(u"Luke ") + intro);
    EXPECT_EQ(display(Reference(u"C01", u"LUK", 0, u""), false), intro);
    EXPECT_EQ(display(Reference(u"C01", u"LUK", 3, u"4"), false), String(u"3:4"));
    // A book the collection lacks is named by its id.
    EXPECT_EQ(display(Reference(u"C01", u"ACT", 2, u"1")), String(u"ACT 2:1"));
    EXPECT_EQ(fixture.library->getReferenceDisplayString(nullptr, Reference(u"C01", u"LUK", 3, u"4")), String(u""));
}

// A book's introduction is named by the publication's text for it; without one by the book's
// name alone (and the blank after it, as without any interface texts), never by the text's id.
TEST_F(ReferenceDisplayTest, AnIntroductionIsNamedByItsTextOrByTheBookAlone) {
    const Reference introduction(u"C01", u"LUK", 0, u"");
    {
        // The block ends this object before the translation is added; the second one is built
        // afterwards, so that it takes in the new text.
        pagetest::InstalledStrings strings(*fixture.library);
        EXPECT_EQ(display(introduction), String(u"Luke "));
        EXPECT_EQ(display(introduction, false), String(u""));
    }
    fixture.library->getConfig().getTranslationMappings().addOrModifyTranslation(u"en", u"Chapter_Introduction_Title",
                                                                                  u"Introduction");
    pagetest::InstalledStrings strings(*fixture.library);
    EXPECT_EQ(display(introduction), String(u"Luke Introduction"));
    EXPECT_EQ(display(introduction, false), String(u"Introduction"));
}

TEST_F(ReferenceDisplayTest, CollectionSeparators) {
    auto& features = fixture.collection->getFeatures();
    features.setValue(u"ref-chapter-verse-separator", u".");
    features.setValue(u"ref-verse-list-separator", u";");
    // An empty separator is used as it is, with no default in its place, so chapters 1 to 3 come
    // out as 13. The list separator replaces just the comma: the blank after it stays.
    features.setValue(u"ref-chapter-range-separator", u"");
    EXPECT_EQ(display(Reference(u"C01", u"LUK", 3, u"3-5, 8")), String(u"Luke 3.3-5; 8"));
    EXPECT_EQ(display(span(1, u"", 3, u"")), String(u"Luke 13"));
}

// With a right-to-left name the text starts with a blank, and a mark goes before the colon, hyphen
// and comma, but not before the dash between chapters. The direction setting alone is not enough:
// with the name Luke, or the id GEN of a book the collection lacks, neither blank nor marks
// appear.
TEST_F(ReferenceDisplayTest, RightToLeftMarksOnlyForANameInItsOwnScript) {
    fixture.collection->getStylesInfo().setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
    book->setName(u"\u0644\u0648\u0642\u0627");
    const String name = book->getName();
    EXPECT_EQ(display(Reference(u"C01", u"LUK", 3, u"4-6, 8")),
              String(u" ") + name + u" 3" + kRlm + u":4" + kRlm + u"-6" + kRlm + u", 8");
    EXPECT_EQ(display(span(1, u"5", 3, u"7")), String(u" ") + name + u" 1" + kRlm + u":5&#8212;3" + kRlm + u":7");
    book->setName(u"Luke");
    EXPECT_EQ(display(Reference(u"C01", u"LUK", 3, u"4-6, 8")), String(u"Luke 3:4-6, 8"));
    EXPECT_EQ(display(Reference(u"C01", u"GEN", 3, u"4-6")), String(u"GEN 3:4-6"));
}

// A list page takes a book's parts once and writes each of its references with them: every
// text must be the one made for that reference alone, whatever came before it.
TEST_F(ReferenceDisplayTest, OneBooksPartsWriteEachReferenceAsItsOwnText) {
    const String intro = AppLibrary::getString(u"Chapter_Introduction_Title");
    struct Case {
        Reference reference;
        bool includeName;
        bool html;
        String plain;
        String eastern;
    };
    const Case cases[] = {
        {Reference(u"C01", u"LUK", 13, u"4-16, 8"), true, false, u"Luke 13:4-16, 8",
         u"Luke ١٣:٤-١٦, ٨"},
        {Reference(u"C01", u"LUK", 0, u""), true, false, String(u"Luke ") + intro, String(u"Luke ") + intro},
        {Reference(u"C01", u"LUK", 2, u""), false, false, u"2", u"٢"},
        {span(1, u"5", 3, u"7"), true, true, u"Luke 1:5&#8212;3:7", u"Luke ١:٥&#8212;٣:٧"},
        {span(1, u"5", 3, u"7"), true, false, u"Luke 1:5—3:7", u"Luke ١:٥—٣:٧"},
        {Reference(u"C01", u"LUK", 9, u"10"), true, false, u"Luke 9:10", u"Luke ٩:١٠"},
    };
    for (const bool eastern : {false, true}) {
        // The numerals are switched before the parts are built from the collection. Plain digits
        // run first because the setting is not undone within the test.
        if (eastern) fixture.collection->getStylesInfo().setNumeralSystem(common::NumeralSystem::EASTERN_ARABIC);
        const ReferenceDisplayParts parts(*fixture.collection, u"LUK");
        for (const Case& item : cases) {
            // The leading character shows that append adds to the text it is given instead of
            // replacing it.
            String written(u"<");
            parts.append(written, item.reference, item.includeName, item.html);
            EXPECT_EQ(written, String(u"<") + (eastern ? item.eastern : item.plain)) << item.plain;
            EXPECT_EQ(display(item.reference, item.includeName, item.html), eastern ? item.eastern : item.plain);
        }
    }
}

// A dash becomes its decimal code, U+2014 giving 8212, while blanks around it and a plain hyphen
// stay.
TEST(RangeSeparatorTest, DashesBecomeCharacterReferences) {
    EXPECT_EQ(AppLibrary::rangeSeparatorToHtml(u"\u2013"), String(u"&#8211;"));
    EXPECT_EQ(AppLibrary::rangeSeparatorToHtml(u" \u2014 "), String(u" &#8212; "));
    EXPECT_EQ(AppLibrary::rangeSeparatorToHtml(u"-"), String(u"-"));
}

} // namespace
} // namespace rizezivor
