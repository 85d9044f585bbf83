#include "rizezivor/library/BookSourceType.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/codexa/versification/VersificationBook.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using pagetest::PageFixture;

int countOf(const String& text, std::u16string_view part) {
    int count = 0;
    for (int i = text.indexOf(part); i >= 0; i = text.indexOf(part, i + 1)) ++count;
    return count;
}

/// The section of the page whose heading is the text; "" when there is none.
String sectionHeaded(const String& page, const String& heading) {
    const int h2 = page.indexOf(String(u"<h2>" + heading + u"</h2>").view());
    if (h2 < 0) return String(u"");
    int open = -1;
    for (int i = page.indexOf(u"<section"); i >= 0 && i < h2; i = page.indexOf(u"<section", i + 1)) open = i;
    const int end = page.indexOf(u"</section>", h2);
    return page.substring(open, end + 10);
}

class ComparisonPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture = PageFixture::make();
        first = fixture.collection;
        first->setName(u"First <Bible>");
        fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 3", u"\\p", u"\\v 16 Sixteen & <b>one</b>.", u"\\p",
                                        u"\\v 17 Seventeen", u"\\q1 second line"}));

        // Numbers the verse 3:17 as 4:1, writes right to left and has no name.
        second = fixture.library->addBookCollection(u"C02");
        second->setAbbrev(u"SB2");
        second->getStylesInfo().setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
        auto moved = fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 4", u"\\p", u"\\v 1 Moved verse"}), second.get());
        auto versification = std::make_shared<VersificationBook>(u"GEN");
        versification->addMapping(u"GEN 4:1", u"GEN 3:17");
        moved->setVersification(versification);

        // A Bible the reader added from the online catalogue: headed by its description.
        third = fixture.library->addBookCollection(u"C03");
        third->setName(u"Catalogue name");
        third->setDescription(u"Catalogue description");
        third->setYouVersionBibleId(12);
        auto added = fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 3", u"\\p", u"\\v 16 Added text"}), third.get());
        added->setBookSourceType(BookSourceType::YOUVERSION);

        // Audio only: nothing to read, so no section.
        auto audio = fixture.library->addBookCollection(u"C04");
        audio->setName(u"Audio Bible");
        fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 3", u"\\p", u"\\v 16 Heard"}), audio.get())
            ->setBookType(BookType::AUDIO_ONLY);

        writer = fixture.writer();
    }

    PageFixture fixture;
    std::shared_ptr<BookCollection> first;
    std::shared_ptr<BookCollection> second;
    std::shared_ptr<BookCollection> third;
    std::unique_ptr<DisplayWriter> writer;
};

TEST_F(ComparisonPageTest, OneSectionPerCollectionOneCardPerItem) {
    const String page = writer->getHtmlForCompareVersions(u"C01", u"GEN", 3, {u"16", u"17"});
    ASSERT_TRUE(page.startsWith(u"<html><head><style>")) << page;
    EXPECT_TRUE(page.endsWith(u"</body></html>"));
    EXPECT_TRUE(page.contains(u".passage { white-space: pre-wrap; }</style></head><body>"));
    EXPECT_EQ(countOf(page, u"<section"), 3);
    EXPECT_FALSE(page.contains(u"Audio Bible"));

    const String own = sectionHeaded(page, u"First &lt;Bible&gt;");
    EXPECT_EQ(countOf(own, u"<a class=\"verse-card\""), 2);
    EXPECT_TRUE(own.contains(u"href=\"compare-verse:///C01/GEN/3/16\""));
    EXPECT_TRUE(own.contains(u"href=\"compare-verse:///C01/GEN/3/17\""));
    // Book text is escaped; paragraph breaks stay line breaks for the pre-wrap rule.
    EXPECT_TRUE(own.contains(u"<div class=\"passage\">Sixteen &amp; &lt;b&gt;one&lt;/b&gt;.</div>")) << own;
    EXPECT_TRUE(own.contains(u"<div class=\"passage\">Seventeen\nsecond line</div>")) << own;
    EXPECT_TRUE(own.contains(u"direction:ltr;\">"));

    // The verse is found under its own number in the other versification.
    const String moved = sectionHeaded(page, u"SB2");
    EXPECT_EQ(countOf(moved, u"<a class=\"verse-card\""), 1);
    EXPECT_TRUE(moved.contains(u"href=\"compare-verse:///C02/GEN/4/1\"")) << moved;
    EXPECT_TRUE(moved.contains(u"Moved verse"));
    EXPECT_TRUE(moved.contains(u"direction:rtl;\"><h2>"));

    // A verse the chapter lacks still gets its card, with no passage text.
    const String added = sectionHeaded(page, u"Catalogue description");
    EXPECT_EQ(countOf(added, u"<a class=\"verse-card\""), 2);
    EXPECT_TRUE(added.contains(u"<div class=\"passage\">Added text</div>"));
    EXPECT_TRUE(added.contains(u"<div class=\"passage\"></div>"));
}

