// The program runner: an argument vector reaches the program as it is, a program that runs too
// long is stopped, and a background one runs nicer than its caller.

#include "AudioTestSupport.h"

#include "platform/audio/CommandRunner.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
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

// A background program, and what it starts, runs nicer than its caller by the background step,
// under the ordinary policy: on a machine kept busy by other programs it still gets its share of
// a core (at SCHED_IDLE it got none, and a clip to share took most of a minute). The caller keeps
// its own niceness.
TEST(CommandRunnerTest, ABackgroundProgramAndWhatItStartsRunNicerAndTheCallerKeepsItsPriority) {
    audiotest::ScratchFolder folder;
    SpawnCommandRunner runner;
    // The scheduling policy and niceness of the program the started shell runs, from its
    // /proc/PID/stat.
    const auto ofGrandchild = [&](platform::CommandRunner::Priority priority) {
        const auto file = folder.path / "stat";
        std::filesystem::remove(file);
        EXPECT_TRUE(runner.run({"sh", "-c", "cat /proc/self/stat > \"$0\"", file.string()}, 5s, priority).succeeded());
        std::ifstream in(file);
        const std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto nameEnd = stat.rfind(')');
        if (nameEnd == std::string::npos) return std::make_pair(-1, -100);
        std::istringstream words(stat.substr(nameEnd + 1));
        std::vector<std::string> fields;
        for (std::string field; words >> field;) fields.push_back(field);
        // Counted from the state, the third field: the niceness is the 19th, the policy the 41st.
        if (fields.size() < 39) return std::make_pair(-1, -100);
        return std::make_pair(std::stoi(fields[38]), std::stoi(fields[16]));
    };
    const int policy = sched_getscheduler(0);
    const int nice = getpriority(PRIO_PROCESS, 0);
    const auto background = ofGrandchild(platform::CommandRunner::Priority::background);
    EXPECT_EQ(background.first, policy) << "the ordinary policy, not SCHED_IDLE";
    EXPECT_EQ(background.second, std::min(nice + platform::CommandRunner::BackgroundNiceness, 19));
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), nice) << "the calling thread keeps its priority";
    EXPECT_EQ(ofGrandchild(platform::CommandRunner::Priority::normal), std::make_pair(policy, nice));
}
