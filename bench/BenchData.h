#pragma once

#include <cstdlib>
#include <filesystem>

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

} // namespace bench
