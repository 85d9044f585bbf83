#pragma once

// Starting and ending programs from tests: bounded waits only, and a started program is always
// ended (SIGTERM, then SIGKILL) when its handle goes.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace platform::testsupport {

/// A started program. Its standard output and error go to `logFile` (or /dev/null); an extra
/// pipe can carry lines from it (`statusDescriptor` in the child, read with readAvailable).
class ChildProcess {
public:
    struct Options {
        std::vector<std::string> argv;
        /// Extra NAME=VALUE entries on top of this process's environment.
        std::vector<std::string> environment;
        std::string logFile = "/dev/null";
        /// When not -1: a pipe whose writing end the child holds at this descriptor number.
        int statusDescriptor = -1;
        /// Capture standard output into a pipe instead of the log file (read with readAvailable).
        bool captureOutput = false;
    };

    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { stop(std::chrono::milliseconds(2000)); }

    /// Starts the program; false when it cannot be started.
    bool start(const Options& options) {
        int pipeEnds[2] = {-1, -1};
        const bool wantsPipe = options.statusDescriptor >= 0 || options.captureOutput;
        if (wantsPipe && pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
        // Kept above the numbers the child is given, so that no dup2 maps an end onto itself
        // (which would leave it closed on exec).
        for (int& end : pipeEnds) {
            if (end >= 0 && end < 10) {
                const int moved = fcntl(end, F_DUPFD_CLOEXEC, 10);
                close(end);
                end = moved;
            }
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (options.captureOutput) {
            posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
        } else {
            posix_spawn_file_actions_addopen(&actions, 1, options.logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        }
        if (options.captureOutput) {
            posix_spawn_file_actions_addopen(&actions, 2, options.logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        } else {
            posix_spawn_file_actions_adddup2(&actions, 1, 2);
        }
        if (options.statusDescriptor >= 0) posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], options.statusDescriptor);
        std::vector<std::string> environment;
        for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
        for (const auto& extra : options.environment) {
            const std::string name = extra.substr(0, extra.find('=') + 1);
            std::erase_if(environment, [&name](const std::string& entry) { return entry.rfind(name, 0) == 0; });
            environment.push_back(extra);
        }
        std::vector<char*> argv;
        for (const auto& argument : options.argv) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (auto& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        const int error = posix_spawnp(&mPid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (wantsPipe) {
            close(pipeEnds[1]);
            mRead = pipeEnds[0];
        }
        if (error != 0) {
            mPid = -1;
            return false;
        }
        return true;
    }

    pid_t pid() const { return mPid; }
    bool running() {
        reap(false);
        return mPid > 0;
    }
    std::optional<int> exitStatus() const { return mStatus; }

    /// Reads what the pipe holds, waiting at most `wait` for the first bytes; empty at its end
    /// or when nothing came.
    std::string readAvailable(std::chrono::milliseconds wait) {
        if (mRead < 0) return {};
        pollfd ready{mRead, POLLIN, 0};
        if (poll(&ready, 1, static_cast<int>(wait.count())) <= 0) return {};
        char buffer[4096];
        const ssize_t count = read(mRead, buffer, sizeof buffer);
        if (count <= 0) {
            close(mRead);
            mRead = -1;
            return {};
        }
        return std::string(buffer, static_cast<std::size_t>(count));
    }
    bool pipeOpen() const { return mRead >= 0; }

    /// Waits at most `timeout` for the program to end by itself; true when it has.
    bool waitForExit(std::chrono::milliseconds timeout, const std::function<void()>& whileWaiting = {}) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (running() && std::chrono::steady_clock::now() < deadline) {
            if (whileWaiting) {
                whileWaiting();
            } else {
                usleep(2000);
            }
        }
        return !running();
    }

    /// Asks the program to end (SIGTERM), then kills it when it has not ended within `grace`.
    void stop(std::chrono::milliseconds grace) {
        if (mPid > 0) {
            kill(mPid, SIGTERM);
            if (!waitForExit(grace)) {
                kill(mPid, SIGKILL);
                reap(true);
            }
        }
        if (mRead >= 0) {
            close(mRead);
            mRead = -1;
        }
    }

private:
    void reap(bool block) {
        if (mPid <= 0) return;
        int status = 0;
        const pid_t done = waitpid(mPid, &status, block ? 0 : WNOHANG);
        if (done == mPid || (done < 0 && errno == ECHILD)) {
            if (done == mPid) mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            mPid = -1;
        }
    }

    pid_t mPid = -1;
    int mRead = -1;
    std::optional<int> mStatus;
};

/// Runs a program to its end within `timeout` (killed after it) and answers its standard output,
/// or nothing when it failed or timed out; then `failure`, when given, says why (the exit status
/// or the time-out, and what the program wrote to its standard error). `whileWaiting` runs in
/// between (a test that owns a window keeps its main loop turning there).
inline std::optional<std::string> runProgram(const std::vector<std::string>& argv, std::chrono::milliseconds timeout,
                                             const std::function<void()>& whileWaiting = {},
                                             std::string* failure = nullptr) {
    ChildProcess child;
    ChildProcess::Options options;
    options.argv = argv;
    options.captureOutput = true;
    // What the program writes to its standard error, read back only when it failed.
    struct ErrorsFile {
        char path[20] = "/tmp/kav-run-XXXXXX";
        int fd = -1;
        ~ErrorsFile() {
            if (fd < 0) return;
            close(fd);
            unlink(path);
        }
    } errors;
    if (failure && (errors.fd = mkstemp(errors.path)) >= 0) options.logFile = errors.path;
    const auto fail = [&](const std::string& what) -> std::optional<std::string> {
        if (!failure) return std::nullopt;
        *failure = what;
        char text[512];
        const ssize_t read = errors.fd < 0 ? 0 : pread(errors.fd, text, sizeof text, 0);
        if (read > 0) failure->append(": ").append(text, static_cast<std::size_t>(read));
        return std::nullopt;
    };
    if (!child.start(options)) return fail("not started");
    std::string output;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline && (child.pipeOpen() || child.running())) {
        output += child.readAvailable(std::chrono::milliseconds(whileWaiting ? 1 : 20));
        if (whileWaiting) {
            whileWaiting();
        } else if (!child.pipeOpen()) {
            usleep(1000);
        }
    }
    if (child.running()) {
        child.stop(std::chrono::milliseconds(200));
        return fail("still running after " + std::to_string(timeout.count()) + " ms");
    }
    if (child.exitStatus().value_or(1) != 0) return fail("exit status " + std::to_string(child.exitStatus().value_or(-1)));
    return output;
}

}  // namespace platform::testsupport
