// The media maker's program runs, with a fake runner: the arguments, the temporary name renamed
// onto the output when complete, and nothing left behind when a run fails.
#include "sharing/MediaFileMaker.h"

#include "sharing/FFmpegWrapper.h"

#include "../support/TempFolder.h"

#include "platform/audio/CommandRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace {

using app::MediaFileMaker;

class MediaFileMakerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::CommandRunner::setShared(&runner);
        // The fake program writes its last argument, as ffmpeg writes its output.
        runner.action = [](const std::vector<std::string>& argv) {
            std::ofstream(argv.back().substr(std::string("file:").size())) << "media";
        };
        request.chapterAudio = folder.path / "JON_1.wav";
        request.ranges = {{200, 1200}};
        request.output = folder.path / "Jonah_1_1.m4a";
        std::ofstream(request.output) << "";  // the reserved name
    }
    void TearDown() override { platform::CommandRunner::setShared(nullptr); }
    std::vector<std::string> filesLeft() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::TempFolder folder;
    platform::FakeCommandRunner runner;
    app::MediaMakeRequest request;
};

TEST_F(MediaFileMakerTest, FilesAreNamedAsFilesAndEveryStretchIsJoined) {
    const auto argv = MediaFileMaker::audioClipArguments("-evil name.wav", {{200, 1200}, {2700, std::nullopt}}, "out.part");
    EXPECT_EQ(argv.front(), "ffmpeg");
    EXPECT_NE(std::find(argv.begin(), argv.end(), "file:-evil name.wav"), argv.end()) << "never read as an option";
    EXPECT_EQ(argv.back(), "file:out.part");
    const auto filter = std::find(argv.begin(), argv.end(), "-filter_complex");
    ASSERT_NE(filter, argv.end());
    EXPECT_EQ(*(filter + 1), "[0:a]atrim=start=0.200:end=1.200,asetpts=PTS-STARTPTS[s0];"
                             "[0:a]atrim=start=2.700,asetpts=PTS-STARTPTS[s1];[s0][s1]concat=n=2:v=0:a=1[clip]");
    const auto video = MediaFileMaker::stillVideoArguments("p.png", "a.m4a", "v.part");
    EXPECT_NE(std::find(video.begin(), video.end(), "file:p.png"), video.end());
    EXPECT_NE(std::find(video.begin(), video.end(), "-shortest"), video.end());
}

TEST_F(MediaFileMakerTest, TheFinishedFileIsRenamedOntoTheOutput) {
    const auto result = MediaFileMaker::make(request);
    ASSERT_TRUE(result.made) << result.problem;
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(runner.runs[0].back(), "file:" + request.output.string() + ".part");
    EXPECT_EQ(filesLeft(), std::vector<std::string>{"Jonah_1_1.m4a"});
    EXPECT_GT(std::filesystem::file_size(request.output), 0u);

    // A video: the clip first, then the picture with it; the clip does not stay.
    request.output = folder.path / "Jonah_1_1.mp4";
    request.picture = folder.path / "still.png";
    std::ofstream(*request.picture) << "png";
    ASSERT_TRUE(MediaFileMaker::make(request).made);
    EXPECT_EQ(runner.runs.size(), 3u);
    EXPECT_EQ(filesLeft(), (std::vector<std::string>{"Jonah_1_1.m4a", "Jonah_1_1.mp4", "still.png"}));
    // Background work: every run below the main loop's priority, so that it is never kept waiting.
    EXPECT_EQ(runner.priorities, std::vector<platform::CommandRunner::Priority>(3, platform::CommandRunner::Priority::background));
}

TEST_F(MediaFileMakerTest, AFailedRunLeavesNothingAndSaysWhy) {
    struct Case {
        const char* name;
        platform::CommandRunner::Result answer;
        bool writes;
        const char* problem;
    };
    const std::vector<Case> cases = {
        {"not started", {false, false, std::nullopt}, false, "could not be started"},
        {"timed out", {true, true, std::nullopt}, true, "ran too long"},
        {"failed", {true, false, 1}, true, "failed"},
        {"succeeded without output", {true, false, 0}, false, "made no"},
    };
    for (const auto& c : cases) {
        std::ofstream(request.output) << "";
        runner.answer = c.answer;
        if (!c.writes) runner.action = nullptr;
        const auto result = MediaFileMaker::make(request);
        EXPECT_FALSE(result.made) << c.name;
        EXPECT_NE(result.problem.find(c.problem), std::string::npos) << c.name << ": " << result.problem;
        EXPECT_TRUE(filesLeft().empty()) << c.name << ": neither the part nor the reserved output stays";
    }
    request.ranges.clear();
    EXPECT_FALSE(MediaFileMaker::make(request).made) << "no stretch: nothing to run";
}

