#pragma once

// The environment variables that ctest gives the test programs and that their tests need (the
// source folder, the folders of the fixtures it starts), read in one place: a program run by hand
// without one says which it needs and what it holds, and the test that needs it fails with that
// sentence (or skips with it), instead of reading a null pointer or a path that names nothing.
// Optional variables (KAV_SCREENSHOT_DIR, KAV_DATA_DIR, ...) are read where they are used.

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testenv {

/// What each needed variable holds, for the sentence that names it.
inline std::string neededVariableHolds(std::string_view name) {
    if (name == "KAV_SOURCE_DIR") return "the project's source folder";
    if (name == "CLOUDBRIDGE_PG_DIR") return "the folder of the PostgreSQL server that ctest's cloudbridge_postgres fixture starts";
    if (name == "KAV_SWIFT_DIR") return "the folder of the Swift store that ctest's app_swift_store fixture starts";
    return "a value ctest gives this test";
}

/// The sentence that says that NAME is not set, or nothing where it is set (and not empty).
inline std::optional<std::string> missingVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value && *value) return std::nullopt;
    return std::string(name) + " is not set: this test needs " + neededVariableHolds(name) +
           "; run it through ctest (ctest --test-dir <build folder> -R <test>) or set " + name + " by hand";
}

/// The value of NAME; where it is not set, throws the sentence of missingVariable, which
/// GoogleTest reports as the failure of the test that asked.
inline std::string neededVariable(const char* name) {
    if (auto missing = missingVariable(name)) throw std::runtime_error(*missing);
    return std::getenv(name);
}

/// The project's source folder (KAV_SOURCE_DIR), as neededVariable.
inline std::filesystem::path sourceDir() { return neededVariable("KAV_SOURCE_DIR"); }

/// The source folder where KAV_SOURCE_DIR is set, for a search that has other places to look.
inline std::optional<std::filesystem::path> sourceDirIfSet() {
    if (missingVariable("KAV_SOURCE_DIR")) return std::nullopt;
    return sourceDir();
}

}  // namespace testenv