// What the page would show decides whether there is anything to compare: one section per
// collection with a readable chapter for the verses, the audio-only one not counted.
TEST_F(ComparisonPageTest, TheVersionsCountedAreTheSectionsOfThePage) {
    fixture.addBook(pagetest::usfm({u"\\id EXO", u"\\c 1", u"\\p", u"\\v 8 Only here"}));
    const std::pair<common::StringList, std::size_t> cases[] = {{{u"16", u"17"}, 3}, {{u"17"}, 3}, {{}, 0}};
    for (const auto& [selected, expected] : cases) {
        EXPECT_EQ(writer->countComparisonVersions(u"C01", u"GEN", 3, selected), expected);
        EXPECT_EQ(countOf(writer->getHtmlForCompareVersions(u"C01", u"GEN", 3, selected), u"<section"),
                  static_cast<int>(expected));
    }
    // A book that no other collection holds: its own version alone.
    EXPECT_EQ(writer->countComparisonVersions(u"C01", u"EXO", 1, {u"8"}), 1u);
    EXPECT_EQ(writer->countComparisonVersions(u"C01", u"EXO", 2, {u"8"}), 0u) << "a chapter it lacks";
}

TEST_F(ComparisonPageTest, EmptyBodyWithoutBookChapterOrSelection) {
    const String empty = writer->getHtmlForCompareVersions(u"C01", u"GEN", 3, {});
    EXPECT_TRUE(empty.endsWith(u"</style></head><body></body></html>"));
    EXPECT_EQ(writer->getHtmlForCompareVersions(u"C01", u"", 3, {u"16"}), empty);
    EXPECT_EQ(writer->getHtmlForCompareVersions(u"C01", u"GEN", 0, {u"16"}), empty);
    // An unknown source collection falls back to the current one.
    const String page = writer->getHtmlForCompareVersions(u"nope", u"GEN", 3, {u"16"});
    EXPECT_TRUE(page.contains(u"compare-verse:///C01/GEN/3/16"));
    EXPECT_EQ(writer->getHtmlForCompareVersions(u"GEN", 3, {u"16"}), page);
}

TEST_F(ComparisonPageTest, SectionHeadings) {
    auto ownBook = first->getBook(u"GEN");
    EXPECT_EQ(writer->getComparisonCollectionName(first, ownBook, u"en"), String(u"First <Bible>"));
    EXPECT_EQ(writer->getComparisonCollectionName(second, second->getBook(u"GEN"), u"en"), String(u"SB2"));
    EXPECT_EQ(writer->getComparisonCollectionName(third, third->getBook(u"GEN"), u"en"),
              String(u"Catalogue description"));
}

TEST(ComparisonUrlTest, PartsAreEncoded) {
    struct {
        const char16_t* text;
        const char16_t* expected;
    } cases[] = {
        {u"1-3, 5", u"1-3%2C%205"}, {u"a+b", u"a%2Bb"},     {u"\u00E9", u"%C3%A9"},
        {u"x/y", u"x%2Fy"},          {u"A.b-*_9", u"A.b-*_9"}, {u"\"><script>", u"%22%3E%3Cscript%3E"},
        {u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayWriter::encodeComparisonUrlPart(c.text), String(c.expected)) << String(c.text);
    }
    auto fixture = PageFixture::make();
    auto odd = fixture.library->addBookCollection(u"my bible/2");
    auto book = fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 a"}), odd.get());
    auto writer = fixture.writer();
    EXPECT_EQ(writer->getComparisonVerseUrl(odd, book, Reference(u"GEN", 1, u"1-3, 5")),
              String(u"compare-verse:///my%20bible%2F2/GEN/1/1-3%2C%205"));
}

} // namespace
} // namespace rizezivor
