#pragma once

// Runs page scripts in node (when it is installed) so that the tests can check their syntax
// and behaviour against a small stand-in document.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace rizezivor::pagetest {

inline bool hasNode() {
    static const bool present = std::system("node --version > /dev/null 2>&1") == 0;
    return present;
}

struct NodeResult {
    int exitCode = -1;
    std::string output; // stdout and stderr
};

/// Writes the script to a temporary file and runs node on it (with "--check" only checks the
/// syntax); none when node is not installed.
inline std::optional<NodeResult> runNode(const std::string& script, bool checkOnly = false) {
    if (!hasNode()) return std::nullopt;
    static int counter = 0;
    const auto path = std::filesystem::temp_directory_path() /
                      ("page_styles_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + ".js");
    {
        std::ofstream out(path, std::ios::binary);
        out << script;
    }
    const std::string command =
        std::string("node ") + (checkOnly ? "--check " : "") + "'" + path.string() + "' 2>&1";
    NodeResult result;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
        const int status = ::pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::remove(path);
    return result;
}

} // namespace rizezivor::pagetest
