// Videos of a selection's phrases and of one composed picture, made for real and read back by
// independent tools: ffprobe's frame counts, the frame each phrase starts at, tesseract's
// reading of every phrase, the background colour, jpeginfo's check of the pictures; and
// failures that say what failed and leave nothing to share.
#include "sharing/SingleImageVideo.h"
#include "sharing/TimedPictureVideo.h"

#include "VideoProbe.h"
#include "../support/TempFolder.h"

#include "platform/audio/CommandRunner.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using app::SingleImageVideo;
using app::TimedPhrase;
using app::TimedPictureVideo;

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TimedPictureVideoDurationsTest, GapsBelongToThePictureBeforeThemAndTheLastRunsToTheClipsEnd) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> starts;
        std::int64_t clipMs;
        std::vector<std::int64_t> durations;
    };
    const Case cases[] = {
        {"phrases with gaps", {0, 2350, 4100}, 6010, {2350, 1750, 1910}},
        {"a first phrase after the clip's start", {120, 1000}, 2000, {1000, 1000}},
        {"starts out of order are kept in order", {0, 3000, 2000}, 4000, {3000, 0, 1000}},
        {"a start past the clip's end", {0, 9000}, 4000, {4000, 0}},
        {"one phrase", {500}, 1500, {1500}},
    };
    for (const auto& c : cases) {
        std::vector<TimedPhrase> phrases;
        for (auto start : c.starts) phrases.push_back({u"p", start});
        EXPECT_EQ(TimedPictureVideo::durations(phrases, c.clipMs), c.durations) << c.name;
    }
}

class SharedVideoTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!videoprobe::have("ffmpeg") || !videoprobe::have("ffprobe")) GTEST_SKIP() << "ffmpeg is not installed";
        std::filesystem::create_directories(images);
        std::filesystem::create_directories(videos);
        std::ofstream(images / "CACHEDIR.TAG") << "Signature: 8a477f597d28d172789f06886806bc55\n";
        std::ofstream(videos / "old share.mp4") << "the last share";
        std::ofstream(images / "image9.jpg") << "the last share's picture";
    }
    void TearDown() override { platform::CommandRunner::setShared(nullptr); }
    TimedPictureVideo::Request request(std::vector<TimedPhrase> phrases, double seconds) {
        TimedPictureVideo::Request r;
        r.phrases = std::move(phrases);
        r.clip = folder.path / "clip.m4a";
        EXPECT_TRUE(videoprobe::makeClip(r.clip, seconds));
        r.clipMs = static_cast<std::int64_t>(seconds * 1000 + 0.5);
        r.imagesFolder = images;
        r.videoFolder = videos;
        r.videoName = "Jonah_1_2-3.mp4";
        r.progress = [this](double fraction) { progress.push_back(fraction); };
        return r;
    }
    testsupport::TempFolder folder{"kav-shared-video"};
    std::filesystem::path images = folder.path / "Images";
    std::filesystem::path videos = folder.path / "VideoShare";
    std::vector<double> progress;
};

TEST_F(SharedVideoTest, EveryPhraseIsReadBackFromTheFramesWhereItsTimeStarts) {
    if (!videoprobe::have("tesseract") || !videoprobe::have("jpeginfo")) GTEST_SKIP() << "tesseract or jpeginfo missing";
    const std::vector<TimedPhrase> phrases = {
        {u"Arise, go to Nineveh", 0}, {u"that great city", 1450}, {u"and cry against it", 2910}};
    const auto outcome = TimedPictureVideo::make(request(phrases, 4.21));
    ASSERT_TRUE(outcome.made) << outcome.domain << ": " << outcome.problem;
    EXPECT_EQ(outcome.file, videos / "Jonah_1_2-3.mp4");
    EXPECT_EQ(namesIn(videos), std::vector<std::string>{"Jonah_1_2-3.mp4"}) << "the last share and the silent video go";
    EXPECT_EQ(namesIn(images), (std::vector<std::string>{"CACHEDIR.TAG", "image1.jpg", "image2.jpg", "image3.jpg"}));
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(videoprobe::jpegIsWhole(images / ("image" + std::to_string(i) + ".jpg")));
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 1.0);

    const std::string probe = videoprobe::videoStream(outcome.file);
    EXPECT_EQ(videoprobe::field(probe, "codec_name"), "h264") << probe;
    EXPECT_EQ(videoprobe::field(probe, "r_frame_rate"), "30/1") << probe;
    EXPECT_EQ(videoprobe::field(probe, "width"), "640") << probe;
    EXPECT_EQ(videoprobe::field(probe, "height"), "480") << probe;
    EXPECT_EQ(videoprobe::field(probe, "nb_read_frames"), "127") << "4.21 s: 126.3 frames, the last partial one kept";
    EXPECT_NEAR(videoprobe::streamSeconds(outcome.file, "a"), videoprobe::streamSeconds(folder.path / "clip.m4a", "a"), 0.03)
        << "the clip's sound is not cut";
    const std::vector<std::size_t> starts = {0, 44, 87};  // round(30 x 1.45) = 43.5 -> 44, round(30 x 2.91) = 87.3 -> 87
    EXPECT_EQ(videoprobe::changeFrames(videoprobe::greyFrames(outcome.file, 32, 24)), starts);
    const std::vector<std::string> words = {"arise go to nineveh", "that great city", "and cry against it"};
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const auto frame = folder.path / ("frame" + std::to_string(i) + ".png");
        ASSERT_TRUE(videoprobe::frameAsPng(outcome.file, starts[i] + 2, frame));
        EXPECT_EQ(videoprobe::ocr(frame), words[i]) << "phrase " << i + 1;
        const auto colour = videoprobe::cornerColour(frame);
        ASSERT_TRUE(colour);
        EXPECT_NEAR((*colour)[0], 0x23, 6);
        EXPECT_NEAR((*colour)[1], 0x39, 6);
        EXPECT_NEAR((*colour)[2], 0x7A, 6);
    }
}

