/*
 * Gives a test its own folder on disk for as long as the object lives. Creation can fail without
 * throwing, so callers check made() before relying on the path.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace imprinttest {

/// A fresh temporary folder, removed with all it holds when it goes.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& prefix = "imprint-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        // mkdtemp writes the chosen name over the X's in place; on failure the path stays empty
        // and the destructor removes nothing.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    // A copy would remove the folder while the other object still used it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool made() const { return !path.empty(); }
    // A missing file reads as an empty string, just like an empty one.
    std::string read(const std::string& name) const {
        std::ifstream in(path / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path path;
};

}  // namespace imprinttest
