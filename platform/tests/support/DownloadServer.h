#pragma once

#include "common/tests/support/TestEnvironment.h"

#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern char** environ;

/// The download host of download_server.py (beside this file), started by a test on 127.0.0.1
/// and a free port, and stopped with it: real HTTP/1.1 with entity tags, ranges, chunked
/// bodies, drips, stalls, cut bodies, redirects and error pages. Its bodies are made from their
/// size (`bodyOf`), so a test knows what the stored file must hold. An empty `url()` means
/// python3 could not be started.
class DownloadServer {
public:
    /// fixtures: the audio service's answers; root: the folder /disk serves files from.
    explicit DownloadServer(const std::string& fixtures = "", const std::string& servedRoot = "") {
        const std::string root = testenv::sourceDir().string();
        const std::string script = root + "/platform/tests/support/download_server.py";
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        posix_spawn_file_actions_addclose(&actions, toChild[1]);
        posix_spawn_file_actions_addclose(&actions, fromChild[0]);
        std::vector<std::string> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) environment.emplace_back(*entry);
        if (!fixtures.empty()) environment.push_back("DOWNLOAD_SERVER_FIXTURES=" + fixtures);
        if (!servedRoot.empty()) environment.push_back("DOWNLOAD_SERVER_ROOT=" + servedRoot);
        std::vector<char*> envp;
        for (auto& entry : environment) envp.push_back(entry.data());
        envp.push_back(nullptr);
        std::string python = "python3";
        char* argv[] = {python.data(), const_cast<char*>(script.c_str()), nullptr};
        const int spawned = posix_spawnp(&mPid, "python3", &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        mInput = toChild[1];
        if (spawned != 0) {
            mPid = 0;
            ::close(fromChild[0]);
            return;
        }
        std::string line;
        char c;
        while (::read(fromChild[0], &c, 1) == 1 && c != '\n') line += c;
        ::close(fromChild[0]);
        if (!line.empty()) mPort = std::stoi(line);
    }

    ~DownloadServer() {
        if (mInput >= 0) ::close(mInput);  // the server ends when its input closes
        if (mPid > 0) {
            int status = 0;
            for (int i = 0; i < 100; ++i) {
                if (::waitpid(mPid, &status, WNOHANG) == mPid) return;
                ::usleep(20000);
            }
            ::kill(mPid, SIGKILL);
            ::waitpid(mPid, &status, 0);
        }
    }

    DownloadServer(const DownloadServer&) = delete;
    DownloadServer& operator=(const DownloadServer&) = delete;

    bool running() const { return mPort > 0; }
    int port() const { return mPort; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(mPort) + path;
    }

    /// The bytes the server serves for a body of that size.
    static std::string bodyOf(std::size_t size) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + 7) % 251);
        return bytes;
    }

    static std::string readFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    pid_t mPid = 0;
    int mInput = -1;
    int mPort = 0;
};
