#include "common/media/DownloadFailure.h"
#include "common/media/DownloadItems.h"
#include "common/media/Video.h"
#include "common/media/VideoDownloadItem.h"
#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using common::DownloadItem;
using common::DownloadItems;
using common::DownloadStatus;
using common::String;

namespace {

class TestDownloadItem : public DownloadItem {
public:
    String getDownloadUrl() const override { return String(u"https://media.example.org/a.mp3"); }
    bool hasDownloadUrl() const override { return true; }
    void setDownloadUrl(const String&) override {}
    String getFilename() const override { return String(u"a.mp3"); }
    String getSourceId() const override { return String(u"d1"); }
};

std::shared_ptr<TestDownloadItem> testItem(std::int64_t id = 0) {
    auto made = std::make_shared<TestDownloadItem>();
    made->setDownloadId(id);
    return made;
}

} // namespace

// A new item's state, the failure message's unknown code (kept when a code is set), and the
// relative progress with a group size of 0 taken as 1 instead of dividing by zero.
TEST(DownloadItemTest, StateFailureAndRelativeProgress) {
    TestDownloadItem fresh;
    EXPECT_FALSE(fresh.getStatus());
    EXPECT_FALSE(fresh.isCancelled());
    EXPECT_FALSE(fresh.hasDownloadFailureCode());
    fresh.setProgress(70);
    EXPECT_EQ(fresh.getRelativeProgress(), 70);
    fresh.setProgressGroupSize(4);
    fresh.setProgressStart(50);
    EXPECT_EQ(fresh.getRelativeProgress(), 67);
    fresh.setProgressGroupSize(0);
    EXPECT_EQ(fresh.getProgressGroupSize(), 1);
    EXPECT_EQ(fresh.getRelativeProgress(), 120);
    fresh.setStatus(DownloadStatus::DOWNLOAD_CANCELLED);
    EXPECT_TRUE(fresh.isCancelled());

    struct Case {
        std::int32_t code;
        const char16_t* message;
        std::int32_t codeAfter;
        bool hasMessage;
    };
    for (const Case c : {Case{0, u"Disk full", 1000, true}, Case{-3, u"x", 1000, true},
                         Case{common::DownloadFailure::DOWNLOAD_FAILURE_TOO_MANY_REDIRECTS, u"Loop", 1005, true},
                         Case{0, u"   ", 1000, false}}) {
        TestDownloadItem failed;
        failed.setDownloadFailureCode(c.code);
        failed.setDownloadFailureMessage(String(c.message));
        EXPECT_EQ(failed.getDownloadFailureCode(), c.codeAfter);
        EXPECT_EQ(failed.hasDownloadFailureMessage(), c.hasMessage);
    }
    EXPECT_EQ(common::DownloadStatuses::valueOf(String(u"DOWNLOADING")), DownloadStatus::DOWNLOADING);
    EXPECT_THROW(common::DownloadStatuses::valueOf(String(u"downloading")), common::InvalidArgumentException);
    EXPECT_EQ(common::DownloadStatuses::name(DownloadStatus::FETCHING_DOWNLOAD_LOCATION), u"FETCHING_DOWNLOAD_LOCATION");
}

// Lookup by id: the later of two items with one id, the earlier found again by the walk once the
// later is removed, an id set after adding, and a stale index entry (the item's id changed) that
// is not taken.
TEST(DownloadItemsTest, LookupFollowsTheItemsCurrentIds) {
    DownloadItems items;
    auto early = testItem(7);
    auto late = testItem(7);
    auto unnamed = testItem();
    items.add(early);
    items.add(late);
    items.add(unnamed);
    EXPECT_EQ(items.getFromDownloadId(7), late);
    EXPECT_TRUE(items.remove(late));
    EXPECT_EQ(items.getFromDownloadId(7), early);
    EXPECT_EQ(items.getFromDownloadId(9), nullptr);
    unnamed->setDownloadId(9);
    EXPECT_EQ(items.getFromDownloadId(9), unnamed);
    // The index still maps 9 to this item; its id moves on to 12.
    unnamed->setDownloadId(12);
    EXPECT_EQ(items.getFromDownloadId(9), nullptr);
    EXPECT_EQ(items.getFromDownloadId(12), unnamed);
    // Removing an item whose id another item took since leaves that item's entry.
    auto other = testItem(12);
    items.add(other);
    EXPECT_TRUE(items.remove(unnamed));
    EXPECT_EQ(items.getFromDownloadId(12), other);
    EXPECT_FALSE(items.remove(unnamed));
    EXPECT_FALSE(items.remove(nullptr));
    EXPECT_THROW(items.get(5), common::IndexOutOfBoundsException);
}

