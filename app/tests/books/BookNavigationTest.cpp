// Paging through books: page indexes follow the listed pages, whatever the chapter numbers.

#include "BookTestSupport.h"

#include "rizezivor/config/RizezivorFeatureName.h"

using namespace booktest;

namespace {

// Chapter numbers are listed in page order and may have gaps. The introduction is a flag because
// it has no place in the chapter list, though it takes page 0.
struct Layout {
    const char* name;
    bool introduction;
    std::vector<int> chapters;
};

}  // namespace

TEST_F(BookFixture, WalkingForwardAndBackVisitsEveryPageOnceInOrder) {
    const Layout layouts[] = {
        {"introduction, chapters 1 to 3", true, {1, 2, 3}},
        {"chapters 1 to 3", false, {1, 2, 3}},
        {"chapter 4 missing", false, {1, 2, 3, 5}},
        {"introduction, first chapter 2", true, {2, 3}},
        {"numbers skip widely", false, {3, 7, 40}},
        {"one chapter", false, {1}},
    };
    int n = 0;
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // The source text is GEN's in each round; the id passed to loadBook is what differs, from
        // B0X to B5X.
        auto book = loadBook("B" + std::to_string(n++) + "X", sfm("GEN", layout.chapters, layout.introduction));
        std::vector<int> expected = layout.chapters;
        // The introduction is visited as chapter 0 ahead of the others, so chapters 2 and 3 with
        // an introduction give 0, 2, 3.
        if (layout.introduction) expected.insert(expected.begin(), 0);
        EXPECT_EQ(walkForward(*book), expected);

        // Backwards from the last page index lands on every page too, ending at the beginning.
        const int last = static_cast<int>(expected.size()) - 1;
        // Stepping past the end gives index 0, which is also a real page. The boundary flag is
        // what tells the two apart, so a caller must look at it before using the index.
        EXPECT_EQ(book->getNextIndex(last).index, 0);
        EXPECT_TRUE(book->getNextIndex(last).boundary);
        std::vector<int> back;
        int index = last;
        // The walk ends at the boundary. The limit of 50 is far above the four pages of the
        // longest layout and keeps a boundary that never comes from hanging the test.
        for (int step = 0; step < 50; ++step) {
            auto move = book->getPreviousIndex(index);
            if (move.boundary) {
                // At page 0 the move still reports index -1, which is no page, so this value is
                // not added to the walk.
                EXPECT_EQ(move.index, index - 1);
                break;
            }
            EXPECT_EQ(move.index, index - 1) << "neighbouring pages have neighbouring indexes";
            index = move.index;
            back.push_back(index);
        }
        // The starting page is not recorded, so four pages (last = 3) give the steps 2, 1, 0:
        // three entries.
        EXPECT_EQ(static_cast<int>(back.size()), last);
        // Every page index round-trips through its chapter.
        for (int i = 0; i <= last; ++i) {
            // getChapters leaves the introduction out, so with one present page i holds the
            // chapter at position i - 1. With chapters 2 and 3 and an introduction, page 1 is
            // chapter 2, at position 0.
            auto chapter = i == 0 && layout.introduction ? book->getIntroduction()
                                                         : book->getChapters()[static_cast<std::size_t>(
                                                               layout.introduction ? i - 1 : i)];
            EXPECT_EQ(book->getPageIndex(chapter), std::optional<int>(i));
        }
    }
}

TEST_F(BookFixture, BoundariesOfABookWithAndWithoutIntroduction) {
    auto withIntro = loadBook("EXO", sfm("EXO", {1, 2, 3}, true));
    auto intro = withIntro->getIntroduction();
    // Stops here if there is no introduction: the calls below would otherwise be comparing null
    // with null.
    ASSERT_NE(intro, nullptr);
    auto chapter1 = withIntro->getChapter(1);
    EXPECT_EQ(withIntro->getNextChapter_chapter(intro), chapter1);
    EXPECT_EQ(withIntro->getPreviousChapter_chapter(chapter1), intro);
    EXPECT_EQ(withIntro->getPreviousChapter_chapter(intro), nullptr);
    EXPECT_EQ(withIntro->getNextChapter_chapter(nullptr), nullptr);
    // The introduction and three chapters fill pages 0 to 3, so 3 is the last page.
    EXPECT_EQ(withIntro->getNextIndex(3).index, 0);
    EXPECT_TRUE(withIntro->getNextIndex(3).boundary);
    EXPECT_EQ(withIntro->getPreviousIndex(0).index, -1);
    EXPECT_TRUE(withIntro->getPreviousIndex(0).boundary);
    EXPECT_EQ(withIntro->getPreviousIndex(1).index, 0);
    EXPECT_FALSE(withIntro->getPreviousIndex(1).boundary);
    EXPECT_EQ(withIntro->getNextChapter_index(99), nullptr) << "an index past the pages has no neighbours";
    EXPECT_EQ(withIntro->getPreviousChapter_index(-1), nullptr);

    auto plain = loadBook("LEV", sfm("LEV", {1, 2, 3}));
    EXPECT_EQ(plain->getPreviousChapter_chapter(plain->getChapter(1)), nullptr);
    // The argument is a page index, not a chapter number. Without an introduction the two differ
    // by one.
    EXPECT_EQ(plain->getNextChapter_index(0), plain->getChapter(2)) << "page 0 is chapter 1";
    EXPECT_EQ(plain->getNextIndex(0).index, 1);
    EXPECT_FALSE(plain->getNextIndex(0).boundary);
    EXPECT_TRUE(plain->getNextIndex(2).boundary);
}

