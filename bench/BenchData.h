#pragma once

#include "common/text/String.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

// The folder of the shared test data: $KAV_DATA_DIR, or shared/data beside the checkout.
inline std::filesystem::path findDataFolder() {
    if (const char* fromEnvironment = std::getenv("KAV_DATA_DIR")) return fromEnvironment;
    const std::filesystem::path sourceRoot = std::filesystem::path(__FILE__).parent_path().parent_path();
    for (const char* candidate : {"../shared/data", "../../shared/data"}) {
        std::filesystem::path folder = sourceRoot / candidate;
        if (std::filesystem::is_directory(folder / "web-usfm")) return folder;
    }
    return {};
}

/// Bytes handed out by the allocator and not yet freed.
inline double allocatedBytes() { return static_cast<double>(mallinfo2().uordblks); }

// The lines of a UTF-8 text file, without line ends.
inline common::StringList readUtf8Lines(const std::filesystem::path& path) {
    std::ifstream input(path, std::ios::binary);
    common::StringList lines;
    std::string line;
    while (std::getline(input, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(common::String::fromUtf8(line));
    }
    return lines;
}

// The USFM files of the WEB in the shared test data, in name order (book order); empty when the
// data is not there.
inline std::vector<std::filesystem::path> webUsfmPaths() {
    std::vector<std::filesystem::path> paths;
    const auto folder = findDataFolder() / "web-usfm";
    if (!std::filesystem::is_directory(folder)) return paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".usfm") paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace bench
