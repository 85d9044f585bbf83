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
    /// How the program is scheduled. `background` is for media work the reader waits for (a
    /// clip to share): the program and its threads run ten steps of niceness below the caller, so
    /// that the desktop's main loop takes nearly all of a core it shares with them, while on a
    /// machine kept busy by other programs they still get their share of it (at idle priority,
    /// SCHED_IDLE, they got none while other programs kept the cores busy, and a share of a
    /// verse's audio took most of a minute or ran into its time limit).
    enum class Priority { normal, background };
    /// How much nicer than its caller a background program runs.
    static constexpr int BackgroundNiceness = 10;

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
    virtual Result run(const std::vector<std::string>& argv, std::chrono::milliseconds timeLimit,
                       Priority priority = Priority::normal) = 0;

    /// The process's runner: posix_spawn, unless a test installed another.
    static CommandRunner& shared();
    /// Installs the process's runner (the caller keeps it alive); nullptr puts the real one back.
    static void setShared(CommandRunner* runner);
};

/// The real runner: posix_spawnp, standard input and outputs on /dev/null. A background program
/// is started from a short-lived thread made that much nicer, which the program inherits
/// (posix_spawn attributes take no niceness); when that cannot be had it runs as a normal one.
class SpawnCommandRunner : public CommandRunner {
public:
    Result run(const std::vector<std::string>& argv, std::chrono::milliseconds timeLimit,
               Priority priority = Priority::normal) override;
};

/// A runner that records the argument vectors, limits and priorities and answers with `answer`
/// (by default a successful run); `action` may make the files the program would have made.
class FakeCommandRunner : public CommandRunner {
public:
    Result run(const std::vector<std::string>& argv, std::chrono::milliseconds timeLimit,
               Priority priority = Priority::normal) override {
        runs.push_back(argv);
        limits.push_back(timeLimit);
        priorities.push_back(priority);
        if (action) action(argv);
        return answer;
    }
    std::vector<std::vector<std::string>> runs;
    std::vector<std::chrono::milliseconds> limits;
    std::vector<Priority> priorities;
    std::function<void(const std::vector<std::string>&)> action;
    Result answer{true, false, 0};
};

}  // namespace platform
