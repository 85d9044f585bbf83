#pragma once

// Runs the independent npm readers and writers some tests compare against. scripts/install-deps
// installs each package set (third_party/<set>) under $KAV_DEPS_DIR, by default
// ~/.cache/kav-deps; a test skips when node or its packages are missing.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace nodeoracles {

/// The node_modules folder of one installed package set, such as "jsdom".
inline std::filesystem::path modulesOf(std::string_view set) {
    const char* deps = std::getenv("KAV_DEPS_DIR");
    const char* home = std::getenv("HOME");
    const std::filesystem::path root =
        deps ? std::filesystem::path(deps) : std::filesystem::path(home ? home : "/tmp") / ".cache" / "kav-deps";
    return root / std::string(set) / "node_modules";
}

/// Whether node runs here and every package is installed in the set's folder.
inline bool installed(const std::filesystem::path& modules, std::initializer_list<const char*> packages) {
    for (const char* package : packages) {
        if (!std::filesystem::exists(modules / package / "package.json")) return false;
    }
    return std::system("command -v node >/dev/null") == 0;
}

/// What a runner script printed and how it ended.
struct Run {
    std::string output;
    int status = -1;
};

/// Runs `runner` in one node process that finds the set's packages; `arguments` are added to the
/// command line as given (callers quote them, and add " 2>&1" to read the errors too).
inline Run run(const std::filesystem::path& modules, const std::filesystem::path& runner, const std::string& arguments) {
    const std::string command =
        "NODE_PATH='" + modules.string() + "' node '" + runner.string() + "' " + arguments;
    Run result;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[8192];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
        result.status = ::pclose(pipe);
    }
    return result;
}

}  // namespace nodeoracles
