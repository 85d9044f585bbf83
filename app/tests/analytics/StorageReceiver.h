#pragma once

#include "platform/testing/ChildProcess.h"
#include "common/tests/support/TestEnvironment.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

/// storage_receiver.py (beside this file) on 127.0.0.1 and a free port, for as long as the
/// object lives: the identity pool's calls, a signature-checking object store and the analytics
/// HTTP API. port() is 0 when python3 could not be started.
class StorageReceiver {
public:
    explicit StorageReceiver(std::vector<std::string> environment = {}) {
        const std::string root = testenv::sourceDir().string();
        const std::string script = root + "/app/tests/analytics/storage_receiver.py";
        platform::testsupport::ChildProcess::Options options;
        options.argv = {"python3", script};
        options.environment = std::move(environment);
        options.captureOutput = true;
        if (!mChild.start(options)) return;
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline && mChild.pipeOpen())
            line += mChild.readAvailable(std::chrono::milliseconds(200));
        if (line.find('\n') != std::string::npos) mPort = std::stoi(line);
    }

    int port() const { return mPort; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

private:
    platform::testsupport::ChildProcess mChild;
    int mPort = 0;
};