TEST_F(SharedVideoTest, AFailedVideoSaysWhatFailedAndLeavesNothing) {
    struct Case {
        const char* name;
        std::vector<TimedPhrase> phrases;
        std::string videoName;
        bool programFails;
        const char* domain;
    };
    const Case cases[] = {
        {"no timed phrase", {}, "v.mp4", false, "NoImages"},
        {"a name that is a path", {{u"a", 0}}, "../v.mp4", false, "NoImages"},
        {"the encoder fails", {{u"a", 0}, {u"b", 500}}, "v.mp4", true, "EncodeError"},
    };
    platform::FakeCommandRunner failing;
    failing.answer = {true, false, 1};
    for (const auto& c : cases) {
        platform::CommandRunner::setShared(c.programFails ? &failing : nullptr);
        auto r = request(c.phrases, 1.0);
        r.videoName = c.videoName;
        const auto outcome = TimedPictureVideo::make(r);
        EXPECT_FALSE(outcome.made) << c.name;
        EXPECT_EQ(outcome.domain, c.domain) << c.name;
        EXPECT_FALSE(outcome.problem.empty()) << c.name;
        if (c.videoName == "v.mp4") {
            EXPECT_EQ(namesIn(images), std::vector<std::string>{"CACHEDIR.TAG"}) << c.name;
            EXPECT_EQ(namesIn(videos), std::vector<std::string>{}) << c.name;
        }
        EXPECT_TRUE(std::filesystem::exists(r.clip)) << "the caller's clip stays: " << c.name;
    }
}

TEST_F(SharedVideoTest, TheComposedPictureCoversTheClipAndAFailedStoreSharesNoEarlierPicture) {
    platform::Image square(301, 301, std::vector<std::uint8_t>(301 * 301 * 4, 200));
    ASSERT_TRUE(SingleImageVideo::store(square, images));
    EXPECT_TRUE(!videoprobe::have("jpeginfo") || videoprobe::jpegIsWhole(SingleImageVideo::pictureFile(images)));
    SingleImageVideo::Request r;
    r.imagesFolder = images;
    r.videoFolder = videos;
    r.clip = folder.path / "clip.m4a";
    ASSERT_TRUE(videoprobe::makeClip(r.clip, 7.51));
    r.clipMs = 7510;
    r.videoName = "Jonah_1_2.mp4";
    const auto outcome = SingleImageVideo::make(r);
    ASSERT_TRUE(outcome.made) << outcome.problem;
    const std::string probe = videoprobe::videoStream(outcome.file);
    EXPECT_EQ(videoprobe::field(probe, "nb_read_frames"), "226") << probe;
    EXPECT_EQ(videoprobe::field(probe, "width"), "300") << probe;
    EXPECT_NEAR(videoprobe::streamSeconds(outcome.file, "a"), videoprobe::streamSeconds(r.clip, "a"), 0.03);
    EXPECT_EQ(namesIn(videos), std::vector<std::string>{"Jonah_1_2.mp4"});

    // A picture that cannot be encoded is no picture: the earlier one is not shared instead.
    EXPECT_FALSE(SingleImageVideo::store(platform::Image(0, 0), images));
    EXPECT_FALSE(std::filesystem::exists(SingleImageVideo::pictureFile(images)));
    const auto stale = SingleImageVideo::make(r);
    EXPECT_FALSE(stale.made);
    EXPECT_EQ(stale.domain, "InvalidImage");
    EXPECT_EQ(namesIn(videos), std::vector<std::string>{}) << "nothing is left to share";
}

}  // namespace
