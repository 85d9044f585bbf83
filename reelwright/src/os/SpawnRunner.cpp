/*
 * Runs a program with posix_spawnp, gathers its output through a pipe and reaps it with waitpid.
 * SpawnRunner::run starts the child and closes its own write end; readUntilEnd then polls the pipe
 * and the child together until both are done or the silence has passed. The order matters: with
 * the write end still open here the output would never end, and waiting for the child before
 * reading could block for ever on a full pipe. Each run keeps its pipe, buffers and child in local
 * variables.
 */
#include "reelwright/src/os/SpawnRunner.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace reelwright::osutil {

namespace {

// Owns both ends of a pipe, with -1 marking an end that is closed or was never opened, so closing
// twice does nothing. Copying is forbidden because two owners would close the same descriptors.
class Pipe {
public:
    Pipe() {
        // Close-on-exec keeps these ends out of children that other threads start at the same
        // time; an inherited write end would hold this output open after its own child is gone.
        if (pipe2(mEnds, O_CLOEXEC) != 0) {
            mEnds[0] = mEnds[1] = -1;
        }
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool ok() const noexcept { return mEnds[0] >= 0; }
    int readEnd() const noexcept { return mEnds[0]; }
    int writeEnd() const noexcept { return mEnds[1]; }
    void closeRead() { closeEnd(0); }
    void closeWrite() { closeEnd(1); }

private:
    void closeEnd(int which) {
        if (mEnds[which] >= 0) {
            ::close(mEnds[which]);
            mEnds[which] = -1;
        }
    }
    int mEnds[2];
};

/// Reads a child's output until the child has ended and its output is closed. False when
/// `silence` passes with neither a byte nor the end. Without a descriptor of the child (a
/// kernel without pidfd_open) the end of the output counts as the end.
bool readUntilEnd(int fd, int child, std::chrono::milliseconds silence, std::string& bytes) {
    bool open = true;
    bool running = child >= 0;
    auto deadline = std::chrono::steady_clock::now() + silence;
    while (open || running) {
        // Once the child has ended, only what is already written is read: a program it
        // started may hold the pipe open.
        bool ended = child >= 0 && !running;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // A negative timeout would make poll wait for ever, so a deadline already passed becomes
        // 0. After the child's end the wait is 0 as well, which just drains the pipe.
        int wait = ended ? 0 : static_cast<int>(std::max<std::int64_t>(left.count(), 0));
        // poll skips an entry whose descriptor is negative and leaves its revents at 0, so a
        // finished side keeps its place in the array.
        pollfd watched[2] = {{open ? fd : -1, POLLIN, 0}, {running ? child : -1, POLLIN, 0}};
        int ready = ::poll(watched, 2, wait);
        // The deadline is not moved here, so signals cannot lengthen the permitted silence.
        if (ready < 0 && errno == EINTR) continue;
        // Nothing ready means a drained pipe if the child has ended, and too long a silence if it
        // has not. A poll error gives false too, and the caller then kills the child.
        if (ready <= 0) return ended && ready == 0;
        // The child's descriptor becomes readable when the process ends.
        if (watched[1].revents != 0) running = false;
        if (watched[0].revents != 0) {
            char buffer[16384];
            ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got > 0) {
                bytes.append(buffer, static_cast<std::size_t>(got));
                // Every chunk read starts the silence anew, so it limits the pause between outputs
                // and not the whole running time.
                deadline = std::chrono::steady_clock::now() + silence;
            } else if (got == 0 || errno != EINTR) {
                // The end of the output or a read error closes this side; an interrupted read is
                // tried again in the next round.
                open = false;
            }
        }
    }
    return true;
}

} // namespace

ProcessResult SpawnRunner::run(const common::String& program, const std::vector<common::String>& arguments,
                               bool outputOnly) {
    ProcessResult result;
    std::vector<std::string> texts;
    texts.reserve(arguments.size() + 1);
    texts.push_back(program.toUtf8());
    for (const auto& argument : arguments) {
        texts.push_back(argument.toUtf8());
    }
    std::vector<char*> argv;
    // The pointers are taken only once texts is complete, since growing it could move the strings.
    // It must then stay unchanged until the program is started.
    for (auto& text : texts) {
        argv.push_back(text.data());
    }
    // The exec functions find the end of the vector by this null pointer.
    argv.push_back(nullptr);

    Pipe pipe;
    if (!pipe.ok()) {
        result.error = common::String::fromUtf8(std::strerror(errno));
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A program that asks for input meets the end of file at once instead of waiting on the
    // terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The duplicate does not inherit close-on-exec, so it stays open in the started program while
    // the original ends close.
    posix_spawn_file_actions_adddup2(&actions, pipe.writeEnd(), STDOUT_FILENO);
    if (outputOnly) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, pipe.writeEnd(), STDERR_FILENO);
    }
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, which is why the message below is made from
    // spawned and not from errno.
    int spawned = posix_spawnp(&pid, texts[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    pipe.closeWrite();
    if (spawned != 0) {
        result.error = u"exec: \"" + program + u"\": " + common::String::fromUtf8(std::strerror(spawned));
        return result;
    }
    result.started = true;
    // Through the system call: glibc 2.36 declares its wrapper without C linkage.
    int child = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    std::string output;
    bool ended = readUntilEnd(pipe.readEnd(), child, mSilence, output);
    if (child >= 0) ::close(child);
    // Must come before waitpid, which would otherwise wait for the silent program without limit.
    // Until it is waited for, the child's pid cannot go to another process.
    if (!ended) ::kill(pid, SIGKILL);
    result.output = common::String::fromUtf8(output);
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    // Tested before the wait status, so a child that happens to end between the timeout and the
    // kill is still reported as killed.
    if (!ended) {
        result.status = 128 + SIGKILL;
        result.error = u"killed after " + common::String::number(static_cast<long long>(mSilence.count())) +
                       u" ms without output or end";
        return result;
    }
    if (WIFEXITED(wstatus)) {
        result.status = WEXITSTATUS(wstatus);
        if (result.status != 0) {
            result.error = u"exit status " + common::String::number(result.status);
        }
    } else if (WIFSIGNALED(wstatus)) {
        // A program ended by SIGTERM, signal 15, gives 143, as a shell would report it.
        result.status = 128 + WTERMSIG(wstatus);
        result.error = u"signal: " + common::String::fromUtf8(strsignal(WTERMSIG(wstatus)));
    }
    return result;
}

} // namespace reelwright::osutil
