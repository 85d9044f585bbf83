/*
 * Checks how a video address is classified, rewritten for an embedded player and matched in a
 * list, and how the holders for links and image motion behave at their edges. The two address
 * tests are tables whose loop streams the address into the failure message, so a failing row can
 * be told from its neighbours. The other tests build their objects step by step, and later
 * expectations depend on the calls before them. No test shares state with another.
 */
#include "common/features/Features.h"
#include "common/media/CommonLinks.h"
#include "common/media/ImageMotion.h"
#include "common/media/Video.h"
#include "common/media/Videos.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(VideoLinksTest, OnlineTypeComesFromTheFirstMatchingTest) {
    struct Case {
        const char16_t* url;
        VideoType type;
    };
    // The rows fix precedence as well as matches: the YouTube address ending in ".mp4" must be
    // YOUTUBE, so the service is decided before the file extension. The extension ignores case
    // (VIDEO.MP4) and may be followed by a query (list.m3u8?token=1), while the word "YouTube" in
    // the path of another host does not count.
    const Case cases[] = {
        {nullptr, VideoType::NONE},
        {u"  ", VideoType::NONE},
        {u"https://www.youtube.com/watch?v=a.mp4", VideoType::YOUTUBE},
        {u"https://youtu.be/xyz", VideoType::YOUTUBE},
        {u"https://h/YouTube/clip", VideoType::NONE},
        {u"https://vimeo.com/1", VideoType::VIMEO},
        {u"https://api.arclight.org/videoPlayerUrl?refId=1", VideoType::JESUS},
        {u"https://h/VIDEO.MP4", VideoType::MP4},
        {u"https://h/list.m3u8?token=1", VideoType::HLS_PLAYLIST},
        {u"https://h/page", VideoType::NONE},
        {u"https://dai.ly/x8abc", VideoType::DAILY_MOTION},
        {u"https://www.dailymotion.com/video/x8abc", VideoType::DAILY_MOTION},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Video::getOnlineVideoType(String(c.url)), c.type) << String(c.url);
    }
    // The text of a type is its own short string and can't be derived from the constant's name:
    // DAILY_MOTION gives "daily". valueOf goes by the constant's name instead.
    EXPECT_EQ(VideoType::DAILY_MOTION.getText(), u"daily");
    EXPECT_EQ(VideoType::valueOf("GOSPEL_FILM").getText(), u"gospel");
}

