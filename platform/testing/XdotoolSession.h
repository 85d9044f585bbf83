#pragma once

// One xdotool for a test process that reads its commands from a socket (its script mode, "-")
// and runs each as it comes, instead of a new xdotool per key or click: every new one connects
// to the display server and reads the keyboard's map before it sends anything, about 45 ms on the
// path of every step of a walk of keys (and as much of the server's time beside the program).
// A command is done once the server has answered a query sent after it (it has then taken all the
// command sent); an X error ends xdotool, which fails that command, and the next one starts
// another. Every wait is bounded.

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform::testsupport {

class XdotoolSession {
public:
    /// Whether the session can run these arguments as one line of its script: words without
    /// blanks, quotes or the script's signs (a text typed with spaces goes to a program of its
    /// own).
    static bool fits(const std::vector<std::string>& args) {
        for (const std::string& arg : args) {
            if (arg.empty() || arg.find_first_of(" \t\r\n\"'\\$#;") != std::string::npos) return false;
        }
        return !args.empty() && args.front() != "type" && args.front() != "search";
    }

    /// Runs xdotool's arguments `args` (fits() holds) in the process's session, `whileWaiting`
    /// called between looks; true once done, false when xdotool failed or the command did not end
    /// within `timeout` (then `failure`, when given, says why).
    static bool run(const std::vector<std::string>& args, std::chrono::milliseconds timeout,
                    const std::function<void()>& whileWaiting, std::string* failure) {
        static std::mutex taking;
        const std::lock_guard<std::mutex> lock(taking);
        return shared().command(args, timeout, whileWaiting, failure);
    }

    XdotoolSession() = default;
    XdotoolSession(const XdotoolSession&) = delete;
    XdotoolSession& operator=(const XdotoolSession&) = delete;
    ~XdotoolSession() { end(); }

private:
    static XdotoolSession& shared() {
        static XdotoolSession session;
        return session;
    }

    /// The display this process's clients reach: a session started for another one is ended.
    static std::string displayNamed() {
        const char* display = std::getenv("DISPLAY");
        const char* authority = std::getenv("XAUTHORITY");
        return std::string(display ? display : "").append("\n").append(authority ? authority : "");
    }

    bool command(const std::vector<std::string>& args, std::chrono::milliseconds timeout,
                 const std::function<void()>& whileWaiting, std::string* failure) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        if (mPid > 0 && (mDisplay != displayNamed() || ended())) end();
        if (mPid <= 0 && !begin()) return fail(failure, "xdotool not started");
        std::string line;
        for (const std::string& arg : args) line.append(line.empty() ? "" : " ").append(arg);
        // Its answer, a line starting "x:", comes once the server has taken what the command sent.
        line.append("\ngetmouselocation\n");
        if (!send(line)) return fail(failure, "xdotool ended: " + ending());
        for (;;) {
            for (std::size_t end; (end = mOutput.find('\n')) != std::string::npos;) {
                const bool answered = mOutput.rfind("x:", 0) == 0;
                mOutput.erase(0, end + 1);
                if (answered) return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                this->end();
                return fail(failure, "still running after " + std::to_string(timeout.count()) + " ms");
            }
            pollfd ready{mOutputEnd, POLLIN, 0};
            const int wait = whileWaiting ? 1 : static_cast<int>(std::min<long long>(left.count(), 20));
            if (poll(&ready, 1, wait) > 0 && !readOutput()) return fail(failure, "xdotool ended: " + ending());
            if (whileWaiting) whileWaiting();
        }
    }

    static bool fail(std::string* failure, const std::string& why) {
        if (failure) *failure = why;
        return false;
    }

    bool begin() {
        int input[2] = {-1, -1};
        int output[2] = {-1, -1};
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) return false;
        if (pipe2(output, O_CLOEXEC) != 0) {
            close(input[0]);
            close(input[1]);
            return false;
        }
        char errors[] = "/tmp/kav-xdotool-XXXXXX";
        mErrors = mkostemp(errors, O_CLOEXEC);
        if (mErrors >= 0) unlink(errors);
        // Kept above the numbers the child is given, so that no dup2 maps an end onto itself.
        for (int* end : {&input[0], &input[1], &output[0], &output[1], &mErrors}) {
            if (*end >= 0 && *end < 10) {
                const int moved = fcntl(*end, F_DUPFD_CLOEXEC, 10);
                close(*end);
                *end = moved;
            }
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[1], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        if (mErrors >= 0) {
            posix_spawn_file_actions_adddup2(&actions, mErrors, 2);
        } else {
            posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        }
        char program[] = "xdotool";
        char script[] = "-";
        char* argv[] = {program, script, nullptr};
        const bool spawned = posix_spawnp(&mPid, program, &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(input[1]);
        close(output[1]);
        mInput = input[0];
        mOutputEnd = output[0];
        mOutput.clear();
        mDisplay = displayNamed();
        if (!spawned) {
            mPid = -1;
            end();
        }
        return spawned;
    }

    /// Writes the whole line (no SIGPIPE when xdotool has gone); false when it could not.
    bool send(const std::string& line) {
        for (std::size_t sent = 0; sent < line.size();) {
            const ssize_t count = ::send(mInput, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) return false;
            sent += static_cast<std::size_t>(count);
        }
        return true;
    }

    /// Reads what xdotool wrote; false at its end.
    bool readOutput() {
        char buffer[1024];
        const ssize_t count = read(mOutputEnd, buffer, sizeof buffer);
        if (count > 0) mOutput.append(buffer, static_cast<std::size_t>(count));
        return count > 0 || (count < 0 && errno == EINTR);
    }

    /// Whether xdotool has gone since the last command (its output closed).
    bool ended() {
        pollfd ready{mOutputEnd, POLLIN, 0};
        return poll(&ready, 1, 0) > 0 && (ready.revents & (POLLHUP | POLLERR)) != 0 && !readOutput();
    }

    /// How xdotool ended, with what it wrote on its standard error; the session ended.
    std::string ending() {
        std::string why;
        int status = 0;
        if (mPid > 0 && waitpid(mPid, &status, 0) == mPid) {
            mPid = -1;
            why = WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                    : "signal " + std::to_string(WTERMSIG(status));
        }
        char text[512];
        const off_t size = mErrors >= 0 ? lseek(mErrors, 0, SEEK_END) : 0;
        const off_t from = size > static_cast<off_t>(sizeof text) ? size - static_cast<off_t>(sizeof text) : 0;
        const ssize_t read = size > 0 ? pread(mErrors, text, sizeof text, from) : 0;
        if (read > 0) why.append(": ").append(text, static_cast<std::size_t>(read));
        end();
        return why;
    }

    void end() {
        if (mInput >= 0) close(mInput);
        if (mOutputEnd >= 0) close(mOutputEnd);
        if (mErrors >= 0) close(mErrors);
        mInput = mOutputEnd = mErrors = -1;
        if (mPid > 0) {
            // Ended at once, with any command it still runs.
            kill(mPid, SIGKILL);
            waitpid(mPid, nullptr, 0);
            mPid = -1;
        }
        mOutput.clear();
    }

    pid_t mPid = -1;
    int mInput = -1;
    int mOutputEnd = -1;
    int mErrors = -1;
    std::string mOutput;
    std::string mDisplay;
};

}  // namespace platform::testsupport
