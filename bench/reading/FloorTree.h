#pragma once

// The whole-tree memory of the floor beside the app's, at one moment of a benchmark run: the
// floor program (kav_first_page_floor: one window, one web view, one small page) is started, and
// once it has shown its page and settled, the proportional memory of its process tree and that of
// this benchmark's own tree (the app, with the engine's processes, the floor's left out) are read
// one right after the other while both run; then the floor is ended. A page shared counts once
// over all its users, also those of other programs on the machine (other engines' processes), so
// only figures read together compare, and both trees are also read as if nothing else ran.
// Runs under a display (xvfb-run -a).

#include "platform/core/ProcessTree.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace benchsupport {

struct TreeMemory {
    /// Proportional set sizes.
    double appMiB = 0;
    double floorMiB = 0;
    /// As if nothing else ran (ProcessTree::treeAloneKilobytes).
    double appAloneMiB = 0;
    double floorAloneMiB = 0;
    /// The engine's page processes in the app's tree.
    double pageProcesses = 0;
    double ratio() const { return floorMiB > 0 ? appMiB / floorMiB : 0; }
    double aloneRatio() const { return floorAloneMiB > 0 ? appAloneMiB / floorAloneMiB : 0; }
};

/// Starts the floor, waits for its settled tree (at most 30 s) and reads both trees; none when
/// the floor did not report.
inline std::optional<TreeMemory> measureBesideFloor(const std::string& floorProgram) {
    int output[2];
    if (pipe(output) != 0) return std::nullopt;
    const pid_t floor = fork();
    if (floor == 0) {
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execl(floorProgram.c_str(), floorProgram.c_str(), "--tree", "1500", "--stay", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    std::optional<TreeMemory> measured;
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (floor > 0 && std::chrono::steady_clock::now() < deadline) {
        pollfd ready{output[0], POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        char buffer[512];
        const ssize_t got = read(output[0], buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
        const auto at = text.find("whole tree ");
        if (at == std::string::npos || text.find('\n', at) == std::string::npos) continue;
        // Both read here, one right after the other, once the floor has settled.
        TreeMemory memory;
        memory.floorMiB = static_cast<double>(platform::ProcessTree::treeProportionalKilobytes(floor)) / 1024;
        memory.appMiB = static_cast<double>(platform::ProcessTree::treeProportionalKilobytes(getpid(), floor)) / 1024;
        memory.floorAloneMiB = static_cast<double>(platform::ProcessTree::treeAloneKilobytes(floor)) / 1024;
        memory.appAloneMiB = static_cast<double>(platform::ProcessTree::treeAloneKilobytes(getpid(), floor)) / 1024;
        for (int pid : platform::ProcessTree::without(getpid(), floor)) {
            if (platform::ProcessTree::commandName(pid).rfind("WebKitWebProces", 0) == 0) ++memory.pageProcesses;
        }
        measured = memory;
        break;
    }
    close(output[0]);
    if (floor > 0) {
        kill(floor, SIGTERM);
        waitpid(floor, nullptr, 0);
    }
    if (!measured) std::fprintf(stderr, "the floor reported no tree: %s\n", text.c_str());
    return measured;
}

}  // namespace benchsupport
