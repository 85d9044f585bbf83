#include "reelwright/src/os/SpawnRunner.h"
#include "reelwright/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>

namespace reelwright::osutil {
namespace {

using common::String;

TEST(SpawnRunnerTest, AProgramThatNeitherWritesNorEndsIsKilled) {
    // A named pipe inside a template's folder passes for a sound; ffmpeg would wait for ever to
    // open it, as cat does here, and the run with it.
    testing::TempFolder folder;
    const std::string fifo = folder / "narration.wav";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::vector<String> command;
        bool killed;
        const char* output;
    };
    const Case cases[] = {
        {"writes and ends", {u"sh", u"-c", u"echo one; echo two >&2"}, false, "one\ntwo\n"},
        {"ends with a failure", {u"sh", u"-c", u"echo no; exit 3"}, false, "no\n"},
        // The silence is a deadline between bytes, not on the whole run.
        {"writes all along for longer than the silence",
         {u"sh", u"-c", u"i=0; while [ $i -lt 30 ]; do echo $i; sleep 0.1; i=$((i+1)); done; echo done"}, false,
         nullptr},
        {"waits to open a named pipe", {u"cat", String::fromUtf8(fifo)}, true, ""},
        {"writes, then waits for ever", {u"sh", u"-c", u"echo started; exec sleep 600"}, true, "started\n"},
        {"closes its output, then waits for ever", {u"sh", u"-c", u"exec >&- 2>&-; exec sleep 600"}, true, ""},
    };
    SpawnRunner runner(std::chrono::milliseconds(2000));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<String> arguments(c.command.begin() + 1, c.command.end());
        ProcessResult result = runner.run(c.command.front(), arguments);
        EXPECT_TRUE(result.started);
        if (c.output != nullptr) {
            EXPECT_EQ(result.output.toUtf8(), c.output);
        }
        if (c.killed) {
            EXPECT_EQ(result.status, 128 + SIGKILL);
            EXPECT_EQ(result.error.toUtf8(), "killed after 2000 ms without output or end");
            EXPECT_FALSE(result.succeeded());
        } else {
            EXPECT_NE(result.status, 128 + SIGKILL) << result.error.toUtf8();
            EXPECT_TRUE(result.output.endsWith(u"\n")) << result.output.toUtf8();
        }
    }
    EXPECT_EQ(runner.run(u"sh", {u"-c", u"exit 3"}).status, 3);
}

} // namespace
} // namespace reelwright::osutil
