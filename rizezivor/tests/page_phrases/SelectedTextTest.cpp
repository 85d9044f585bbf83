/*
 * Checks the text a reader gets for chosen verses: joined, stripped of markup, with quotation
 * marks balanced and, on request, followed by its reference. A fixture with one chapter of Genesis
 * supplies paragraphs, headings, line breaks and a quotation that spans two verses, while other
 * tests call the writer's rules directly with small tables of cases. Selections are lists of verse
 * ids. Notification text, number and title formatting and the loading callback are covered too.
 */
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using pagetest::PageFixture;

SelectedTextItems selectionOf(std::initializer_list<const char16_t*> ids) {
    SelectedTextItems items;
    for (const char16_t* id : ids) items.add(String(id));
    return items;
}

class SelectedTextTest : public ::testing::Test {
protected:
    // Verses 1 and 2 share a paragraph, 3 stands in another and 4 follows a heading, so that joins
    // within and across paragraphs can be told apart. The quotation opens in verse 6 and closes in
    // 7.
    void SetUp() override {
        fixture = PageFixture::make();
        book = fixture.addBook(pagetest::usfm({
            u"\\id GEN",
            u"\\h Genesis",
            u"\\c 1",
            u"\\s Opening heading",
            u"\\p",
            u"\\v 1 text1",
            u"\\v 2 text2",
            u"\\p",
            u"\\v 3 text3",
            u"\\s Heading inside",
            u"\\p",
            u"\\v 4 Words \\add here\\add* // next line",
            u"\\v 5 more//still",
            u"\\v 6 He said, “Come",
            u"\\v 7 and see.” They went",
        }));
        book->setName(u"Genesis");
        chapter = book->getChapter(1);
        writer = fixture.writer();
    }

    String selected(std::initializer_list<const char16_t*> ids) {
        const SelectedTextItems items = selectionOf(ids);
        return writer->getSelectedText(fixture.collection, book, chapter, &items);
    }

    PageFixture fixture;
    std::shared_ptr<Book> book;
    std::shared_ptr<Chapter> chapter;
    std::unique_ptr<DisplayWriter> writer;
};

// Verses of one paragraph are joined by a blank, those of different paragraphs by a line feed, and
// the heading between 3 and 4 is left out. In verse 4 the two slashes between blanks become a line
// break, whereas those in verse 5 stay as text. An id the chapter lacks, or a null selection,
// gives an empty string.
TEST_F(SelectedTextTest, VersesParagraphsAndGaps) {
    ASSERT_TRUE(chapter);
    struct {
        std::initializer_list<const char16_t*> ids;
        const char16_t* expected;
    } cases[] = {
        {{u"1", u"2", u"3"}, u"text1 text2\ntext3"},
        {{u"1", u"3"}, u"text1\ntext3"},
        {{u"2"}, u"text2"},
        {{u"3", u"4"}, u"text3\nWords here\nnext line"},
        {{u"5"}, u"more//still"},
        {{u"9"}, u""},
    };
    for (const auto& c : cases) EXPECT_EQ(selected(c.ids), String(c.expected)) << String(c.expected);
    EXPECT_EQ(writer->getSelectedText(fixture.collection, book, chapter, nullptr), String(u""));
}

// Verse 6 alone lacks the closing mark and verse 7 alone the opening one, so one is added.
// Together they already pair up, so balancing has to see the joined text, not verse by verse.
TEST_F(SelectedTextTest, SelectionsThroughAQuotationAreBalanced) {
    EXPECT_EQ(selected({u"6"}), String(u"He said, “Come”"));
    EXPECT_EQ(selected({u"7"}), String(u"“and see.” They went"));
    EXPECT_EQ(selected({u"6", u"7"}), String(u"He said, “Come and see.” They went"));
}

TEST_F(SelectedTextTest, SelectedTextWithItsReference) {
    const SelectedTextItems items = selectionOf({u"1", u"2"});
    EXPECT_EQ(writer->getSelectedTextAndReference(fixture.collection, book, chapter, &items),
              String(u"text1 text2\nGenesis 1:1-2"));
}

