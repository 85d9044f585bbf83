/*
 * Builds the path of one publication's cache folder from the environment and a 64-bit hash;
 * nothing is created on disk here.
 */
#include "search/SearchTextCache.h"

#include "ApplicationCommon/SupportFolders.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace app {

std::filesystem::path searchTextCacheFolder(const common::String& assetsPath) {
    std::filesystem::path cache;
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // A relative value is passed over like an empty one, since the folder would then depend on the
    // working directory.
    if (xdg && xdg[0] == '/') {
        cache = xdg;
    } else if (home && home[0] == '/') {
        cache = std::filesystem::path(home) / ".cache";
    } else {
        return {};
    }
    // One folder per publication, named by a hash of its folder's path (FNV-1a).
    std::uint64_t sum = 0xcbf29ce484222325ULL;
    for (const char byte : assetsPath.toUtf8()) {
        sum ^= static_cast<unsigned char>(byte);
        sum *= 0x100000001b3ULL;
    }
    // Sixteen hex digits and the closing null fill the 17 bytes exactly.
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(sum));
    return cache / applicationId().toUtf8() / "search" / name;
}

} // namespace app
