// The picture video writer run for real and read back with ffprobe and ffmpeg: the frame each
// picture starts at, the kept last partial frame, even sizes, the sound not cut; and a failed
// run of the program reported as a failure with nothing left.
#include "sharing/PictureVideoWriter.h"

#include "VideoProbe.h"
#include "../support/TempFolder.h"

#include "platform/audio/CommandRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using app::ListedPicture;
using app::PictureVideoWriter;

class PictureVideoWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!videoprobe::have("ffmpeg") || !videoprobe::have("ffprobe")) GTEST_SKIP() << "ffmpeg is not installed";
        ASSERT_TRUE(folder.made());
    }
    // The shared runner may point to a fake that was local to the test, so it is taken out after
    // each test, also after one that ended early.
    void TearDown() override { platform::CommandRunner::setShared(nullptr); }
    // The default size is odd both ways, so a picture made without a size also tries the rounding
    // to even numbers that the video needs.
    std::filesystem::path picture(const char* name, const char* colour, int width = 65, int height = 49) {
        const auto file = folder.path / name;
        // An EXPECT, because an ASSERT can only stand in a function that returns nothing; a
        // picture that was not made shows again in the test that uses it.
        EXPECT_TRUE(videoprobe::makeColourPicture(file, colour, width, height));
        return file;
    }
    testsupport::TempFolder folder{"kav-writer"};
};

TEST_F(PictureVideoWriterTest, EachPictureStartsAtTheFrameNearestItsStart) {
    // Starts at 0, 2.35 s and 4.1 s; 6.01 s in all: 180.3 frames, the last partial one kept.
    const std::vector<ListedPicture> pictures = {{picture("red one.jpg", "red"), 2350},
                                                 {picture("it's yellow.jpg", "yellow", 120, 90), 1750},
                                                 {picture("blue.jpg", "blue"), 1910}};
    // Starts are rounded to the nearest frame at 30 a second and the total is rounded up: 2.35 s
    // is 70.5 and gives 71, 4.1 s is exactly 123, and 6.01 s is 180.3 and gives 181.
    const auto line = PictureVideoWriter::timeline(pictures);
    EXPECT_EQ(line.startFrames, (std::vector<std::int64_t>{0, 71, 123}));
    EXPECT_EQ(line.totalFrames, 181);

    const auto video = folder.path / "tmp video.mp4";
    // The names with a space and an apostrophe are there to try the quoting in the list that the
    // demuxer reads.
    const auto outcome = PictureVideoWriter::createVideoFromImages(pictures, video);
    ASSERT_TRUE(outcome.made) << outcome.domain << ": " << outcome.problem;
    const std::string probe = videoprobe::videoStream(video);
    EXPECT_EQ(videoprobe::field(probe, "codec_name"), "h264") << probe;
    EXPECT_EQ(videoprobe::field(probe, "r_frame_rate"), "30/1") << probe;
    // The first picture's 65 by 49 becomes 64 by 48; the second, 120 by 90, has to fit in without
    // changing the size.
    EXPECT_EQ(videoprobe::field(probe, "width"), "64") << "the first picture's size, made even";
    EXPECT_EQ(videoprobe::field(probe, "height"), "48") << probe;
    EXPECT_EQ(videoprobe::field(probe, "nb_read_frames"), "181") << probe;
    // The frames are read back as tiny grey pictures, enough to tell red, yellow and blue apart.
    // Frame 0 counts as a change, so the result compares directly with the planned starts.
    EXPECT_EQ(videoprobe::changeFrames(videoprobe::greyFrames(video, 4, 3)), (std::vector<std::size_t>{0, 71, 123}));
    EXPECT_FALSE(std::filesystem::exists(video.string() + ".list")) << "the demuxer's list does not stay";

    // Forty short phrases do not drift: the last one starts where its time says.
    std::vector<ListedPicture> many;
    const std::filesystem::path dark = picture("dark.jpg", "black"), light = picture("light.jpg", "white");
    // A phrase of 1033 ms is 30.99 frames. The 39 before the last make 40287 ms, or 1208.61
    // frames, so the last starts at 1209. Cutting each phrase to 30 whole frames would start it at
    // 1170, more than a second early.
    for (int i = 0; i < 40; ++i) many.push_back({i % 2 ? light : dark, 1033});
    const auto long_video = folder.path / "long.mp4";
    ASSERT_TRUE(PictureVideoWriter::createVideoFromImages(many, long_video).made);
    const auto changes = videoprobe::changeFrames(videoprobe::greyFrames(long_video, 2, 2));
    ASSERT_EQ(changes.size(), 40u);
    // Adding 500 before dividing by 1000 rounds to the nearest frame in whole numbers.
    EXPECT_EQ(changes.back(), static_cast<std::size_t>((39 * 1033 * 30 + 500) / 1000));
}

