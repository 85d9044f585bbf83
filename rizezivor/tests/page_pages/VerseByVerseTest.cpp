/*
 * Checks the block that shows a verse of other collections beneath the same verse of the main
 * text. A test fills the books with load(), chooses the panes with show(), which also looks up the
 * matching books and chapters, and then gets the block for one verse at a time from
 * blockForVerse(). The place reached in the other chapter is kept between these calls, so verses
 * have to be asked for in reading order. The last test looks at the verse mapping alone.
 */
#include "rizezivor/tests/page_pages/PagesTestSupport.h"

#include "rizezivor/library/BookChapter.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/parser/codexa/versification/VersificationBook.h"
#include "rizezivor/config/LayoutMode.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

using common::String;

const String kBlockStart = u"<div class=\"verse-by-verse-block\">";
// The number at the end is the column's place among the panes after the first, counted from 1.
const String kColumnStart = u"<div class=\"verse-by-verse-verse verse-by-verse-1\">";

/// A main text in "C01" and a second text in "C02", shown verse by verse.
class VerseByVerseTest : public ::testing::Test {
protected:
    // The second collection and the writer are both made from the fixture's library, so the
    // fixture must be declared before them.
    PageFixture fixture = PageFixture::make();
    std::shared_ptr<BookCollection> other = fixture.library->addBookCollection(u"C02");
    std::unique_ptr<PagesWriter> writer = pagesWriter(fixture);
    std::shared_ptr<Book> mainBook;
    std::shared_ptr<Book> otherBook;
    Links links;

    // The writer already exists when this runs, so it has to take the layout from the config while
    // it works. The test that switches to TWO_PANE relies on this too.
    void SetUp() override { fixture.library->getConfig().setLayoutMode(LayoutMode::VERSE_BY_VERSE); }

    // Must come before show(), which uses mainBook without checking it.
    void load(const std::u16string& mainText, const std::u16string& otherText) {
        mainBook = fixture.addBook(usfmText(mainText));
        otherBook = fixture.addBook(usfmText(otherText), other.get());
    }

    /// Shows the given collections in the panes and prepares the writer for chapter 1 of the
    /// main book.
    void show(std::initializer_list<std::shared_ptr<BookCollection>> panes) {
        auto& current = fixture.library->getCurrentBookCollections();
        // The list belongs to the library and lasts between calls, so without this a second show()
        // in one test would add its panes to the earlier ones.
        current.clear();
        for (const auto& pane : panes) current.add(pane);
        // Set before the matching, because the collection being written gets an empty slot there
        // instead of a match.
        writer->mCurrentBookCollection = fixture.collection;
        writer->updateMatchingBooksAndChapters(mainBook, mainBook->getChapter(1));
    }

    /// The block written when the main text's verse ends.
    String blockForVerse(const String& verse) {
        // The info is made anew for each verse and carries no place in the other chapter.
        DisplayWriterInfo info(fixture.collection, mainBook, mainBook->getChapter(1));
        info.setCurrentVerseNumber(verse);
        String sb(u"");
        writer->writeVerseByVerseContentForVerse(sb, links, info);
        return sb;
    }
};

TEST_F(VerseByVerseTest, EachVerseShowsTheSameVerseOfTheOtherTextInOrder) {
    // The other text starts a new paragraph after verse 2. The block for verse 2 must end there
    // and not run on into verse 3.
    load(u"\\id GEN\n\\c 1\n\\p\n\\v 1 Main one.\n\\v 2 Main two.",
         u"\\id GEN\n\\c 1\n\\p\n\\v 1 Other one.\n\\v 2 Other two.\n\\p\n\\v 3 Other three.");
    show({fixture.collection, other});

    String first = blockForVerse(u"1");
    EXPECT_TRUE(first.startsWith((common::BaseWriter::NEWLINE + kBlockStart).view())) << utf8(first);
    EXPECT_NE(first.indexOf(kColumnStart.view()), -1);
    EXPECT_NE(first.indexOf(u"Other one."), -1);
    EXPECT_EQ(first.indexOf(u"Other two."), -1);
    // One tag closes the column and the other closes the block.
    EXPECT_TRUE(first.endsWith(u"</div></div>")) << utf8(first);

    String second = blockForVerse(u"2");
    EXPECT_NE(second.indexOf(u"Other two."), -1) << utf8(second);
    EXPECT_EQ(second.indexOf(u"Other one."), -1);
    EXPECT_EQ(second.indexOf(u"Other three."), -1);
}

