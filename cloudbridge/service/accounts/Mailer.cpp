#include "cloudbridge/service/accounts/Mailer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace cloudbridge::service {

namespace {

/// The longest a wait sleeps before it asks for the deadline again.
constexpr std::chrono::milliseconds Step{50};

/// How long a poll may wait now: up to the deadline, `Step` at most; negative once it has passed.
int pollTime(const Mailer::Deadline& deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline() - Mailer::Clock::now());
    if (left.count() <= 0) return -1;
    return static_cast<int>(std::min(left, Step).count());
}

/// The program started in a group of its own, reading the pipe's end; 0 when it did not start.
pid_t spawn(const std::string& program, const std::string& recipient, int input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, piped;
    sigemptyset(&none);
    sigemptyset(&piped);
    sigaddset(&piped, SIGPIPE);  // the service ignores it; the program must not inherit that
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &piped);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::string dashI = "-i", dashes = "--";
    char* argv[] = {const_cast<char*>(program.c_str()), dashI.data(), dashes.data(), const_cast<char*>(recipient.c_str()),
                    nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : 0;
}

/// Writes the message as the pipe takes it, until the deadline; false when not all of it was taken.
bool feed(int output, const std::string& message, const Mailer::Deadline& deadline) {
    std::size_t written = 0;
    while (written < message.size()) {
        ssize_t n = write(output, message.data() + written, message.size() - written);
        if (n > 0) {
            written += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return false;
        const int wait = pollTime(deadline);
        if (wait < 0) return false;
        pollfd ready{output, POLLOUT, 0};
        poll(&ready, 1, wait);
    }
    return true;
}

/// True, its status taken, once the child ends before the deadline; false when it still runs then.
bool ended(pid_t child, const Mailer::Deadline& deadline, int& status) {
    // A descriptor that polls ready once the child ends (none on kernels before 5.3: then slept on).
    const int handle = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 && errno != EINTR) break;
        const int wait = pollTime(deadline);
        if (wait < 0) {
            if (handle >= 0) close(handle);
            return false;
        }
        if (handle >= 0) {
            pollfd exited{handle, POLLIN, 0};
            poll(&exited, 1, wait);
        } else {
            usleep(10000);
        }
    }
    if (handle >= 0) close(handle);
    return true;
}

}  // namespace

Mailer::Outcome Mailer::send(const std::string& recipient, const std::string& message, const Deadline& deadline) const {
    if (mProgram.empty() || recipient.empty() || recipient[0] == '-') return Outcome::Failed;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return Outcome::Failed;
    const pid_t child = spawn(mProgram, recipient, pipeEnds[0]);
    close(pipeEnds[0]);
    if (child == 0) {
        close(pipeEnds[1]);
        return Outcome::Failed;
    }
    fcntl(pipeEnds[1], F_SETFL, fcntl(pipeEnds[1], F_GETFL) | O_NONBLOCK);
    const bool fed = feed(pipeEnds[1], message, deadline);
    close(pipeEnds[1]);
    int status = -1;  // as no status of a program that exited
    if (!ended(child, deadline, status)) {
        kill(-child, SIGKILL);  // its whole group: what it started to reach the server too
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        return Outcome::Late;
    }
    return fed && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::Sent : Outcome::Failed;
}

}  // namespace cloudbridge::service