TEST_F(MediaFileMakerTest, AnMp3ClipRunsFfmpegByArgumentsWithoutInputOrOverwriting) {
    app::FFmpegWrapper ffmpeg;
    // The fake program writes its output: here in the test's folder.
    const auto target = folder.path / "a:b.mp3";
    const auto arguments = MediaFileMaker::mp3ClipArguments("-i x|y.wav", {{200, 1200}}, target, "p");
    EXPECT_EQ(ffmpeg.execute(arguments, std::chrono::seconds(7)), app::FFmpegOutcome::success);
    ASSERT_EQ(runner.runs.size(), 1u);
    EXPECT_EQ(runner.runs[0], (std::vector<std::string>{"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-n",
                                                        "-i", "file:-i x|y.wav", "-filter_complex",
                                                        "[0:a]atrim=start=0.200:end=1.200,asetpts=PTS-STARTPTS[s0];"
                                                        "[s0]concat=n=1:v=0:a=1[clip]",
                                                        "-map", "[clip]", "-c:a", "libmp3lame", "-f", "mp3",
                                                        "-progress", "file:p", "file:" + target.string()}));
    EXPECT_EQ(runner.limits[0], std::chrono::seconds(7));
    EXPECT_EQ(runner.priorities[0], platform::CommandRunner::Priority::background) << "background work";
    struct Case {
        platform::CommandRunner::Result answer;
        app::FFmpegOutcome outcome;
    };
    for (const Case& c : std::vector<Case>{{{false, false, std::nullopt}, app::FFmpegOutcome::error},
                                           {{true, true, std::nullopt}, app::FFmpegOutcome::error},
                                           {{true, false, 1}, app::FFmpegOutcome::error},
                                           {{true, false, std::nullopt}, app::FFmpegOutcome::neither}}) {
        runner.answer = c.answer;
        runner.action = nullptr;
        EXPECT_EQ(ffmpeg.execute({}, std::chrono::seconds(1)), c.outcome);
    }
}

TEST_F(MediaFileMakerTest, AnMp3ClipIsMadeInOneRunAndOnlyASuccessfulRunCounts) {
    std::filesystem::remove(request.output);
    request.output = folder.path / "Jonah_1_1.MP3";
    std::ofstream(request.output) << "";
    struct Runner : app::FFmpegWrapperDelegate {
        app::FFmpegOutcome outcome = app::FFmpegOutcome::success;
        std::vector<std::vector<std::string>> runs;
        app::FFmpegOutcome execute(const std::vector<std::string>& arguments, std::chrono::milliseconds) override {
            runs.push_back(arguments);
            std::ofstream(arguments.back().substr(5)) << "mp3";
            return outcome;
        }
    } ffmpeg;
    auto result = MediaFileMaker::make(request, &ffmpeg);
    ASSERT_TRUE(result.made) << result.problem;
    EXPECT_EQ(result.file, request.output);
    EXPECT_TRUE(runner.runs.empty()) << "the clip is not made twice";
    ASSERT_EQ(ffmpeg.runs.size(), 1u);
    EXPECT_EQ(ffmpeg.runs[0].back(), "file:" + request.output.string() + ".part");
    EXPECT_EQ(filesLeft(), std::vector<std::string>{"Jonah_1_1.MP3"});

    // Failed, or stopped from outside: nothing is left, the reserved name neither.
    for (const auto outcome : {app::FFmpegOutcome::error, app::FFmpegOutcome::neither}) {
        std::ofstream(request.output) << "";
        ffmpeg.outcome = outcome;
        result = MediaFileMaker::make(request, &ffmpeg);
        EXPECT_FALSE(result.made);
        EXPECT_NE(result.problem.find("MP3"), std::string::npos) << result.problem;
        EXPECT_TRUE(filesLeft().empty());
    }
}

TEST_F(MediaFileMakerTest, AClipShorterThanItsStretchesIsAFailure) {
    // The progress file as ffmpeg writes it: reports on the way and one at the end.
    const auto progress = folder.path / "p.txt";
    std::ofstream(progress) << "out_time_us=400000\nprogress=continue\nout_time_us=998000\nprogress=end\n";
    EXPECT_EQ(MediaFileMaker::progressLength(progress), std::chrono::milliseconds(998));
    std::ofstream(progress) << "out_time_us=N/A\nprogress=end\n";
    EXPECT_EQ(MediaFileMaker::progressLength(progress), std::nullopt);

    runner.action = [](const std::vector<std::string>& argv) {
        std::ofstream(argv.back().substr(std::string("file:").size())) << "media";
        const auto at = std::find(argv.begin(), argv.end(), "-progress");
        if (at != argv.end()) std::ofstream((at + 1)->substr(5)) << "out_time_us=600000\nprogress=end\n";
    };
    const auto result = MediaFileMaker::make(request);
    EXPECT_FALSE(result.made) << "600 ms of a 1,000 ms stretch";
    EXPECT_NE(result.problem.find("ends before"), std::string::npos) << result.problem;
    EXPECT_EQ(filesLeft(), std::vector<std::string>{"p.txt"});
}

}  // namespace
