// The reading screen's banner on a main queue of the test's own clock: a notice of the reader's
// text is never replaced, what comes meanwhile follows it in order (a routine notice only as the
// newest of its kind), closing it brings the next at once, and the screen takes the kind from
// the notification that posts a notice.

#include "../support/NavigationFixture.h"

#include "contents/Contents.h"
#include "context/Constants.h"
#include "reading/ReadingBanner.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/NotificationCenter.h"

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

    // A routine notice replaced by a routine one takes no time of the one before.
    banner.show(u"Download failed");
    queue.advance(5s);
    banner.show(u"Still failing");
    queue.advance(ReadingBanner::ShownFor - 1ms);
    EXPECT_EQ(banner.text(), u"Still failing");
    banner.withdraw(u"Still failing");
    EXPECT_TRUE(banner.text().isEmpty()) << "withdrawn: what it said no longer holds";
    banner.show(u"A note was changed", NoticeKind::ReadersText);
    banner.show(u"The link names no passage");
    banner.withdraw(u"The link names no passage");
    EXPECT_FALSE(banner.waiting()) << "withdrawn while it waited";
}

class ReadingBannerScreenTest : public navigationtest::NavigationFixture {
protected:
    void SetUp() override {
        navigationtest::NavigationFixture::SetUp();
        if (IsSkipped()) return;
        app::Contents::resetSharedInstance();
        openInNavigation();
    }
    void TearDown() override {
        navigationtest::NavigationFixture::TearDown();
        app::Contents::resetSharedInstance();
    }
};

TEST_F(ReadingBannerScreenTest, TheScreenTakesTheNoticesKindFromItsNotification) {
    auto post = [](const char16_t* text, bool readersText) {
        platform::ValueDictionary info{{app::Constants::ErrorBannerTextKey, platform::Value(common::String(text))}};
        if (readersText) info.insert_or_assign(app::Constants::ErrorBannerKindKey, platform::Value(app::Constants::ErrorBannerReadersText));
        platform::NotificationCenter::defaultCenter().post(app::Constants::ErrorBannerNotification, std::nullopt, info);
    };
    post(u"A note was changed here and on another device", true);
    post(u"Your changes were sent", false);
    queue.runPending();
    EXPECT_EQ(screen->banner().text(), u"A note was changed here and on another device");
    EXPECT_TRUE(screen->banner().waiting());
}

}  // namespace