// Hiding changes the page list and not the book: the empty chapter can still be fetched by number,
// but it has no page index and no neighbours.
TEST_F(BookFixture, HiddenEmptyChaptersAreSkippedAndHaveNoNeighbours) {
    setAppFeature(rizezivor::RizezivorFeatureName::HIDE_EMPTY_CHAPTERS, u"true");
    auto book = loadBook("NUM", sfm("NUM", {1, 2, 3}, false, {2}));
    auto chapters = book->getChapters();
    ASSERT_EQ(chapters.size(), 2u) << "chapter 2 is empty and hidden";
    auto one = book->getChapter(1);
    auto three = book->getChapter(3);
    EXPECT_EQ(book->getNextChapter_chapter(one), three);
    EXPECT_EQ(book->getNextIndex(0).index, 1) << "chapter 3 is the second page";
    // With chapter 2 hidden the pages are 0 for chapter 1 and 1 for chapter 3, so an index worked
    // out from the chapter number would be wrong.
    EXPECT_EQ(book->getNextChapter_index(1), nullptr) << "the page of chapter 3 is the last";
    EXPECT_EQ(walkForward(*book), (std::vector<int>{1, 3}));

    // Lookup by number goes past the hiding, so a caller can hold a chapter that is not among the
    // listed ones.
    auto hidden = book->getChapter(2);
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(book->getNextChapter_chapter(hidden), nullptr);
    EXPECT_EQ(book->getPreviousChapter_chapter(hidden), nullptr);
    EXPECT_EQ(book->getPageIndex(hidden), std::nullopt);

    // The canGet methods start from the last chapter set on the book. From 1 the hidden chapter is
    // stepped over and 3 is found; from 3 nothing follows.
    book->setLastChapter(1);
    EXPECT_TRUE(book->canGetNextChapter());
    book->setLastChapter(3);
    EXPECT_FALSE(book->canGetNextChapter());
    EXPECT_TRUE(book->canGetPreviousChapter());

    // The book is not loaded again, so the feature has to be read when the chapters are asked for
    // and not fixed at loading.
    setAppFeature(rizezivor::RizezivorFeatureName::HIDE_EMPTY_CHAPTERS, u"false");
    EXPECT_EQ(book->getChapters().size(), 3u) << "with the feature off every chapter is listed";
}

TEST_F(BookFixture, CanGetNeighbouringChapterFollowsTheListedChapters) {
    struct Case {
        const char* name;
        bool introduction;
        std::vector<int> chapters;
        // Handed to setLastChapter; 0 selects the introduction.
        int current;
        bool previous;
        bool next;
    };
    // A neighbour is the next listed chapter, not the number plus or minus one: from 2 in the book
    // 1, 2, 5 there is a next chapter although 3 does not exist. An introduction counts as the
    // chapter before 1.
    const Case cases[] = {
        {"chapter 1 with an introduction", true, {1, 2, 3}, 1, true, true},
        {"chapter 1 without an introduction", false, {1, 2, 3}, 1, false, true},
        {"the last chapter", false, {1, 2, 3}, 3, true, false},
        {"the introduction", true, {1, 2}, 0, false, true},
        {"chapter 5 after a gap", false, {1, 2, 5}, 2, true, true},
        {"last of a gapped book", false, {1, 2, 5}, 5, true, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto book = loadBook("C" + std::to_string(n++) + "X", sfm("GEN", c.chapters, c.introduction));
        book->setLastChapter(c.current);
        EXPECT_EQ(book->canGetPreviousChapter(), c.previous);
        EXPECT_EQ(book->canGetNextChapter(), c.next);
    }
}
