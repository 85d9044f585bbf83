// Verse and section-heading positions of a book: the measuring state, the filing of posted
// positions and the scroll position worked out from them.

#include "BookTestSupport.h"
#include "../ApplicationCommon/LogCapture.h"

#include "rizezivor/misc/ElementPositions.h"
#include "rizezivor/misc/ScrollPosition.h"
#include "books/BookPageScripts.h"

#include <gmock/gmock.h>

#include <limits>

using namespace booktest;
using ::testing::HasSubstr;

namespace {

// Copies the list in its filing order with repeats kept, so a comparison also catches a wrong
// order or a lost duplicate.
std::vector<std::pair<std::string, int>> entries(const rizezivor::ElementPositions& list) {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : list) out.emplace_back(e->getId().toUtf8(), e->getPos());
    return out;
}

using Entries = std::vector<std::pair<std::string, int>>;

class VersePositionsTest : public BookFixture {
protected:
    void SetUp() override {
        BookFixture::SetUp();
        book = loadBook("GEN", sfm("GEN", {1, 2}));
        book->setCurrentChapterNumber(1);
    }
    /// A finished measurement with the positions filed in order.
    void measure(const Entries& positions) {
        // A non-empty script means that the measurement has started; a refused start gives an
        // empty one. A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
        for (const auto& [id, pos] : positions) book->addVersePosition_id_yTop(String::fromUtf8(id), pos);
        // Ends the measurement and takes its time-out off the queue, so a test can start another
        // one at once.
        book->finishedUpdatingVersePositions();
    }
    std::shared_ptr<app::Book> book;
};

TEST_F(VersePositionsTest, StartingAMeasurementHandsOutTheScriptOnceUntilItEnds) {
    apptest::LogCapture log;
    EXPECT_EQ(book->getVersePositions(), nullptr) << "none before the first measurement";

    const String script = book->updateVersePositions_isPageLoaded(true);
    EXPECT_EQ(script, app::BookPageScripts::versePositions());
    EXPECT_TRUE(book->mUpdatingVersePositions);
    // The empty list is in place as soon as the script is handed out, so positions can be filed
    // from the first message on.
    ASSERT_NE(book->getVersePositions(), nullptr);
    EXPECT_TRUE(book->getVersePositions()->isEmpty());
    EXPECT_EQ(log.count("Updating verse positions."), 1);

    book->addVersePosition_id_yTop(u"1", 10);
    const auto list = book->getVersePositions();
    // The script is withheld while a measurement runs; a second start would otherwise replace the
    // list that is being filled.
    EXPECT_TRUE(book->updateVersePositions_isPageLoaded(true).isEmpty());
    EXPECT_EQ(log.count("Already updating verse positions or page not loaded. true true"), 1);
    EXPECT_EQ(book->getVersePositions(), list) << "a refused start keeps the list";
    EXPECT_EQ(list->size(), 1);

    // Set by hand to see that finishing clears this flag together with the updating one.
    book->mNeedToUpdateVersePositions = true;
    book->finishedUpdatingVersePositions();
    EXPECT_FALSE(book->mUpdatingVersePositions);
    EXPECT_FALSE(book->mNeedToUpdateVersePositions);
    EXPECT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty()) << "a new measurement may start";
    EXPECT_NE(book->getVersePositions(), list) << "with a new list";
}

TEST_F(VersePositionsTest, PageNotLoadedStartsNothing) {
    apptest::LogCapture log;
    // Leaves a finished list behind, which the refused start below must neither empty nor replace.
    measure({{"1", 5}});
    const auto list = book->getVersePositions();
    EXPECT_TRUE(book->updateVersePositions_isPageLoaded(false).isEmpty());
    EXPECT_FALSE(book->mUpdatingVersePositions);
    EXPECT_EQ(book->getVersePositions(), list);
    EXPECT_EQ(list->size(), 1);
    EXPECT_EQ(log.count("Already updating verse positions or page not loaded. false false"), 1);
    EXPECT_EQ(queue.pendingCount(), 0u) << "no time-out without a measurement";
}

// The updating flag can never stay set: the page may never report its end.
TEST_F(VersePositionsTest, AMeasurementWithoutItsEndMessageEndsAfterTheTimeout) {
    apptest::LogCapture log;
    // Raised here so that the time-out can be seen to clear it, just as a reported end does.
    book->mNeedToUpdateVersePositions = true;
    ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
    book->addVersePosition_id_yTop(u"1", 10);
    // Stops one millisecond short of the time-out, so the next advance pins down the moment at
    // which it fires.
    queue.advance(app::Book::kVersePositionsTimeout - std::chrono::milliseconds(1));
    EXPECT_TRUE(book->mUpdatingVersePositions);
    EXPECT_EQ(book->getCurrentScrollPosition_yPosition(50), nullptr) << "no scroll position while measuring";

    queue.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(book->mUpdatingVersePositions);
    EXPECT_FALSE(book->mNeedToUpdateVersePositions);
    EXPECT_EQ(book->getVersePositions()->size(), 1) << "positions posted so far stay";
    EXPECT_NE(book->getCurrentScrollPosition_yPosition(50), nullptr);
    EXPECT_GE(log.count("no end reported"), 1);
}

