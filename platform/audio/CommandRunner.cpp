#include "platform/audio/CommandRunner.h"

#include "common/lang/Log.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <thread>

extern char** environ;

namespace platform {

namespace {

std::atomic<CommandRunner*>& installedCommandRunner() {
    static std::atomic<CommandRunner*> installed{nullptr};
    return installed;
}

CommandRunner::Result spawnFinishedWith(int status) {
    CommandRunner::Result result;
    result.started = true;
    if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
    return result;
}

/// Starts the program from the calling thread, or, for a background one, from a thread of its
/// own made nicer first: the program inherits the niceness of the thread that starts it, and the
/// caller's own is left as it was (a thread cannot take back the niceness it gave up).
int spawnProgram(pid_t& child, char* const* arguments, const posix_spawn_file_actions_t& actions,
                 const posix_spawnattr_t& attributes, CommandRunner::Priority priority) {
    const auto spawn = [&] { return posix_spawnp(&child, arguments[0], &actions, &attributes, arguments, environ); };
    if (priority != CommandRunner::Priority::background) return spawn();
    int error = 0;
    try {
        std::thread starter([&] {
            // Linux keeps a niceness per thread: PRIO_PROCESS with 0 is this thread's.
            errno = 0;
            const int own = getpriority(PRIO_PROCESS, 0);
            if (errno != 0 || setpriority(PRIO_PROCESS, 0, own + CommandRunner::BackgroundNiceness) != 0) {
                KAV_LOG_WARNING(std::string("CommandRunner: cannot start at a lower priority: ") + std::strerror(errno));
            }
            error = spawn();
        });
        starter.join();
    } catch (const std::system_error&) {
        KAV_LOG_WARNING("CommandRunner: no thread to start at a lower priority from");
        error = spawn();
    }
    return error;
}

}  // namespace

CommandRunner& CommandRunner::shared() {
    if (CommandRunner* installed = installedCommandRunner().load()) return *installed;
    static SpawnCommandRunner runner;
    return runner;
}

void CommandRunner::setShared(CommandRunner* runner) { installedCommandRunner().store(runner); }

CommandRunner::Result SpawnCommandRunner::run(const std::vector<std::string>& argv,
                                              std::chrono::milliseconds timeLimit, Priority priority) {
    Result result;
    if (argv.empty() || argv.front().empty()) return result;
    std::vector<char*> arguments;
    arguments.reserve(argv.size() + 1);
    for (const std::string& argument : argv) arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        posix_spawn_file_actions_addopen(&actions, descriptor, "/dev/null",
                                         descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    }
    // The child gets a process group of its own, so that a time-out ends what it started too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t child = 0;
    const int error = spawnProgram(child, arguments.data(), actions, attributes, priority);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        KAV_LOG_WARNING("CommandRunner: cannot start " + argv.front() + ": " + std::strerror(error));
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + timeLimit;
    auto pause = std::chrono::milliseconds(1);
    while (true) {
        int status = 0;
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child) return spawnFinishedWith(status);
        if (ended < 0 && errno != EINTR) {
            result.started = true;
            return result;
        }
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    KAV_LOG_WARNING("CommandRunner: " + argv.front() + " ran past its time limit and was stopped");
    kill(-child, SIGKILL);
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    result.started = true;
    result.timedOut = true;
    return result;
}

}  // namespace platform
