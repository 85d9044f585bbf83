#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Runs a program of the system (ffmpeg) and waits for it: the program and its arguments are
/// one argument vector, handed to the program as they are, never read by a shell. Its input
/// is empty, its output is dropped, and it is stopped (killed) when it runs longer than the
/// time limit. Blocks the calling thread; any thread.
class CommandRunner {
public:
    struct Result {
        /// The program could be started.
        bool started = false;
        /// It was stopped because it ran past the time limit.
        bool timedOut = false;
        /// Its exit status when it ended by itself; none when it was killed by a signal.
        std::optional<int> exitStatus;
        bool succeeded() const { return started && !timedOut && exitStatus == 0; }
    };

    virtual ~CommandRunner() = default;
    /// argv[0] is the program, looked for in PATH when it holds no "/".
    virtual Result run(const std::vector<std::string>& argv, std::chrono::milliseconds timeLimit) = 0;

    /// The process's runner: posix_spawn, unless a test installed another.
    static CommandRunner& shared();
    /// Installs the process's runner (the caller keeps it alive); nullptr puts the real one back.
    static void setShared(CommandRunner* runner);
};

/// The real runner: posix_spawnp, standard input and outputs on /dev/null.
class SpawnCommandRunner : public CommandRunner {
public:
    Result run(const std::vector<std::string>& argv, std::chrono::milliseconds timeLimit) override;
};

/// A runner that records the argument vectors and answers with `answer` (by default a
/// successful run); `action` may make the files the program would have made.
class FakeCommandRunner : public CommandRunner {
public:
    Result run(const std::vector<std::string>& argv, std::chrono::milliseconds timeLimit) override {
        runs.push_back(argv);
        limits.push_back(timeLimit);
        if (action) action(argv);
        return answer;
    }
    std::vector<std::vector<std::string>> runs;
    std::vector<std::chrono::milliseconds> limits;
    std::function<void(const std::vector<std::string>&)> action;
    Result answer{true, false, 0};
};

}  // namespace platform
