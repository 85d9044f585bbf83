#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace app {

/// Why an archive was not unpacked; the message names the entry and the rule it broke.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Unpacks a whole ZIP archive into a folder that the caller made for it. Archives come from the
/// network, so every entry is checked before it is written: names must stay inside the folder
/// (no absolute names, no ".."), only plain files and folders are written (links, devices and
/// other special entries are refused), and caps on the entry count, the total unpacked size and
/// the compression ratio stop archives built to exhaust the disk. Each entry's CRC-32 is checked.
/// On failure the folder may hold part of the archive: the caller unpacks into a temporary folder
/// and discards it.
class ArchiveUnpacker {
public:
    struct Limits {
        std::uint64_t maxEntries = 20000;
        std::uint64_t maxTotalBytes = 2ULL * 1024 * 1024 * 1024;
        /// Unpacked size over compressed size, for entries above ratioFloorBytes (small entries,
        /// such as a file of spaces, may compress far better without harm).
        std::uint64_t maxRatio = 200;
        std::uint64_t ratioFloorBytes = 1024 * 1024;
    };

    /// Throws ArchiveError with a clear message when the archive cannot be read or breaks a rule.
    static void unpack(const std::filesystem::path& archive, const std::filesystem::path& folder,
                       const Limits& limits);
    static void unpack(const std::filesystem::path& archive, const std::filesystem::path& folder) {
        unpack(archive, folder, Limits{});
    }
};

}  // namespace app