// An element needs text that is more than blanks to be included. A heading type rules it out, and
// so do the markers qa, qd, sp and d even when no types are given.
TEST(SelectedTextRulesTest, IncludedElements) {
    auto fixture = PageFixture::make();
    auto writer = fixture.writer();
    // The table below keeps its type sets by reference, so they must be named variables that
    // outlive it.
    const SfmMarkerTypeSet heading{SfmMarkerType::SECTION_HEADING};
    const SfmMarkerTypeSet none;
    struct {
        const char16_t* marker;
        const char16_t* content;
        const SfmMarkerTypeSet& types;
        bool expected;
    } cases[] = {
        {u"v", u"text", none, true},   {u"p", u"", none, false},   {u"q1", u"line", none, true},
        {u"s", u"Title", heading, false}, {u"qa", u"Aleph", none, false}, {u"qd", u"Selah", none, false},
        {u"sp", u"Speaker", none, false}, {u"d", u"A psalm", none, false}, {u"v", u"  ", none, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writer->isElementIncluded(Element(c.marker, u"", c.content), c.types), c.expected)
            << String(c.marker);
    }
    // For notifications the types alone decide, without marker or content; an element with no
    // types is kept.
    for (const SfmMarkerType& type :
         {SfmMarkerType::REFERENCE, SfmMarkerType::SECTION_HEADING, SfmMarkerType::ILLUSTRATION, SfmMarkerType::VIDEO}) {
        EXPECT_FALSE(writer->isElementIncludedInNotification(SfmMarkerTypeSet{type}));
    }
    EXPECT_TRUE(writer->isElementIncludedInNotification(SfmMarkerTypeSet{SfmMarkerType::PARAGRAPH}));
    EXPECT_TRUE(writer->isElementIncludedInNotification(none));
}

// Consecutive verses merge into runs, and a bridge counts with both its ends: 2-3 followed by 4
// gives 2-4. The book has just verse 1, so the range comes from the ids and not from the text.
TEST(SelectedTextRulesTest, ReferenceOfASelectionJoinsRuns) {
    auto fixture = PageFixture::make();
    auto book = fixture.addBook(pagetest::usfm({u"\\id JHN", u"\\c 3", u"\\p", u"\\v 1 a"}));
    auto writer = fixture.writer();
    struct {
        std::initializer_list<const char16_t*> ids;
        const char16_t* expected;
    } cases[] = {
        {{u"1", u"2", u"3", u"5", u"7-8"}, u"1-3, 5, 7-8"},
        {{u"2-3", u"4"}, u"2-4"},
        {{u"4"}, u"4"},
        {{u"1", u"2", u"10", u"11"}, u"1-2, 10-11"},
    };
    for (const auto& c : cases) {
        const Reference reference =
            writer->getSelectedTextReference(fixture.collection, book, book->getChapter(3), selectionOf(c.ids));
        EXPECT_EQ(reference.getVerseRange(), String(c.expected));
        EXPECT_EQ(reference.getBookId(), String(u"JHN"));
        EXPECT_EQ(reference.getChapterNumber(), 3);
        EXPECT_EQ(reference.getBookCollectionId(), String(u"C01"));
    }
}

// A missing closing mark is added after the text, a missing opening one before it. A mark is
// dropped instead when it is the sole quotation mark and stands at the outer edge, as in “abc or
// abc”, where it encloses nothing of use.
TEST(QuoteBalanceTest, OnePair) {
    struct {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {u"plain", u"plain"},
        {u"“Go” now", u"“Go” now"},
        {u"a “b", u"a “b”"},                 // closing mark outside the selection
        {u"“abc", u"abc"},                   // leading opening mark whose closing lies outside
        {u"“a “b”", u"“a “b””"},             // ends with a closing mark: one more closing
        {u"said he” and left", u"“said he” and left"},
        {u"abc”", u"abc"},
        {u"“abc”” x", u"““abc”” x"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayWriter::balanceQuotesInText(c.text, u'“', u'”'), String(c.expected)) << String(c.text);
    }
}

