// The lock a process holds on a file: another holder is refused while it lives, within the
// process too, and it ends with its holder, by a kill as well as by its end.
#include "common/io/FileLock.h"
#include "common/tests/io/IoTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using common::FileLock;

class FileLockTest : public common::testing::TempFolderTest {};

TEST_F(FileLockTest, AHolderIsRefusedWhileAnotherLivesAndTheLockEndsWithItsHolder) {
    const std::string file = path("draft.json");
    {
        auto first = FileLock::tryTake(file);
        ASSERT_TRUE(first && first->held());
        EXPECT_FALSE(FileLock::tryTake(file)) << "a second holder in the same process";
    }
    EXPECT_TRUE(FileLock::tryTake(file)) << "free once its holder has gone";

    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto lock = FileLock::wait(file);
        if (::write(held[1], lock->held() ? "y" : "n", 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    char answer = 0;
    ASSERT_EQ(::read(held[0], &answer, 1), 1);
    ::close(held[0]);
    ::close(held[1]);
    ASSERT_EQ(answer, 'y');
    EXPECT_FALSE(FileLock::tryTake(file)) << "held by another process";
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    auto after = FileLock::wait(file);
    EXPECT_TRUE(after->held()) << "a killed holder's lock ends with it";
    EXPECT_FALSE(FileLock::tryTake(path("missing/folder/file"))) << "no lock file, no lock";
}

}  // namespace
