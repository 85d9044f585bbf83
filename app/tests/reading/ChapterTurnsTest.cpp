// Chapter turns pressed faster than the pages load: the first acts, the rest wait added up and
// act together once its page has loaded, then wait for that move's page in turn.
#include "reading/ChapterTurns.h"

#include <gtest/gtest.h>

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

}  // namespace