// Progress groups: starts 100 / size apart in list order (past 100 when the group is smaller
// than the list), a size of 0 refused before any item changes, an empty addAll.
TEST(DownloadItemsTest, ProgressGroupsAndAddAll) {
    DownloadItems items;
    for (int i = 0; i < 5; ++i) items.add(testItem(i + 1));
    items.setProgressGroupSize(3);
    std::vector<std::int32_t> starts;
    items.forEachItem([&starts](const DownloadItems::Item& each) { starts.push_back(each->getProgressStart()); });
    EXPECT_EQ(starts, (std::vector<std::int32_t>{0, 33, 66, 99, 132}));
    items.get(1)->setProgress(50);
    EXPECT_EQ(items.get(1)->getRelativeProgress(), 49);
    EXPECT_THROW(items.setProgressGroupSize(0), common::InvalidArgumentException);
    EXPECT_EQ(items.get(4)->getProgressGroupSize(), 3);
    DownloadItems none;
    EXPECT_FALSE(items.addAll(none));
    EXPECT_TRUE(none.addAll(items));
    EXPECT_EQ(none.size(), 5);
    EXPECT_EQ(none.getFromDownloadId(3), items.get(2)) << "items are shared, not copied";
    EXPECT_EQ(none.getLastItem(), items.get(4));
    EXPECT_EQ(DownloadItems().getFirstItem(), nullptr);
}

// Two lists adding each other from two threads while a third writes progress: no deadlock, and
// each ends with its own items and the other's.
TEST(DownloadItemsTest, ListsAddEachOtherFromTwoThreads) {
    DownloadItems left;
    DownloadItems right;
    for (int i = 0; i < 50; ++i) {
        left.add(testItem(i + 1));
        right.add(testItem(i + 101));
    }
    std::thread a([&] { left.addAll(right); });
    std::thread b([&] { right.addAll(left); });
    std::thread c([&] {
        for (int p = 0; p <= 100; ++p) left.get(0)->setProgress(p);
    });
    a.join();
    b.join();
    c.join();
    EXPECT_GE(left.size(), 100);
    EXPECT_GE(right.size(), 100);
    EXPECT_EQ(left.get(0)->getProgress(), 100);
    EXPECT_NE(left.getFromDownloadId(150), nullptr);
    EXPECT_NE(right.getFromDownloadId(1), nullptr);
}

// A video's download item answers from the video itself, and setting its address sets the
// video's; the item keeps its own download state.
TEST(DownloadItemTest, VideoItemAnswersFromItsVideo) {
    auto video = std::make_shared<common::Video>();
    video->setSourceId(u"v1");
    video->setVideoFilename(u"clip.mp4");
    common::VideoDownloadItem item(video);
    EXPECT_FALSE(item.hasDownloadUrl());
    item.setDownloadUrl(u"https://media.example.org/clip.mp4");
    EXPECT_EQ(video->getDownloadUrl(), u"https://media.example.org/clip.mp4");
    EXPECT_TRUE(item.hasDownloadUrl());
    EXPECT_EQ(item.getFilename(), u"clip.mp4");
    EXPECT_EQ(item.getSourceId(), u"v1");
    item.setStatus(DownloadStatus::DOWNLOADING);
    EXPECT_EQ(item.getStatus(), DownloadStatus::DOWNLOADING);
    EXPECT_THROW(common::VideoDownloadItem(nullptr), common::InvalidArgumentException);
}