TEST_F(VersePositionsTest, ALateTimeoutLeavesANewerMeasurementAlone) {
    constexpr auto timeout = app::Book::kVersePositionsTimeout;
    ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
    // With a time-out T, the first measurement is due at T and the second, started at 0.6 T, at
    // 1.6 T. The next advance reaches 1.2 T, past the first due time but not the second.
    queue.advance(timeout * 6 / 10);
    book->finishedUpdatingVersePositions();
    ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
    queue.advance(timeout * 6 / 10);
    EXPECT_TRUE(book->mUpdatingVersePositions) << "the first measurement's time-out must not end the second";
    // Six and four tenths add up to the whole time-out only if both divisions come out even, so
    // its tick count must stay a multiple of five.
    queue.advance(timeout * 4 / 10);
    EXPECT_FALSE(book->mUpdatingVersePositions);
}

TEST_F(VersePositionsTest, FinishingOrANewPageCancelsTheTimeout) {
    ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
    book->finishedUpdatingVersePositions();
    EXPECT_EQ(queue.pendingCount(), 0u);

    ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
    // The measurement is still running here: changing the chapter has to end it without any report
    // from the page.
    book->setCurrentChapterNumber(2);
    EXPECT_FALSE(book->mUpdatingVersePositions) << "a new page load clears the flag";
    EXPECT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
}

TEST_F(VersePositionsTest, ATimeoutAfterTheBookIsGoneDoesNothing) {
    ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
    // Drops the fixture's reference while the time-out is still queued, so the callback runs
    // without its book.
    book.reset();
    EXPECT_NO_FATAL_FAILURE(queue.advance(app::Book::kVersePositionsTimeout * 2));
}

TEST_F(VersePositionsTest, EachVerseIsFiledOnceAtItsFirstElementOtherIdsAlways) {
    measure({{"c1", 0},
             {"1", 10},
             {"1a", 20},
             {"2b", 30},
             {"2", 40},
             {"s1", 45},
             {"s1", 46},
             {"10-12", 50},
             {"10", 60},
             {"x", 70}});
    // Ids that begin with a verse number are cut to that number: "2b" is filed as 2 at 30 and the
    // later "2" is dropped, while "10-12" becomes 10 at 50. Other ids such as "s1" are kept as
    // often as they come.
    EXPECT_EQ(entries(*book->getVersePositions()),
              (Entries{{"c1", 0}, {"1", 10}, {"2", 30}, {"s1", 45}, {"s1", 46}, {"10", 50}, {"x", 70}}));
}

// The "already listed" check must see entries put in by others too, whatever their case.
TEST_F(VersePositionsTest, TheListedCheckFollowsChangesMadeBehindTheBook) {
    measure({{"1", 10}});
    // Goes straight to the list, past the book's own method. "2a" must still count as verse 2
    // already listed and be dropped, so the check cannot rest on what the book itself has filed.
    book->getVersePositions()->add(u"2", 20);
    book->addVersePosition_id_yTop(u"2a", 25);
    book->addVersePosition_id_yTop(u"3", 30);
    EXPECT_EQ(entries(*book->getVersePositions()), (Entries{{"1", 10}, {"2", 20}, {"3", 30}}));

    book->getVersePositions()->clear();
    book->addVersePosition_id_yTop(u"1", 11);
    EXPECT_EQ(entries(*book->getVersePositions()), (Entries{{"1", 11}})) << "a cleared list is indexed again";
}

TEST_F(VersePositionsTest, PositionsWithoutAListAreIgnoredAndTheListIsCapped) {
    book->addVersePosition_id_yTop(u"1", 10);
    book->addSectionHeadingPosition_id_yTop(u"s1", 10);
    EXPECT_EQ(book->getVersePositions(), nullptr);
    EXPECT_EQ(book->getSectionHeadingPositions(), nullptr);

    apptest::LogCapture log;
    ASSERT_FALSE(book->updateVersePositions_isPageLoaded(true).isEmpty());
    // The id "p" is no verse number, so repeats are filed and the list can fill up; a repeated
    // verse would be dropped as listed. The last five are refused, each with its own log line.
    for (int i = 0; i < app::Book::kMaxElementPositions + 5; ++i) book->addVersePosition_id_yTop(u"p", i);
    EXPECT_EQ(book->getVersePositions()->size(), app::Book::kMaxElementPositions);
    EXPECT_EQ(log.count("list full"), 5);
}

TEST_F(VersePositionsTest, SectionHeadingsAreFiledAsTheyComeInANewListEachTime) {
    EXPECT_EQ(book->updateSectionHeadingPositions(), app::BookPageScripts::sectionHeadingPositions());
    EXPECT_FALSE(book->mUpdatingVersePositions) << "headings do not touch the verse measurement";
    EXPECT_EQ(queue.pendingCount(), 0u);
    book->addSectionHeadingPosition_id_yTop(u"s1", 5);
    book->addSectionHeadingPosition_id_yTop(u"s1", 6);
    book->addSectionHeadingPosition_id_yTop(u"s2", 90);
    EXPECT_EQ(entries(*book->getSectionHeadingPositions()), (Entries{{"s1", 5}, {"s1", 6}, {"s2", 90}}));
    // Holding the old list keeps its memory in use, so a new list cannot get the same address and
    // the comparison below means something.
    const auto first = book->getSectionHeadingPositions();
    book->updateSectionHeadingPositions();
    EXPECT_NE(book->getSectionHeadingPositions(), first);
    EXPECT_TRUE(book->getSectionHeadingPositions()->isEmpty());
}

