// Frames counted in integers: the start frame of a time, the frames that cover a length, and
// the even, clamped sides of a video.
#include "sharing/VideoFrames.h"

#include <gtest/gtest.h>

namespace {

using app::VideoFrames;

TEST(VideoFramesTest, StartsRoundToTheNearestFrameAndLengthsKeepTheirLastPartialFrame) {
    struct Case {
        std::int64_t ms;
        std::int64_t start;
        std::int64_t covering;
    };
    const Case cases[] = {
        {0, 0, 0},
        {16, 0, 1},          // under half a frame: starts at frame 0, still needs one frame
        {17, 1, 1},          // past half a frame
        {2350, 71, 71},      // 70.5 frames: the half rounds up
        {4100, 123, 123},    // 4.1 x 30 in floating point is 122.99...; in integers it is 123
        {7500, 225, 225},
        {7510, 225, 226},    // the last 10 ms get a frame of their own
        {-40, 0, 0},
        {60 * 60 * 1000, VideoFrames::MaxFrames, VideoFrames::MaxFrames},
        {std::int64_t(1) << 60, VideoFrames::MaxFrames, VideoFrames::MaxFrames},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VideoFrames::frameAt(c.ms), c.start) << c.ms;
        EXPECT_EQ(VideoFrames::framesCovering(c.ms), c.covering) << c.ms;
    }
}

TEST(VideoFramesTest, SidesAreEvenAndClamped) {
    EXPECT_EQ(VideoFrames::side(640), 640);
    EXPECT_EQ(VideoFrames::side(1081), 1080);
    EXPECT_EQ(VideoFrames::side(3), VideoFrames::MinSide);
    EXPECT_EQ(VideoFrames::side(-5), VideoFrames::MinSide);
    EXPECT_EQ(VideoFrames::side(100000), VideoFrames::MaxSide);
    // A picture too large is made smaller as a whole, so its shape stays.
    EXPECT_EQ(VideoFrames::size(1081, 721), std::make_pair(1080, 720));
    EXPECT_EQ(VideoFrames::size(8192, 4096), std::make_pair(VideoFrames::MaxSide, 2048));
    EXPECT_EQ(VideoFrames::size(3000, 9001), std::make_pair(1364, VideoFrames::MaxSide));
    EXPECT_EQ(VideoFrames::size(0, 5), std::make_pair(VideoFrames::MinSide, VideoFrames::MinSide));
    char buffer[32];
    EXPECT_STREQ(VideoFrames::secondsText(71, buffer), "2.366667");
    EXPECT_STREQ(VideoFrames::secondsText(30, buffer), "1.000000");
}

}  // namespace
