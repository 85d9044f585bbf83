#pragma once

#include "platform/net/CurlLibrary.h"
#include "container/CurlYouVersionHttp.h"
#include "common/tests/support/TestEnvironment.h"

#include <nlohmann/json.hpp>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

/// The platform stand-in (platform_stand_in.py) as a child process on 127.0.0.1, scripted and
/// read back over HTTP. Ready when constructed: the child has printed its port.
class PlatformStandIn {
public:
    explicit PlatformStandIn(std::vector<std::string> extra = {}) {
        const std::string source = testenv::sourceDir().string();
        std::string script = source + "/app/tests/YouVersion/platform_stand_in.py";
        std::vector<std::string> args{"python3", script};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (auto& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawnp(&mPid, "python3", &actions, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start python3");
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        // Waits for the line that says the server listens.
        FILE* reader = ::fdopen(out[0], "r");
        int port = 0;
        if (std::fscanf(reader, "PORT %d", &port) != 1) throw std::runtime_error("the stand-in did not start");
        std::fclose(reader);
        mBase = "http://127.0.0.1:" + std::to_string(port);
        mPort = port;
    }
    ~PlatformStandIn() {
        ::kill(mPid, SIGTERM);
        int status = 0;
        ::waitpid(mPid, &status, 0);
    }
    PlatformStandIn(const PlatformStandIn&) = delete;
    PlatformStandIn& operator=(const PlatformStandIn&) = delete;

    const std::string& base() const { return mBase; }
    int port() const { return mPort; }

    /// Replaces the answers (path to a list of answers) and empties the log.
    void script(const nlohmann::json& answers) {
        app::YouVersionHttpRequest request;
        request.url = mBase + "/__script";
        request.method = "POST";
        request.body = answers.dump();
        if (control().send(request).status != 200) throw std::runtime_error("script refused");
    }
    /// The requests received since the last script.
    nlohmann::json log() {
        app::YouVersionHttpRequest request;
        request.url = mBase + "/__log";
        return nlohmann::json::parse(control().send(request).body);
    }

private:
    app::CurlYouVersionHttp& control() {
        static app::CurlYouVersionHttp http(platform::CurlLibrary::shared(), {.allowLoopbackHttp = true});
        return http;
    }

    pid_t mPid = 0;
    std::string mBase;
    int mPort = 0;
};
