/*
 * Empties a working folder item by item, and tests names before they are joined to such a folder.
 */
#include "sharing/SharedVideoFolder.h"

#include "common/lang/Log.h"

namespace app {

void SharedVideoFolder::clear(const std::filesystem::path& folder, const std::filesystem::path& keep) {
    std::error_code error;
    // Both paths are resolved before comparing, so another spelling of the kept file still
    // matches; just the folder's direct items are compared.
    const auto kept = keep.empty() ? std::filesystem::path() : std::filesystem::weakly_canonical(keep, error);
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const auto& item = it->path();
        if (item.filename() == "CACHEDIR.TAG") continue;
        // Each item has error codes of its own, since `error` ends the loop: an item that cannot
        // be removed is logged and the rest still go.
        std::error_code same;
        if (!kept.empty() && std::filesystem::weakly_canonical(item, same) == kept) continue;
        std::error_code removal;
        std::filesystem::remove_all(item, removal);
        if (removal) KAV_LOG_WARNING("SharedVideoFolder: cannot remove " + item.string() + ": " + removal.message());
    }
}

bool SharedVideoFolder::plainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

}  // namespace app
