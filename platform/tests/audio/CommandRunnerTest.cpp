// The program runner: an argument vector reaches the program as it is, and a program that runs
// too long is stopped.

#include "AudioTestSupport.h"

#include "platform/audio/CommandRunner.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace std::chrono_literals;
using platform::SpawnCommandRunner;

TEST(CommandRunnerTest, ArgumentsReachTheProgramUnreadByAShell) {
    audiotest::ScratchFolder folder;
    SpawnCommandRunner runner;
    // Quotes, blanks, a semicolon and a dollar sign: a shell would have split or run them.
    const std::string name = (folder.path / "a \"b\"; touch pwned $HOME").string();
    const auto result = runner.run({"touch", name}, 5s);
    EXPECT_TRUE(result.succeeded());
    EXPECT_TRUE(std::filesystem::exists(name));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "pwned"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), std::filesystem::directory_iterator()), 1);
}

TEST(CommandRunnerTest, ExitStatusesAMissingProgramAndTheTimeLimit) {
    SpawnCommandRunner runner;
    const auto failed = runner.run({"false"}, 5s);
    EXPECT_TRUE(failed.started);
    EXPECT_EQ(failed.exitStatus, 1);
    EXPECT_FALSE(failed.succeeded());

    EXPECT_FALSE(runner.run({"kav-no-such-program-anywhere"}, 5s).started);
    EXPECT_FALSE(runner.run({}, 5s).started);

    const auto started = std::chrono::steady_clock::now();
    const auto stopped = runner.run({"sleep", "30"}, 150ms);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_TRUE(stopped.started);
    EXPECT_TRUE(stopped.timedOut);
    EXPECT_FALSE(stopped.exitStatus.has_value());
    EXPECT_FALSE(stopped.succeeded());
}