TEST_F(PictureVideoWriterTest, OnePictureCoversTheWholeClipAndTheSoundIsNotCut) {
    const auto clip = folder.path / "clip.m4a";
    ASSERT_TRUE(videoprobe::makeClip(clip, 7.51));
    const auto silent = folder.path / "tmp.mp4";
    // 7510 ms are 225.3 frames, so 226 are needed to cover the clip, and the side of 201 becomes
    // 200.
    ASSERT_TRUE(PictureVideoWriter::createVideoFromImage(picture("square.jpg", "navy", 201, 201), 7510, silent).made);
    const std::string probe = videoprobe::videoStream(silent);
    EXPECT_EQ(videoprobe::field(probe, "nb_read_frames"), "226") << "7.51 s keeps its last partial frame";
    EXPECT_EQ(videoprobe::field(probe, "width"), "200") << probe;

    const auto merged = folder.path / "with sound.mp4";
    const auto outcome = PictureVideoWriter::mergeAudioWithVideo(silent, clip, merged);
    ASSERT_TRUE(outcome.made) << outcome.problem;
    EXPECT_EQ(videoprobe::field(videoprobe::videoStream(merged), "nb_read_frames"), "226");
    // Measured against the clip's own sound stream and not against 7.51 s, as the encoder may
    // already have changed the length a little when the clip was made.
    EXPECT_NEAR(videoprobe::streamSeconds(merged, "a"), videoprobe::streamSeconds(clip, "a"), 0.03) << "the sound is whole";
}

TEST_F(PictureVideoWriterTest, AFailureIsReportedAndLeavesNoVideo) {
    const auto red = picture("red.jpg", "red");
    const auto video = folder.path / "out.mp4";
    struct Case {
        const char* name;
        std::vector<ListedPicture> pictures;
        const char* domain;
    };
    // The domain tells the failures apart: a bad first picture, from which the size is taken, has
    // its own, different from a bad later one. A readable picture lasting 0 ms gives no frame and
    // counts as no picture.
    const Case cases[] = {
        {"no picture", {}, "NoImages"},
        {"a first picture that is not one", {{folder.path / "missing.jpg", 1000}}, "InvalidFirstImage"},
        {"a later picture missing", {{red, 1000}, {folder.path / "gone.jpg", 1000}}, "ImageLoadError"},
        {"pictures that give no frame", {{red, 0}}, "NoImages"},
    };
    for (const auto& c : cases) {
        const auto outcome = PictureVideoWriter::createVideoFromImages(c.pictures, video);
        EXPECT_FALSE(outcome.made) << c.name;
        EXPECT_EQ(outcome.domain, c.domain) << c.name;
        EXPECT_FALSE(outcome.problem.empty()) << c.name;
        EXPECT_FALSE(std::filesystem::exists(video)) << c.name;
    }

    // The program ends with a failure after writing part of a file: not counted as made.
    platform::FakeCommandRunner failing;
    failing.answer = {true, false, 1};
    // Leaves part of a file where the video was to go, so the checks below prove that the writer
    // removes it and does not take an existing file for success.
    failing.action = [](const std::vector<std::string>& argv) {
        // The last argument is the output, written as "file:" and an absolute path; the prefix is
        // cut off to get a path that can be opened.
        std::ofstream(argv.back().substr(std::string("file:").size())) << "half a video";
    };
    platform::CommandRunner::setShared(&failing);
    const auto outcome = PictureVideoWriter::createVideoFromImages({{red, 1000}}, video);
    EXPECT_FALSE(outcome.made);
    EXPECT_EQ(outcome.domain, "EncodeError");
    EXPECT_FALSE(std::filesystem::exists(video));
    EXPECT_FALSE(PictureVideoWriter::createVideoFromImage(red, 1000, video).made);
    // The picture can stand for the silent video and the clip, as the fake runner never reads its
    // input.
    EXPECT_FALSE(PictureVideoWriter::mergeAudioWithVideo(red, red, video).made);
    EXPECT_FALSE(std::filesystem::exists(video));

    // Every file reaches the program as a file, never as an option or another protocol; every
    // run is background work, at background priority.
    ASSERT_FALSE(failing.runs.empty());
    EXPECT_EQ(std::count(failing.priorities.begin(), failing.priorities.end(), platform::CommandRunner::Priority::background),
              static_cast<std::ptrdiff_t>(failing.runs.size()));
    for (const auto& argv : failing.runs) {
        EXPECT_NE(std::find(argv.begin(), argv.end(), "-nostdin"), argv.end());
        EXPECT_NE(std::find(argv.begin(), argv.end(), "-protocol_whitelist"), argv.end());
        EXPECT_EQ(argv.back().rfind("file:/", 0), 0u) << argv.back();
    }
}

}  // namespace
