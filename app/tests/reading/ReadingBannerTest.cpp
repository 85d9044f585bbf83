// The reading screen's banner on a main queue of the test's own clock: a notice of the reader's
// text is never replaced, what comes meanwhile follows it in order (a routine notice only as the
// newest of its kind), and closing it brings the next at once.

#include "reading/ReadingBanner.h"
#include "platform/core/ManualMainQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using app::ReadingBanner;
using NoticeKind = app::ReadingBanner::Kind;

class ReadingBannerQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setMainQueue(&queue);
        banner.onChange([this] { seen.push_back(banner.text().toUtf8()); });
    }
    void TearDown() override { platform::setMainQueue(nullptr); }

    platform::ManualMainQueue queue;
    ReadingBanner banner;
    /// Every text the banner showed, in order ("" for none).
    std::vector<std::string> seen;
};

TEST_F(ReadingBannerQueueTest, ANoticeOfTheReadersTextIsNotReplacedAndWhatCameMeanwhileFollowsInOrder) {
    banner.show(u"Your changes could not be sent");
    banner.show(u"A note was changed here and on another device", NoticeKind::ReadersText);
    EXPECT_EQ(banner.text(), u"A note was changed here and on another device") << "a routine notice gives way";
    banner.show(u"Your changes were sent at 14:32");
    banner.show(u"The text written here is kept beside it", NoticeKind::ReadersText);
    banner.show(u"Your changes were sent at 14:33");
    EXPECT_EQ(banner.text(), u"A note was changed here and on another device") << "nothing replaces it";
    queue.advance(ReadingBanner::ShownFor - 1ms);
    EXPECT_EQ(banner.text(), u"A note was changed here and on another device") << "its whole time";
    queue.advance(1ms);
    EXPECT_EQ(banner.text(), u"The text written here is kept beside it");
    banner.closed();
    EXPECT_EQ(banner.text(), u"Your changes were sent at 14:33") << "closed: the next at once, the newest routine one";
    queue.advance(ReadingBanner::ShownFor - 1ms);
    EXPECT_EQ(banner.text(), u"Your changes were sent at 14:33") << "with a time of its own";
    queue.advance(1ms);
    EXPECT_TRUE(banner.text().isEmpty());
    EXPECT_EQ(seen, (std::vector<std::string>{"Your changes could not be sent", "A note was changed here and on another device",
                                              "The text written here is kept beside it", "Your changes were sent at 14:33", ""}));

    // Withdrawn, shown or waiting: what it said no longer holds.
    banner.show(u"The link names no passage");
    banner.withdraw(u"The link names no passage");
    EXPECT_TRUE(banner.text().isEmpty());
    banner.show(u"A note was changed", NoticeKind::ReadersText);
    banner.show(u"The link names no passage");
    banner.withdraw(u"The link names no passage");
    EXPECT_FALSE(banner.waiting()) << "withdrawn while it waited";
}

// A notice of the reader's text runs its time only while the banner can be seen (a minimized
// window, another screen over the reading one): hidden, it stays whatever time passes; seen
// again, it stays until it has been seen for its whole time, a slice cut short by hiding counting
// nothing. A routine notice runs its time seen or not.
TEST_F(ReadingBannerQueueTest, ANoticeOfTheReadersTextStaysUntilSeenForItsWholeTime) {
    banner.show(u"A note was changed here and on another device", NoticeKind::ReadersText);
    banner.show(u"Your changes were sent at 14:32");
    queue.advance(ReadingBanner::ShownFor / 2);
    banner.setVisible(false);
    queue.advance(10 * ReadingBanner::ShownFor);
    EXPECT_EQ(banner.text(), u"A note was changed here and on another device") << "not seen: its time does not run";
    banner.setVisible(true);
    queue.advance(ReadingBanner::ShownFor / 2 - 1ms);
    EXPECT_EQ(banner.text(), u"A note was changed here and on another device") << "seen for less than its time";
    queue.advance(ReadingBanner::SeenSlice);
    EXPECT_EQ(banner.text(), u"Your changes were sent at 14:32") << "seen for its whole time";

    // Hidden and seen again within a slice, over and over: no slice is counted.
    banner.show(u"The text written here is kept beside it", NoticeKind::ReadersText);
    for (int round = 0; round < 100; ++round) {
        queue.advance(ReadingBanner::SeenSlice - 1ms);
        banner.setVisible(false);
        banner.setVisible(true);
    }
    EXPECT_EQ(banner.text(), u"The text written here is kept beside it");
    banner.closed();

    banner.setVisible(false);
    banner.show(u"The download failed");
    queue.advance(ReadingBanner::ShownFor);
    EXPECT_TRUE(banner.text().isEmpty()) << "a routine notice runs its time, seen or not";
}

}  // namespace
