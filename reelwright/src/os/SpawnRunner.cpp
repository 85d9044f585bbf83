#include "reelwright/src/os/SpawnRunner.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace reelwright::osutil {

namespace {

class Pipe {
public:
    Pipe() {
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

std::string readAll(int fd) {
    std::string bytes;
    char buffer[16384];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            bytes.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0 || errno != EINTR) {
            return bytes;
        }
    }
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
    for (auto& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    Pipe pipe;
    if (!pipe.ok()) {
        result.error = common::String::fromUtf8(std::strerror(errno));
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe.writeEnd(), STDOUT_FILENO);
    if (outputOnly) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, pipe.writeEnd(), STDERR_FILENO);
    }
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, texts[0].c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    pipe.closeWrite();
    if (spawned != 0) {
        result.error = u"exec: \"" + program + u"\": " + common::String::fromUtf8(std::strerror(spawned));
        return result;
    }
    result.started = true;
    result.output = common::String::fromUtf8(readAll(pipe.readEnd()));
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(wstatus)) {
        result.status = WEXITSTATUS(wstatus);
        if (result.status != 0) {
            result.error = u"exit status " + common::String::number(result.status);
        }
    } else if (WIFSIGNALED(wstatus)) {
        result.status = 128 + WTERMSIG(wstatus);
        result.error = u"signal: " + common::String::fromUtf8(strsignal(WTERMSIG(wstatus)));
    }
    return result;
}

} // namespace reelwright::osutil
