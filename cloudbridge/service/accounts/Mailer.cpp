#include "cloudbridge/service/accounts/Mailer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace cloudbridge::service {

bool Mailer::send(const std::string& recipient, const std::string& message) const {
    if (mProgram.empty() || recipient.empty() || recipient[0] == '-') return false;
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    std::string dashI = "-i", dashes = "--";
    char* argv[] = {const_cast<char*>(mProgram.c_str()), dashI.data(), dashes.data(), const_cast<char*>(recipient.c_str()),
                    nullptr};
    pid_t child = 0;
    int spawned = posix_spawn(&child, mProgram.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[0]);
    if (spawned != 0) {
        close(pipeEnds[1]);
        return false;
    }
    std::size_t written = 0;
    while (written < message.size()) {
        ssize_t n = write(pipeEnds[1], message.data() + written, message.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    close(pipeEnds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return written == message.size() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace cloudbridge::service