TEST_F(VerseByVerseTest, NoBlockOutsideTheVerseByVerseLayoutOrWithOnePane) {
    load(u"\\id GEN\n\\c 1\n\\p\n\\v 1 Main one.", u"\\id GEN\n\\c 1\n\\p\n\\v 1 Other one.");
    show({fixture.collection});
    // With one pane there is nothing to put beneath the verse, so not even an empty block is
    // written.
    EXPECT_TRUE(blockForVerse(u"1").isEmpty());

    fixture.library->getConfig().setLayoutMode(LayoutMode::TWO_PANE);
    // Both panes are shown now, so only the layout can be what keeps the block away.
    show({fixture.collection, other});
    EXPECT_TRUE(blockForVerse(u"1").isEmpty());
}

TEST_F(VerseByVerseTest, TheCollectionBeingWrittenGetsAnEmptySlotButTheBlockStays) {
    load(u"\\id GEN\n\\c 1\n\\p\n\\v 1 Main one.", u"\\id GEN\n\\c 1\n\\p\n\\v 1 Other one.");
    // The first pane gets no slot, so the single slot belongs to the second pane. That is the
    // collection being written, and its slot is null.
    show({other, fixture.collection});
    ASSERT_EQ(writer->mMatchingBooksAndChapters.size(), 1u);
    EXPECT_EQ(writer->mMatchingBooksAndChapters[0], nullptr);
    EXPECT_EQ(blockForVerse(u"1"), common::BaseWriter::NEWLINE + kBlockStart + u"</div>");
}

TEST_F(VerseByVerseTest, EmptySlotKeepsThePositionOfTheCollectionsAfterIt) {
    auto third = fixture.library->addBookCollection(u"C03");
    // The second collection has only EXO and so no match for GEN. Its slot stays empty, and the
    // third collection keeps column 2 instead of moving up to 1.
    load(u"\\id GEN\n\\c 1\n\\p\n\\v 1 Main one.", u"\\id EXO\n\\c 1\n\\p\n\\v 1 Exodus one.");
    fixture.addBook(usfmText(u"\\id GEN\n\\c 1\n\\p\n\\v 1 Third one."), third.get());
    show({fixture.collection, other, third});
    String block = blockForVerse(u"1");
    EXPECT_EQ(block.indexOf(u"verse-by-verse-1\""), -1) << utf8(block);
    EXPECT_NE(block.indexOf(u"<div class=\"verse-by-verse-verse verse-by-verse-2\">"), -1) << utf8(block);
    EXPECT_NE(block.indexOf(u"Third one."), -1);
}

TEST_F(VerseByVerseTest, BridgeOfTheOtherTextStandsUnderTheFirstVerseItCovers) {
    load(u"\\id GEN\n\\c 1\n\\p\n\\v 4 Four.\n\\v 5 Five.\n\\v 6 Six.\n\\v 7 Seven.",
         u"\\id GEN\n\\c 1\n\\p\n\\v 3 Other three.\n\\v 4-6 Other bridge.\n\\v 7 Other seven.");
    show({fixture.collection, other});
    // The other text begins at verse 3, which the main text lacks, so the first call has to step
    // over it. The bridge 4-6 is then written under verse 4, and verses 5 and 6 get an empty
    // column instead of a repeat.
    EXPECT_NE(blockForVerse(u"4").indexOf(u"Other bridge."), -1);
    const String emptyColumn = kColumnStart + u"</div>";
    EXPECT_NE(blockForVerse(u"5").indexOf(emptyColumn.view()), -1);
    EXPECT_NE(blockForVerse(u"6").indexOf(emptyColumn.view()), -1);
    EXPECT_NE(blockForVerse(u"7").indexOf(u"Other seven."), -1);
}