TEST(VideoLinksTest, EmbeddedAddressesByServiceAutoplayAndFeature) {
    Features related;
    related.setValue(u"video-youtube-related-same-channel", u"true");
    struct Case {
        const char16_t* url;
        bool autoplay;
        // Null means that no features are given, which must act like a feature that is not set.
        const Features* features;
        const char16_t* embedded;
    };
    // The YouTube rows show how the query is built: the id ends at the next parameter, so
    // "v=abc&t=1" gives "abc", then the first option is joined with "?" and the second with "&",
    // autoplay before rel. An address that names no video, already points at the player or already
    // has a playerStyle comes back unchanged, even with autoplay on. Dailymotion and Arclight
    // addresses take no autoplay parameter.
    const Case cases[] = {
        {u"https://www.youtube.com/watch?v=abc&t=1", false, nullptr, u"https://www.youtube.com/embed/abc"},
        {u"https://youtube.com/watch?v=abc", true, nullptr, u"https://www.youtube.com/embed/abc?autoplay=1"},
        {u"https://www.youtube.com/watch?v=abc", false, &related, u"https://www.youtube.com/embed/abc?rel=0"},
        {u"https://www.youtube.com/watch?v=abc", true, &related, u"https://www.youtube.com/embed/abc?autoplay=1&rel=0"},
        {u"https://youtu.be/xyz?si=1", true, nullptr, u"https://www.youtube.com/embed/xyz?autoplay=1"},
        {u"https://www.youtube.com/channel/x", true, nullptr, u"https://www.youtube.com/channel/x"},
        {u"https://vimeo.com/123/abc", false, nullptr, u"https://player.vimeo.com/video/123"},
        {u"https://vimeo.com/123", true, nullptr, u"https://player.vimeo.com/video/123?autoplay=1"},
        {u"https://player.vimeo.com/video/123", true, nullptr, u"https://player.vimeo.com/video/123"},
        {u"https://api.arclight.org/p?refId=1", true, nullptr,
         u"https://api.arclight.org/p?refId=1&playerStyle=default&player=bc.vanilla5"},
        {u"https://api.arclight.org/p?playerStyle=x", true, nullptr, u"https://api.arclight.org/p?playerStyle=x"},
        {u"https://h/a.mp4", true, &related, u"https://h/a.mp4"},
        // Without a query the player's parameters become the query.
        {u"https://api.arclight.org/videoPlayerUrl/1_529", false, nullptr,
         u"https://api.arclight.org/videoPlayerUrl/1_529?playerStyle=default&player=bc.vanilla5"},
        {u"https://dai.ly/x8abc", true, nullptr, u"https://www.dailymotion.com/embed/video/x8abc"},
        {u"https://www.dailymotion.com/video/x8abc", false, nullptr, u"https://www.dailymotion.com/embed/video/x8abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Video::getEmbeddedVideoUrl(c.url, c.autoplay, c.features), String(c.embedded)) << String(c.url);
    }
}

TEST(VideoLinksTest, VideosAreFoundByIdFileNameOrAddressIgnoringCase) {
    Videos videos;
    auto first = std::make_shared<Video>();
    first->setId(u"V1");
    first->setVideoFilename(u"media/clip.mp4");
    auto second = std::make_shared<Video>();
    // The second video has no file name and the first has no online address, so the blank lookups
    // below also show that an unset field is not matched by a blank id.
    second->setOnlineVideoUrl(u"https://h/Film");
    videos.add(first);
    videos.add(second);
    EXPECT_EQ(videos.getVideo(u"v1"), first);
    EXPECT_EQ(videos.getVideo(u"clip.MP4"), first);
    EXPECT_EQ(videos.getVideo(u"HTTPS://H/FILM"), second);
    // Only the last part of the file name is compared: "clip.MP4" finds the video, but the same
    // name with its folder does not.
    EXPECT_EQ(videos.getVideo(u"media/clip.mp4"), nullptr);
    EXPECT_EQ(videos.getVideo(String()), nullptr);
    EXPECT_EQ(videos.getVideo(u""), nullptr) << "a blank id names no video";
}

TEST(VideoLinksTest, CommonLinksCountFromZeroAndMakeListsOnUse) {
    CommonLinks links;
    EXPECT_EQ(links.getImage(0), u"");
    // The add methods return the index of the new entry, which is the value getImage takes. Images
    // and videos are counted separately, so the first video is 0 again after two images.
    EXPECT_EQ(links.addImage(u"a.png"), 0);
    EXPECT_EQ(links.addImage(u"b.png"), 1);
    // An index past the end or below zero gives an empty text instead of throwing.
    EXPECT_EQ(links.getImage(5), u"");
    EXPECT_EQ(links.getImage(-1), u"");
    EXPECT_EQ(links.addVideo(std::make_shared<Video>()), 0);
    EXPECT_EQ(links.addVideo(std::make_shared<Video>()), 1);
    links.clear();
    EXPECT_TRUE(links.getImages().empty());
    EXPECT_TRUE(links.getVideos().isEmpty());
}

TEST(VideoLinksTest, ImageMotionIsCustomOnceARectangleIsSet) {
    ImageMotion none;
    EXPECT_EQ(none.getMotionType(), ImageMotionType::NONE);
    EXPECT_FALSE(none.hasStartRect());
    // One rectangle is enough to make the motion custom; the end rectangle is null here and is
    // reported as missing.
    ImageMotion motion(640, 480, std::make_shared<ImageRect>(0.f, 0.f, 1.f, 1.f), nullptr);
    EXPECT_EQ(motion.getMotionType(), ImageMotionType::CUSTOM);
    EXPECT_TRUE(motion.hasStartRect());
    EXPECT_FALSE(motion.hasEndRect());
    EXPECT_EQ(motion.getImageWidth(), 640);
    ImageMotion cleared;
    // Calling the setter is what changes the type, not the value passed: a null end rectangle
    // still turns NONE into CUSTOM.
    cleared.setEndRect(nullptr);
    EXPECT_EQ(cleared.getMotionType(), ImageMotionType::CUSTOM);
}

} // namespace
} // namespace common
