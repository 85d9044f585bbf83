#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

namespace app {

/// A file-system failure as the listing reports it.
struct FileError {
    std::string description;
};

/// Removes the file or folder (with its contents) when something is there; a failure is logged.
void deleteIfPresent(const std::filesystem::path& url);

/// Removes every item directly inside the folder, hidden ones included, in listing order. The
/// first failure stops the cleaning and is logged; the folder itself, and its backup-exclusion
/// marker, always stay.
void cleanDirectory(const std::filesystem::path& folder);

/// The names of the items directly inside the folder, sorted by name; no list and the error
/// when the folder cannot be read. The backup-exclusion marker is not listed: it stands for a
/// flag of the folder, not for an item in it.
std::pair<std::optional<common::StringList>, std::optional<FileError>> contentsOfDirectoryAtPath(
    const common::String& path);

/// Marks the item to stay out of backups: a folder gets a CACHEDIR.TAG file (honoured by common
/// backup tools) and, where the file system allows, the attribute user.xdg.robots.backup=false;
/// a file gets that attribute. False, with a line on standard output, when it cannot be set.
bool addSkipBackupAttributeToItemAtURL(const std::filesystem::path& url);

/// True when the folder carries the backup-exclusion marker of addSkipBackupAttributeToItemAtURL.
bool isExcludedFromBackup(const std::filesystem::path& url);

/// The size of the file in bytes; 0 for a missing size (a folder) or when the item cannot be
/// read (then a line on standard output).
std::int64_t fileSizeInBytes(const common::String& path);

/// A byte count as a number and one of the units KB, MB, GB, TB (decimal multiples of 1,000),
/// in the user's locale: KB below 1 MB with no fraction digits, MB with one, GB and TB with two,
/// trailing zeros dropped; "0 KB" for 0.
common::String formattedFileSize(std::int64_t bytes);

} // namespace app
