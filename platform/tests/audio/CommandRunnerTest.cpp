// The program runner: an argument vector reaches the program as it is, a program that runs too
// long is stopped, and a background one runs at idle priority.

#include "AudioTestSupport.h"

#include "platform/audio/CommandRunner.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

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

TEST(CommandRunnerTest, AnIdleProgramAndWhatItStartsRunIdleAndTheCallerKeepsItsPolicy) {
    audiotest::ScratchFolder folder;
    SpawnCommandRunner runner;
    // The scheduling policy of the program the started shell runs, from its /proc/PID/stat.
    const auto policyOfGrandchild = [&](platform::CommandRunner::Priority priority) {
        const auto file = folder.path / "stat";
        std::filesystem::remove(file);
        EXPECT_TRUE(runner.run({"sh", "-c", "cat /proc/self/stat > \"$0\"", file.string()}, 5s, priority).succeeded());
        std::ifstream in(file);
        const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos) return -1;
        std::istringstream words(stat.substr(nameEnd + 1));
        std::vector<std::string> fields;
        for (std::string field; words >> field;) fields.push_back(field);
        // Counted from the state, the third field: the policy is the 41st.
        return fields.size() >= 39 ? std::stoi(fields[38]) : -1;
    };
    const int own = sched_getscheduler(0);
    EXPECT_EQ(policyOfGrandchild(platform::CommandRunner::Priority::idle), SCHED_IDLE);
    EXPECT_EQ(sched_getscheduler(0), own) << "the calling thread is not left idle";
    EXPECT_EQ(policyOfGrandchild(platform::CommandRunner::Priority::normal), own);
}