TEST_F(VersePositionsTest, ScrollPositionNeedsAFinishedMeasurement) {
    EXPECT_EQ(book->getCurrentScrollPosition_yPosition(100), nullptr) << "no list yet";
    measure({{"1", 0}, {"2", 100}});
    // Offset 0 counts as the top and names no element, although verse 1 lies exactly there.
    auto top = book->getCurrentScrollPosition_yPosition(0);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->isAtTop());
    EXPECT_TRUE(top->getFirstVisiblElementId().isNull());
    EXPECT_TRUE(top->getPrevElementId().isNull());
    // A negative offset, as when a page is pulled down past its start, is treated as the top too.
    EXPECT_TRUE(book->getCurrentScrollPosition_yPosition(-40)->isAtTop());
}

struct ScrollCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* name;
    Entries positions;
    std::int32_t offset;
    const char* first;  // nullptr: no first visible element
    const char* previous;
    std::int32_t percent;
};

class ScrollPositionTable : public VersePositionsTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ScrollPositionTable, FirstVisibleVersePreviousElementAndPercent) {
    const ScrollCase& c = GetParam();
    measure(c.positions);
    auto position = book->getCurrentScrollPosition_yPosition(c.offset);
    ASSERT_NE(position, nullptr);
    // Holds for the whole table because every offset in it is above 0; a case at 0 or below would
    // fail here.
    EXPECT_FALSE(position->isAtTop());
    if (c.first) {
        EXPECT_EQ(position->getFirstVisiblElementId().toUtf8(), c.first);
    } else {
        EXPECT_TRUE(position->getFirstVisiblElementId().isNull());
    }
    if (c.previous) {
        EXPECT_EQ(position->getPrevElementId().toUtf8(), c.previous);
    } else {
        EXPECT_TRUE(position->getPrevElementId().isNull());
    }
    // The distance from the offset to the first visible verse, as a percentage of the gap between
    // the previous element and that verse. For "middle" that is (200 - 150) / (200 - 100), so 50.
    // Without a previous element it is 0.
    EXPECT_EQ(position->getPrevShowingPercent(), c.percent);
}

// The verses lie 100 apart, so a percentage in these cases equals a distance in pixels.
const Entries kThree{{"1", 0}, {"2", 100}, {"3", 200}};
constexpr std::int32_t kMaxOffset = std::numeric_limits<std::int32_t>::max();

// A verse counts as visible if it lies less than ten pixels above the offset: at 109, verse 2 at
// 100 still counts and gives -9, but at 110 it does not. The list is walked in its own order, so
// at 200 verse 2 at 300 is taken before verse 3 at 150, and its 100 of 300 gives 33. Two elements
// at one place would divide by zero and give 0. The last two cases need arithmetic wider than 32
// bits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollPositionTable,
    ::testing::Values(
        ScrollCase{"middle", kThree, 150, "3", "2", 50},
        ScrollCase{"withinTenPixels", kThree, 95, "2", "1", 5},
        ScrollCase{"exactlyTenAboveDoesNotCount", kThree, 110, "3", "2", 90},
        ScrollCase{"nineAboveCountsNegativePercent", kThree, 109, "2", "1", -9},
        ScrollCase{"firstOfListHasNoPrevious", kThree, 1, "1", nullptr, 0},
        ScrollCase{"belowTheLastVerse", kThree, 500, nullptr, nullptr, 0},
        ScrollCase{"headingIsPreviousNeverFirst", {{"1", 0}, {"c1", 120}, {"2", 140}}, 100, "2", "c1", 200},
        ScrollCase{"headingAboveIsPrevious", {{"1", 0}, {"s1", 50}, {"2", 100}}, 60, "2", "s1", 80},
        ScrollCase{"samePlaceGivesZero", {{"1", 0}, {"s1", 100}, {"2", 100}}, 60, "2", "s1", 0},
        ScrollCase{"onlyHeadings", {{"s1", 10}, {"s2", 300}}, 50, nullptr, nullptr, 0},
        ScrollCase{"outOfOrderIsWalked", {{"1", 0}, {"2", 300}, {"3", 150}, {"4", 400}}, 200, "2", "1", 33},
        ScrollCase{"hugeGapDoesNotOverflow", {{"1", -kMaxOffset}, {"2", kMaxOffset}}, kMaxOffset - 5, "2", "1", 0},
        ScrollCase{"percentClampedTo32Bits", {{"s1", kMaxOffset - 1}, {"2", kMaxOffset}}, 1, "2", "s1", kMaxOffset}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
