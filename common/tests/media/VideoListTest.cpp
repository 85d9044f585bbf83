/*
 * Checks that videos and their placements survive copying, saving and restoring, and that a list
 * numbers, finds and summarises its videos by fixed rules. The copy test starts from a fully
 * filled video made by a helper, then changes the source and the list to see whether the copy or
 * the saved state follows. Placement equality is tested on its own because the copy test relies on
 * it. The last two tests cover the default ids and the values derived from addresses, file names
 * and sizes.
 */
#include "common/media/VideoAction.h"
#include "common/media/Videos.h"

#include <gtest/gtest.h>

#include <memory>

namespace common {
namespace {

// Fills a video that the list has already taken in, so the returned pointer and the list entry are
// the same object and later edits through the pointer change the list. The found and saved flags
// are set to the opposite of their defaults; a copy that left them out would otherwise look right.
std::shared_ptr<Video> placedVideo(Videos& videos, const char16_t* caption) {
    auto video = videos.add();
    video->setVideoFilename(String(u"v/a.mp4"));
    video->setThumbnailFilename(String(u"img/t.jpg"));
    video->setDownloadUrl(String(u"https://h/a.mp4"));
    video->setExternalFilePath(String(u"/data/a.mp4"));
    video->setFound(true);
    video->setSaved(false);
    auto placement = video->getPlacements().add(PlacementPosition::BEFORE, String(u"JHN 3:16"));
    placement->setCaption(String(caption));
    // The attached object is there to be missed: the copy must keep the caption but not this.
    placement->setObject(std::make_shared<int>(316));
    return video;
}

TEST(VideoListTest, CopiesAndRestoredStatesKeepEveryFieldAndCaptions) {
    Videos videos;
    auto source = placedVideo(videos, u"Nicodemus");
    Video copy(*source);
    EXPECT_EQ(copy.getId(), u"V1");
    EXPECT_EQ(copy.getExternalFilePath(), u"/data/a.mp4");
    EXPECT_EQ(copy.getDownloadUrl(), u"https://h/a.mp4");
    EXPECT_TRUE(copy.isFound());
    EXPECT_FALSE(copy.isSaved());
    ASSERT_TRUE(copy.hasPlacements());
    // The copy must own a separate placement list with equal content. Equality ignores the
    // attached object, which is why the lists compare equal although the copy has lost it.
    EXPECT_NE(&copy.getPlacements(), &source->getPlacements());
    EXPECT_TRUE(copy.getPlacements() == source->getPlacements());
    EXPECT_EQ(copy.getPlacements().get(0)->getCaption(), u"Nicodemus");
    EXPECT_FALSE(copy.getPlacements().get(0)->hasObject()); // derived from the reference, so not copied

    videos.saveState();
    // Two kinds of change follow the save: one inside a placement and one to the length of the
    // list. Restoring must undo both, so the saved state can't share placements with the live
    // videos.
    source->getPlacements().get(0)->setCaption(String(u"changed"));
    videos.add()->setId(String(u"extra"));
    videos.restoreState();
    ASSERT_EQ(videos.size(), 1);
    EXPECT_EQ(videos.get(0)->getPlacements().get(0)->getCaption(), u"Nicodemus");
    videos.restoreState(); // the saved copy stays as it was
    EXPECT_EQ(videos.get(0)->getPlacements().get(0)->getCaption(), u"Nicodemus");

    // A copy from a video without placements drops this one's list.
    Video bare;
    copy.copyFrom(&bare);
    EXPECT_FALSE(copy.hasPlacements());
    copy.copyFrom(nullptr);
    EXPECT_EQ(copy.getThumbnailFrameNumber(), -1);

    // Restoring a list that was never saved is allowed and leaves it empty.
    Videos fresh;
    fresh.restoreState();
    EXPECT_TRUE(fresh.isEmpty());
}

TEST(VideoListTest, PlacementEqualityComparesCaptionsButNotObjects) {
    struct Case {
        const char16_t* captionA;
        const char16_t* captionB;
        bool equal;
    };
    // A blank caption equals a null one, but captions with content are compared exactly, so "a"
    // and "A" differ.
    const Case cases[] = {
        {nullptr, nullptr, true}, {u" ", nullptr, true},   {u"a", u"a", true},
        {u"a", nullptr, false},   {u"a", u"A", false},     {nullptr, u"b", false},
    };
    for (const Case& c : cases) {
        Placement a(PlacementPosition::AFTER, String(u"GEN 1:1"));
        Placement b(PlacementPosition::AFTER, String(u"GEN 1:1"));
        a.setCaption(String(c.captionA));
        b.setCaption(String(c.captionB));
        // Only one side gets an object, so the rows that expect equality also prove that the
        // object takes no part in it.
        a.setObject(std::make_shared<int>(1));
        EXPECT_EQ(a.isEqual(b), c.equal) << String(c.captionA) << " / " << String(c.captionB);
    }
    Placement top(PlacementPosition::TOP, String(u"GEN 1:1"));
    EXPECT_FALSE(top.isEqual(Placement(PlacementPosition::BOTTOM, String(u"GEN 1:1"))));
    // The reference is compared with case, unlike the ids and file names by which videos are
    // looked up.
    EXPECT_FALSE(top.isEqual(Placement(PlacementPosition::TOP, String(u"gen 1:1"))));
    EXPECT_FALSE(Placement(std::nullopt, String(u"x")).hasObject());

    Placements one;
    one.add(PlacementPosition::TOP, String(u"A"));
    Placements two(one);
    EXPECT_TRUE(one == two);
    // Adding to the copy must not reach the original. If both shared one list, they would still
    // compare equal here.
    two.add(PlacementPosition::TOP, String(u"B"));
    EXPECT_FALSE(one == two);
    // Assignment replaces the content: the list with A and B goes back to A alone.
    two = one;
    EXPECT_TRUE(one == two);
}

TEST(VideoListTest, DefaultIdsSkipEveryNameAVideoAnswersTo) {
    Videos videos;
    EXPECT_EQ(videos.add()->getId(), u"V1");
    EXPECT_EQ(videos.add()->getId(), u"V2");
    // Each pass holds two videos when the third is added, so the first candidate is V3. That name
    // is already taken, in turn by an id in the other case, by a file name inside a folder and by
    // an online address, and each time the number has to move on to V4.
    for (const char16_t* taken : {u"v3", u"media/V3", u"V3"}) {
        Videos list;
        // Renaming frees V1 and V2, yet the next id does not fall back to them: numbering starts
        // from the length of the list, not from the lowest free number.
        list.add()->setId(String(u"first"));
        auto second = list.add();
        second->setId(String(u"second"));
        if (String(taken) == u"media/V3") {
            second->setVideoFilename(String(taken));
        } else if (String(taken) == u"V3") {
            second->setOnlineVideoUrl(String(taken));
        } else {
            second->setId(String(taken));
        }
        EXPECT_EQ(list.add()->getId(), u"V4") << String(taken);
    }
    Videos offset;
    // The offset takes the place of the usual start at 1, so the first id is V10. A number passed
    // to getDefaultId directly is not shifted by it.
    offset.setStartIndexOffset(10);
    EXPECT_EQ(offset.add()->getId(), u"V10");
    EXPECT_EQ(offset.getDefaultId(3), u"V3");
}

TEST(VideoListTest, DerivedValuesOfVideosAndLists) {
    Video video;
    EXPECT_EQ(video.getId(), u"");
    EXPECT_FALSE(video.isFound());
    EXPECT_TRUE(video.isSaved());
    EXPECT_FALSE(video.hasPlacements());
    // With no size set, the ratio is 0, so a caller has to treat 0 as unknown before dividing by
    // it. Once 16 by 9 is set it is width over height, 1.7777778.
    EXPECT_EQ(video.getWidthHeightRatio(), 0.0f);
    video.setWidth(16);
    video.setHeight(9);
    EXPECT_FLOAT_EQ(video.getWidthHeightRatio(), 1.7777778f);
    video.setId(String(u"My Film 2"));
    // The resource id is the video's id in lower case with spaces turned into underscores.
    EXPECT_EQ(video.getRawResourceId(), u"my_film_2");

    EXPECT_EQ(video.getYouTubeVideoImageUrl(), u"");
    // The image addresses are built from the id in the online address: "xyz" is cut from the short
    // link and put into the path. Before an address is set the result is empty.
    video.setOnlineVideoUrl(String(u"https://youtu.be/xyz"));
    EXPECT_EQ(video.getYouTubeVideoImageUrl(), u"https://img.youtube.com/vi/xyz/maxresdefault.jpg");
    EXPECT_EQ(video.getYouTubeVideoSdImageUrl(), u"https://img.youtube.com/vi/xyz/sddefault.jpg");
    EXPECT_TRUE(video.isYouTubeVideo());
    EXPECT_TRUE(video.isOnlineIframeVideo());
    // A direct media file needs no iframe, but a page of no known service does, so the unknown
    // type counts as iframe content.
    video.setOnlineVideoUrl(String(u"https://h/a.mp4"));
    EXPECT_FALSE(video.isOnlineIframeVideo());
    video.setOnlineVideoUrl(String(u"https://h/page"));
    EXPECT_TRUE(video.isOnlineIframeVideo());

    Videos videos;
    auto first = videos.add();
    first->setThumbnailFilename(String(u"img/t.jpg"));
    first->setVideoFilename(String(u"v/a.mp4"));
    videos.add()->setVideoFilename(String(u"b.mp4"));
    // The order is part of the result: the thumbnail comes before the video file within one video,
    // then the next video in the list follows. Folders are removed from the names.
    EXPECT_EQ(videos.getUsedFilenames(), (StringList{String(u"t.jpg"), String(u"a.mp4"), String(u"b.mp4")}));
    EXPECT_FALSE(videos.hasHlsVideo());
    // An address can count as HLS without an .m3u8 ending.
    videos.get(1)->setOnlineVideoUrl(String(u"https://gospelfilm.example/s/index"));
    EXPECT_TRUE(videos.hasHlsVideo());
    videos.setSaved(false);
    EXPECT_FALSE(videos.get(0)->isSaved());
    EXPECT_EQ(videos.getVideo(String(u"B.MP4")), videos.get(1));
    // A backslash separates folders just as a slash does, and ignoring case has to work for
    // letters outside ASCII too: "Ünïcode" is found as "üNÏCODE".
    videos.add()->setVideoFilename(String(u"media\\Ünïcode.mp4"));
    EXPECT_EQ(videos.getVideo(String(u"üNÏCODE.MP4")), videos.get(2));
    // The whole name must match; a mere beginning of it finds nothing.
    EXPECT_EQ(videos.getVideo(String(u"a.mp")), nullptr);
    EXPECT_EQ(videos.getVideo(String(u"v/a.mp4")), nullptr); // the folder is not part of the name

    // The parsed action is optional: the exact lower-case text gives a value, and a text in the
    // wrong case gives none, not a default.
    EXPECT_EQ(VideoAction::fromString(String(u"play-own-screen")), VideoAction::PLAY_OWN_SCREEN);
    EXPECT_FALSE(VideoAction::fromString(String(u"PLAY-EMBEDDED")).has_value());
}

} // namespace
} // namespace common