TEST_F(VerseByVerseTest, VersesMappedBackwardsAreNotFoundAgain) {
    // Known limitation: the cursor in the other chapter only moves forward, so once verse 1
    // of the main text has shown verse 2 of the other, the other's verse 1 cannot follow.
    load(u"\\id GEN\n\\c 1\n\\p\n\\v 1 Main one.\n\\v 2 Main two.",
         u"\\id GEN\n\\c 1\n\\p\n\\v 1 Other one.\n\\v 2 Other two.\n\\v 3 Other three.");
    mainBook->getVersification().addMapping(u"GEN 1:1", u"GEN 1:2");
    mainBook->getVersification().addMapping(u"GEN 1:2", u"GEN 1:1");
    show({fixture.collection, other});
    EXPECT_NE(blockForVerse(u"1").indexOf(u"Other two."), -1);
    String second = blockForVerse(u"2");
    EXPECT_EQ(second.indexOf(u"Other one."), -1) << utf8(second);
    EXPECT_NE(second.indexOf((kColumnStart + u"</div>").view()), -1) << utf8(second);
}

TEST_F(VerseByVerseTest, SuperscriptionMappedFromVersesOneAndTwoIsWrittenUnderVerseTwo) {
    load(u"\\id PSA\n\\c 1\n\\p\n\\v 1 Main one.\n\\v 2 Main two.",
         u"\\id PSA\n\\c 1\n\\d A psalm of David.\n\\v 1 Other one.");
    // Both main verses point to verse 0, which stands for the "\d" line before verse 1. Written at
    // once, the line would appear under verse 1; it is held back until verse 2, the last verse
    // mapped to it.
    mainBook->getVersification().addMapping(u"PSA 1:1", u"PSA 1:0");
    mainBook->getVersification().addMapping(u"PSA 1:2", u"PSA 1:0");
    show({fixture.collection, other});
    // While the line is held back the block has no column at all, unlike the empty column under a
    // verse that a bridge already covers.
    EXPECT_EQ(blockForVerse(u"1"), common::BaseWriter::NEWLINE + kBlockStart + u"</div>");
    String second = blockForVerse(u"2");
    EXPECT_NE(second.indexOf(u"A psalm of David."), -1) << utf8(second);
    EXPECT_EQ(second.indexOf(u"Other one."), -1) << utf8(second);
}

TEST_F(VerseByVerseTest, MatchingReferenceGoesThroughTheOriginalVersification) {
    load(u"\\id GEN\n\\c 1\n\\p\n\\v 1 Main one.", u"\\id GEN\n\\c 1\n\\p\n\\v 1 Other one.");
    BookChapter target(other, otherBook, otherBook->getChapter(1));
    // With no mapping in either book the result is no value, not a reference with the same verse
    // number.
    EXPECT_FALSE(writer->getMatchingReference(mainBook, mainBook->getChapter(1), target, u"1").has_value());

    mainBook->getVersification().addMapping(u"GEN 1:1", u"GEN 1:3");
    // Both books map to a common numbering. Verse 1 of the main book is 1:3 there, and so is verse
    // 5 of the other book, so verse 1 matches verse 5. The first mapping is followed forwards and
    // this one backwards.
    otherBook->getVersification().addMapping(u"GEN 1:5", u"GEN 1:3");
    auto reference = writer->getMatchingReference(mainBook, mainBook->getChapter(1), target, u"1");
    ASSERT_TRUE(reference.has_value());
    EXPECT_EQ(reference->getChapterNumber(), 1);
    EXPECT_EQ(reference->getFromVerse(), 5);
}

} // namespace
} // namespace rizezivor::pagetest
