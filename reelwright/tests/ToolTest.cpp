#include "reelwright/src/ffmpeg/Tool.h"

#include "reelwright/src/helper/Console.h"
#include "reelwright/src/helper/RunStop.h"
#include "reelwright/tests/FakeRunner.h"

#include <gtest/gtest.h>

#include <sstream>

namespace reelwright::ffmpeg {
namespace {

using common::String;

TEST(ToolTest, VersionChoosesTheJoin) {
    struct Case {
        const char* output;
        const char* version;
        const char16_t* choice;
    };
    const Case cases[] = {
        {"ffmpeg version 4.2.2 Copyright", "4.2.2", u"F"},
        {"ffmpeg version 4.3 Copyright", "4.3", u"X"},
        {"ffmpeg version 4.3.1 Copyright", "4.3.1", u"X"},
        {"ffmpeg version 5.1 Copyright", "5.1", u"X"},
        {"ffmpeg version 10.0 Copyright", "10.0", u"X"},
        {"ffmpeg version 3.10.2 Copyright", "3.10.2", u"F"},
        {"ffmpeg version 5.1.9-0+deb12u1 Copyright (c) 2000-2025", "5.1.9", u"X"},
        // The first "version N.N" counts, not a later library version.
        {"ffmpeg version n4.2 built\nlibavutil version 58.2.100", "58.2.100", u"X"},
    };
    for (const auto& c : cases) {
        String version = Tool::findVersion(String::fromUtf8(c.output));
        EXPECT_EQ(version.toUtf8(), c.version) << c.output;
        EXPECT_EQ(Tool::compareVersion(version), String(c.choice)) << c.output;
    }
}

TEST(ToolTest, BuildWithoutVersionNumberIsAskedForItsFilters) {
    struct Case {
        const char* filters;
        const char16_t* choice;
    };
    for (const auto& c : {Case{" ... xfade             VV->V      Cross fade one video with another.\n", u"X"},
                          Case{" ... fade              V->V       Fade in/out input video.\n", u"F"}}) {
        testing::FakeRunner runner;
        runner.version = "ffmpeg version N-112233-gabcdef Copyright\n";
        runner.answer = [&](const testing::RecordedRun& run) -> std::optional<osutil::ProcessResult> {
            if (run.arguments.back() == "-filters") {
                return osutil::ProcessResult{true, 0, String::fromUtf8(c.filters), String()};
            }
            return std::nullopt;
        };
        std::ostringstream out, err;
        helper::Console console(out, err);
        Tool tool(runner, console);
        EXPECT_EQ(tool.parseVersion(), String(c.choice));
        EXPECT_EQ(runner.runs().size(), 2u);
    }
}

TEST(ToolTest, FailuresStopWithErrorAndOutput) {
    struct Case {
        osutil::ProcessResult result;
        std::string logText;
    };
    const Case cases[] = {
        {{true, 1, u"Invalid argument\n", u"exit status 1"}, "exit status 1: Invalid argument\n"},
        {{false, -1, u"", u"exec: \"ffmpeg\": No such file or directory"},
         "exec: \"ffmpeg\": No such file or directory: "},
    };
    for (const auto& c : cases) {
        testing::FakeRunner runner;
        runner.answer = [&](const testing::RecordedRun&) { return std::optional(c.result); };
        std::ostringstream out, err;
        helper::Console console(out, err);
        Tool tool(runner, console);
        try {
            tool.ffmpeg({u"-i", u"x"});
            ADD_FAILURE() << "no stop";
        } catch (const helper::RunStop& stop) {
            EXPECT_EQ(stop.kind(), helper::RunStop::Kind::LogOnly);
            EXPECT_EQ(stop.text().toUtf8(), c.logText);
        }
    }
}

TEST(ToolTest, LengthAnswersThatAreNoNumberStopTheRun) {
    for (const char* answer : {"", "N/A\n", "nan", "-1.0", "1.0 2.0", "inf"}) {
        testing::FakeRunner runner;
        runner.answer = [&](const testing::RecordedRun&) {
            return std::optional(osutil::ProcessResult{true, 0, String::fromUtf8(answer), String()});
        };
        std::ostringstream out, err;
        helper::Console console(out, err);
        Tool tool(runner, console);
        EXPECT_THROW(tool.videoLength(u"/t/a.mp4"), helper::RunStop) << answer;
    }
    testing::FakeRunner runner;
    runner.answer = [](const testing::RecordedRun&) {
        return std::optional(osutil::ProcessResult{true, 0, u" 4.040000\n", String()});
    };
    std::ostringstream out, err;
    helper::Console console(out, err);
    Tool tool(runner, console);
    EXPECT_DOUBLE_EQ(tool.videoLength(u"/t/a.mp4"), 4.04);
    EXPECT_EQ(out.str(), "File: /t/a.mp4\n");
}

} // namespace
} // namespace reelwright::ffmpeg
