// Replacing a file as one step, and the temporary files that killed replacements leave: the
// next replacement of the same path removes those of ended processes and nothing else. The
// killed writer is this test program itself, started again to run only the child case.

#include "common/io/FileReplacer.h"
#include "common/tests/io/IoTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using common::FileReplacer;

constexpr const char* kChildPathVariable = "KAV_REPLACER_KILL_PATH";
constexpr std::size_t kPayloadBytes = 8u << 20;
constexpr int kMaxChildren = 20;
constexpr int kCutOffSaves = 3;

class FileReplacerTest : public common::testing::TempFolderTest {
protected:
    std::vector<std::string> temporaries() const {
        std::vector<std::string> names;
        for (const std::string& name : folderEntries()) {
            if (FileReplacer::isTemporaryName(name)) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

/// A process id that no process has: a child that has already been waited for.
pid_t endedProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

/// Starts this program again to run only the writer case, replacing the file at the path.
pid_t startWriter(const std::string& file) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (text.rfind("GTEST_", 0) != 0) environment.push_back(text);
    }
    environment.push_back(std::string(kChildPathVariable) + "=" + file);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=FileReplacerKill.ChildReplacesUntilKilled";
    char* argv[] = {program.data(), filter.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int result = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? pid : -1;
}

/// Waits (bounded) for the writer to create one of its temporary files and kills it then,
/// in the middle of its write. False when no temporary file appeared in time.
bool killDuringASave(int watch, pid_t writer) {
    const std::string mark = ".tmp-" + std::to_string(writer) + "-";
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        pollfd ready{watch, POLLIN, 0};
        if (::poll(&ready, 1, 20000) <= 0) return false;
        const ssize_t length = ::read(watch, buffer, sizeof buffer);
        if (length <= 0) return false;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->len > 0 && std::string(event->name).find(mark) != std::string::npos) {
                ::kill(writer, SIGKILL);
                return true;
            }
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}

// The writer: replaces the file with large contents until it is killed. Skipped in an
// ordinary run.
TEST(FileReplacerKill, ChildReplacesUntilKilled) {
    const char* file = std::getenv(kChildPathVariable);
    if (!file) GTEST_SKIP() << "the writer of KilledSavesLeaveNoCopiesAfterTheNextSave";
    const std::string payload(kPayloadBytes, 'k');
    std::string error;
    for (int save = 0; save < 1000; ++save) FileReplacer::replace(file, payload.data(), payload.size(), error);
}

TEST_F(FileReplacerTest, KilledSavesLeaveNoCopiesAfterTheNextSave) {
    const std::string file = path("history.xml");
    writeBytes(file, "old");
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, path("").c_str(), IN_CREATE), 0);
    // Each writer's first save removes the copy the writer killed before it left.
    int cutOff = 0;
    for (int child = 0; child < kMaxChildren && cutOff < kCutOffSaves; ++child) {
        const pid_t writer = startWriter(file);
        ASSERT_GT(writer, 0);
        const bool killed = killDuringASave(watch, writer);
        if (!killed) ::kill(writer, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        ASSERT_TRUE(killed) << "the writer made no temporary file in time";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        const std::vector<std::string> left = temporaries();
        EXPECT_LE(left.size(), 1u) << "only the last writer's copy: " << ::testing::PrintToString(left);
        // Most kills land in the write; one that came after the rename cut nothing off.
        if (!left.empty()) ++cutOff;
    }
    ::close(watch);
    ASSERT_EQ(cutOff, kCutOffSaves) << "too few saves were cut off in " << kMaxChildren << " kills";
    const std::string kept = readBytes(file);
    EXPECT_TRUE(kept == "old" || kept == std::string(kPayloadBytes, 'k')) << "a whole content, never a part";

    std::string error;
    ASSERT_TRUE(FileReplacer::replace(file, "new", 3, error)) << error;
    EXPECT_EQ(readBytes(file), "new");
    EXPECT_EQ(temporaries(), std::vector<std::string>{}) << "the ended writers' copies are gone";
}

TEST_F(FileReplacerTest, ASaveRemovesOnlyItsOwnPathsCopiesOfEndedProcesses) {
    const std::string ended = std::to_string(endedProcessId());
    const std::string running = std::to_string(::getppid());
    const std::string self = std::to_string(::getpid());
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {"user-defaults.ini.tmp-" + ended + "-0", true},
        {"user-defaults.ini.tmp-" + ended + "-17", true},
        {"user-defaults.ini.tmp-" + running + "-0", false},       // its process may still rename it
        {"user-defaults.ini.tmp-" + self + "-99", false},         // another thread's save of this process
        {"other.ini.tmp-" + ended + "-0", false},                 // another path's
        {"user-defaults.ini.old.tmp-" + ended + "-0", false},     // another path's
        {"user-defaults.ini.tmp-" + ended + "-0.bak", false},     // no temporary name
        {"user-defaults.ini.tmp-" + ended, false},                // no temporary name
        {"user-defaults.ini.tmp-0-1", false},                     // no process id
        {"user-defaults.ini.tmp-99999999999-1", false},           // no process id
    };
    for (const auto& c : cases) writeBytes(path(c.name), "partial");
    std::string error;
    ASSERT_TRUE(FileReplacer::replace(path("user-defaults.ini"), "[a]\n", 4, error)) << error;
    EXPECT_EQ(readBytes(path("user-defaults.ini")), "[a]\n");
    for (const auto& c : cases) {
        EXPECT_EQ(std::filesystem::exists(path(c.name)), !c.removed) << c.name;
        if (!c.removed) { EXPECT_EQ(readBytes(path(c.name)), "partial") << c.name; }
    }
}

TEST(FileReplacerNameTest, TemporaryNamesAndTheirProcess) {
    const struct {
        const char* name;
        bool temporary;
        long owner;
    } cases[] = {
        {"history.xml.tmp-123-0", true, 123},
        {"a.tmp-1-2.tmp-45-6", true, 45},
        {"history.xml.tmp-123-", false, 0},
        {"history.xml.tmp--0", false, 0},
        {"history.xml.tmp-12a-0", false, 0},
        {"history.xml", false, 0},
        {"history.xml.tmp-0-0", true, 0},
        {"history.xml.tmp-2147483648-0", true, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileReplacer::isTemporaryName(c.name), c.temporary) << c.name;
        EXPECT_EQ(FileReplacer::temporaryOwner(c.name), c.owner) << c.name;
    }
}

} // namespace
