/*
 * Reads process trees of the live system, with the test process as root and real children spawned
 * below it. One test checks membership, names and memory figures for a known child, then that a
 * process which has ended yields empty results and zero. The other scans repeatedly while threads
 * start and reap short processes, so entries vanish in the middle of a scan.
 */
#include "platform/core/ProcessTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

TEST(ProcessTreeTest, AProcessStartedBelowIsFoundByNameAndCountedInTheTree) {
    pid_t child = 0;
    char program[] = "/bin/sleep";
    char seconds[] = "30";
    char* arguments[] = {program, seconds, nullptr};
    // posix_spawn returns the error number itself, so 0 means the child was started.
    ASSERT_EQ(posix_spawn(&child, program, nullptr, nullptr, arguments, environ), 0);
    const std::vector<int> tree = ProcessTree::of(getpid());
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree.front(), getpid());
    EXPECT_NE(std::find(tree.begin(), tree.end(), child), tree.end());
    // Exact equality: the child must be the one descendant with this name, so the test process may
    // have no other sleep below it.
    EXPECT_EQ(ProcessTree::descendantsNamed(getpid(), "sleep"), std::vector<int>{child});
    // This name has 15 characters, the most Linux keeps for a command name.
    EXPECT_TRUE(ProcessTree::descendantsNamed(getpid(), "WebKitWebProces").empty());
    EXPECT_EQ(ProcessTree::commandName(child), "sleep");

    const long own = ProcessTree::proportionalKilobytes(getpid());
    EXPECT_GT(own, 0);
    EXPECT_GE(ProcessTree::treeProportionalKilobytes(getpid()), own);
    // Alone, the libraries this tree shares with the rest of the machine count wholly.
    EXPECT_GE(ProcessTree::treeAloneKilobytes(getpid()), ProcessTree::treeProportionalKilobytes(getpid()));

    kill(child, SIGKILL);
    // Killing is not enough: until it is reaped, the child stays in the process table as a zombie
    // and could still be found.
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(ProcessTree::of(child).empty()) << "a process gone has no tree";
    EXPECT_EQ(ProcessTree::proportionalKilobytes(child), 0);
    EXPECT_TRUE(ProcessTree::commandName(child).empty());
}

TEST(ProcessTreeTest, ProcessesEndingWhileTheTreeIsReadAreLeftOut) {
    // Short processes started and reaped all the while: some end between the open of their
    // status and its read, which fails then.
    std::atomic<bool> stop{false};
    std::vector<std::thread> churn;
    for (int thread = 0; thread < 4; ++thread) {
        churn.emplace_back([&stop] {
            char program[] = "/bin/true";
            char* arguments[] = {program, nullptr};
            while (!stop) {
                pid_t child = 0;
                if (posix_spawn(&child, program, nullptr, nullptr, arguments, environ) == 0) waitpid(child, nullptr, 0);
            }
        });
    }
    bool found = true;
    for (int scan = 0; scan < 600 && found; ++scan) {
        // An exception must not leave the test here, since destroying the unjoined churn threads
        // would terminate the program. It is recorded as a failure, and the loop ends.
        try {
            const std::vector<int> tree = ProcessTree::of(getpid());
            found = !tree.empty() && tree.front() == getpid();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "scan " << scan << " threw: " << error.what();
            found = false;
        }
    }
    // Has to precede the joins, as the churn threads loop until they see it.
    stop = true;
    for (auto& thread : churn) thread.join();
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace platform
