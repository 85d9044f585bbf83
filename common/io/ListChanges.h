#pragma once

#include <set>
#include <string>
#include <vector>

namespace common {

/// What one process changed in a stored list since its base (the list as the process held it
/// right after its last read or write), replayed onto the list as it is on disk now, which
/// another process may have written meanwhile: the entries the process dropped since the base
/// go, those it added join at the end, and every other entry stays as the disk has it (an entry
/// both hold is the disk's). Entries are told apart by `keyOf` (a text). The writer holds the
/// file's lock (`FileLock`) from its read of the disk to the rename of the result.
template <class Entry, class KeyOf>
std::vector<Entry> replayListChanges(std::vector<Entry> onDisk, const std::vector<Entry>& base,
                                     const std::vector<Entry>& mine, KeyOf keyOf) {
    std::set<std::string> before;
    for (const Entry& entry : base) before.insert(keyOf(entry));
    std::set<std::string> now;
    for (const Entry& entry : mine) now.insert(keyOf(entry));
    std::set<std::string> held;
    std::vector<Entry> merged;
    merged.reserve(onDisk.size() + mine.size());
    for (Entry& entry : onDisk) {
        std::string key = keyOf(entry);
        if (before.count(key) != 0 && now.count(key) == 0) continue;
        if (!held.insert(std::move(key)).second) continue;
        merged.push_back(std::move(entry));
    }
    for (const Entry& entry : mine) {
        std::string key = keyOf(entry);
        if (before.count(key) != 0 || !held.insert(std::move(key)).second) continue;
        merged.push_back(entry);
    }
    return merged;
}

}  // namespace common
