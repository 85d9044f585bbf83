// Chapter turns pressed faster than the pages load: the first acts, the rest wait added up and
// act together once its page has loaded, then wait for that move's page in turn.
#include "reading/ChapterTurns.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using app::ChapterTurns;

TEST(ChapterTurnsTest, TurnsPressedWhileAPageLoadsAddUpAndActTogetherOnceItHasLoaded) {
    ChapterTurns turns;
    EXPECT_FALSE(turns.loading());
    EXPECT_EQ(turns.pageLoaded(), 0) << "a page loaded with no turn waiting moves nothing";
    ASSERT_TRUE(turns.press(true)) << "the first turn acts at once";
    const auto first = turns.awaited();
    EXPECT_TRUE(turns.loading());
    for (int press = 0; press < 49; ++press) EXPECT_FALSE(turns.press(true));
    EXPECT_EQ(turns.pageLoaded(), 49);
    EXPECT_TRUE(turns.loading()) << "the move of 49 has its page to wait for";
    EXPECT_NE(turns.awaited(), first);
    EXPECT_FALSE(turns.press(false));
    EXPECT_FALSE(turns.press(false));
    EXPECT_FALSE(turns.press(true));
    EXPECT_EQ(turns.pageLoaded(), -1) << "forward and back are added up";
    EXPECT_EQ(turns.pageLoaded(), 0);
    EXPECT_FALSE(turns.loading());

    // Back and forth while a page loads: nothing is left to move.
    ASSERT_TRUE(turns.press(false));
    EXPECT_FALSE(turns.press(true));
    EXPECT_FALSE(turns.press(false));
    EXPECT_EQ(turns.pageLoaded(), 0);
    EXPECT_FALSE(turns.loading());
    EXPECT_TRUE(turns.press(true)) << "the next turn acts at once again";

    // A turn at an end of the collection loads nothing: the next one acts at once.
    turns.nothingLoads();
    EXPECT_FALSE(turns.loading());
    EXPECT_TRUE(turns.press(true));
}

// Page Up at a chapter's top turns back to the previous chapter's end; the other turns land
// at a chapter's top. The last turn pressed decides where the page that ends them lands, and a
// page loaded for no turn lands nowhere in particular.
TEST(ChapterTurnsTest, TheLastTurnPressedDecidesWhetherThePageLandsAtItsEnd) {
    struct Case {
        const char* name;
        std::vector<std::pair<bool, bool>> presses;  // next, to the end
        bool atEnd;
    };
    const std::vector<Case> cases{
        {"Page Up at the top", {{false, true}}, true},
        {"Left", {{false, false}}, false},
        {"Page Down at the bottom", {{true, false}}, false},
        {"Left, then Page Up while the page loads", {{false, false}, {false, true}}, true},
        {"Page Up, then Left while the page loads", {{false, true}, {false, false}}, false},
        {"Page Up, then Right and Left while the page loads", {{false, true}, {true, false}, {false, false}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChapterTurns turns;
        for (const auto& [next, toEnd] : c.presses) turns.press(next, toEnd);
        // The first page, then the page of the turns that waited, if any.
        while (turns.pageLoaded() != 0) EXPECT_FALSE(turns.landsAtEnd()) << "a page on the way";
        EXPECT_EQ(turns.landsAtEnd(), c.atEnd);
        EXPECT_EQ(turns.pageLoaded(), 0);
        EXPECT_FALSE(turns.landsAtEnd()) << "a page loaded for no turn";
    }
    ChapterTurns turns;
    ASSERT_TRUE(turns.press(false, true));
    turns.nothingLoads();
    EXPECT_EQ(turns.pageLoaded(), 0);
    EXPECT_FALSE(turns.landsAtEnd()) << "a Page Up at the collection's start moved nothing";
}

}  // namespace
