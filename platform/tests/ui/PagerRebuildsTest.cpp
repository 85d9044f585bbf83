// When a pager's carousel reports the reader's page changes, decided without a window: the
// rebuilds of its pages settle on the frame clock one after another, and their waits and the
// reader's swipes may run in any order.
#include "platform/ui/PagerRebuilds.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Model moves come faster than the frames that lay them out: the wait of an earlier rebuild,
// still running, ends when the pages it was for are in view, while the newest are not laid out.
TEST(PagerRebuildsTest, OnlyTheNewestRebuildsSettlingLetsPageChangesCountAsTheReaders) {
    PagerRebuilds rebuilds;
    EXPECT_TRUE(rebuilds.readerChange().has_value()) << "nothing rebuilt yet";
    const auto first = rebuilds.begin();
    const auto second = rebuilds.begin();
    EXPECT_FALSE(rebuilds.newest(first)) << "the earlier wait stops";
    rebuilds.settled(first);
    EXPECT_TRUE(rebuilds.settling());
    EXPECT_FALSE(rebuilds.readerChange()) << "the carousel's own scrolls are no swipe";
    rebuilds.settled(second);
    EXPECT_FALSE(rebuilds.settling());
    EXPECT_EQ(rebuilds.readerChange(), second);
    // A late end of an earlier wait changes nothing once a newer rebuild waits.
    const auto third = rebuilds.begin();
    rebuilds.settled(second);
    EXPECT_FALSE(rebuilds.readerChange());
    rebuilds.settled(third);
    EXPECT_EQ(rebuilds.readerChange(), third);
}

// The reader's swipe is made after the carousel has settled, a moment later: a model move in
// between (a key's turn, a jump) shows other pages, and the swipe, made from the page shown
// before, would turn past the page the move showed.
TEST(PagerRebuildsTest, ASwipeTakenBeforeALaterRebuildTurnsNothing) {
    PagerRebuilds rebuilds;
    rebuilds.settled(rebuilds.begin());
    const auto taken = rebuilds.readerChange();
    ASSERT_TRUE(taken);
    EXPECT_TRUE(rebuilds.newest(*taken));
    const auto moved = rebuilds.begin();
    EXPECT_FALSE(rebuilds.newest(*taken));
    rebuilds.settled(moved);
    EXPECT_FALSE(rebuilds.newest(*taken)) << "still void once the move has settled";
}

}  // namespace
}  // namespace platform