// Left to right, ” closes, so its missing partner goes in front. Right to left the roles swap: ”
// opens and “ is appended. Single angle marks are completed before double ones, so x ‹a« b gains ›
// and then ». Text of blanks alone comes back unchanged.
TEST(QuoteBalanceTest, PairsFollowTheBookDirection) {
    auto fixture = PageFixture::make();
    auto book = fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 a"}));
    auto writer = fixture.writer();
    EXPECT_EQ(writer->balanceQuotesInText(u"he said” x", fixture.collection, book), String(u"“he said” x"));
    EXPECT_EQ(writer->balanceQuotesInText(u"x ‹a« b", fixture.collection, book), String(u"x ‹a« b›»"));
    EXPECT_EQ(writer->balanceQuotesInText(u"   ", fixture.collection, book), String(u"   "));
    fixture.collection->getStylesInfo().setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
    ASSERT_TRUE(fixture.collection->isTextDirectionRTL(book.get()));
    EXPECT_EQ(writer->balanceQuotesInText(u"he said” x", fixture.collection, book), String(u"he said” x“"));
    EXPECT_EQ(writer->balanceQuotesInText(u"x ›a» b", fixture.collection, book), String(u"x ›a» b‹«"));
}

// Digits are replaced one by one, 12 becoming ١٢, while a minus sign stays in front. In a song
// title the tildes become blanks.
TEST(SelectedTextRulesTest, NumbersAndSongTitles) {
    auto fixture = PageFixture::make();
    auto book = fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 a"}));
    EXPECT_EQ(DisplayWriter::formatNumber(fixture.collection, book, 12), String(u"12"));
    EXPECT_EQ(DisplayWriter::formatNumber(fixture.collection, book, -3), String(u"-3"));
    fixture.collection->getStylesInfo().setNumeralSystem(common::NumeralSystem::EASTERN_ARABIC);
    EXPECT_EQ(DisplayWriter::formatNumber(fixture.collection, book, 12), String(u"\u0661\u0662"));
    EXPECT_EQ(DisplayWriter::formatNumber(fixture.collection, book, -3), String(u"-\u0663"));
    EXPECT_EQ(DisplayWriter::formatSongTitle(u"Amazing~Grace~(1779)"), String(u"Amazing Grace (1779)"));
}

// Stores what it is handed, in call order, and loads nothing itself.
class RecordingCallback : public DisplayWriterCallback {
public:
    void loadBookForWriter(const std::shared_ptr<BookCollection>&, const std::shared_ptr<Book>& book) override {
        books.push_back(book);
    }
    void loadChapterForWriter(const std::shared_ptr<BookCollection>&, const std::shared_ptr<Book>&,
                              const std::shared_ptr<Chapter>& chapter) override {
        chapters.push_back(chapter);
    }
    std::vector<std::shared_ptr<Book>> books;
    std::vector<std::shared_ptr<Chapter>> chapters;
};

TEST(SelectedTextRulesTest, LoaderHooksReachTheCallbackWhenSet) {
    auto fixture = PageFixture::make();
    auto book = fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 a"}));
    auto writer = fixture.writer();
    writer->loadBook(fixture.collection, book); // no callback: nothing happens
    writer->loadChapter(fixture.collection, book, book->getChapter(1));
    auto callback = std::make_shared<RecordingCallback>();
    // The calls made before this are not repeated once the callback is set, so one entry of each
    // kind is expected.
    writer->setCallback(callback);
    writer->loadBook(fixture.collection, book);
    writer->loadChapter(fixture.collection, book, book->getChapter(1));
    ASSERT_EQ(callback->books.size(), 1U);
    EXPECT_EQ(callback->books[0], book);
    ASSERT_EQ(callback->chapters.size(), 1U);
    EXPECT_EQ(callback->chapters[0], book->getChapter(1));
}

// Unlike selected text, a notification runs on across the paragraph break: verses 2 and 3 are
// joined by two blanks, not a line feed. A chapter or book that is not found gives an empty
// string.
TEST_F(SelectedTextTest, NotificationTextOfAVerseRange) {
    EXPECT_EQ(writer->getNotificationVerseText(fixture.collection, Reference(u"C01", u"GEN", 1, u"2-3")),
              String(u"text2  text3"));
    EXPECT_EQ(writer->getNotificationVerseText(fixture.collection, Reference(u"C01", u"GEN", 9, u"1")), String(u""));
    EXPECT_EQ(writer->getNotificationVerseText(fixture.collection, Reference(u"C01", u"EXO", 1, u"1")), String(u""));
}

} // namespace
} // namespace rizezivor
