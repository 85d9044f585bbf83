#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <optional>

namespace common {

/// Static functions on local files and paths. Paths are plain texts in the platform's
/// form; failures are written to the log and answered with false, null or 0.
class FileUtilsCommon {
public:
    /// The platform's path separator.
    static constexpr char16_t kSeparator = u'/';

    FileUtilsCommon() = default;

    /// Creates the folder and every missing parent; true only when this call created it.
    static bool makeDirectories(const String& path);
    /// False for a blank path; otherwise true when a file or a folder exists there.
    static bool fileExists(const String& path);
    /// False for a blank path; otherwise true when a folder exists there (a file is not one).
    static bool dirExists(const String& path);
    /// The text before the last separator; empty for a blank path or one without separator.
    static String filePath(const String& path);
    /// Every "/" and "\" replaced by the separator; a null path is a NullPointerException.
    static String normalizePath(const String& path);

    /// Names of the entries that are folders, in the order the file system lists them;
    /// null when the path is not a folder or cannot be listed.
    static std::optional<StringList> getSubDirectoryList(const String& folderPath);
    /// Names of the entries that are regular files; null as for getSubDirectoryList.
    static std::optional<StringList> getFilenamesInFolder(const String& folderPath);

    /// Creates or overwrites the file with each text followed by "\n", UTF-8; false
    /// (after logging) when the file cannot be created or written completely.
    static bool writeToFile(const StringList& lines, const String& path);
    /// Creates or overwrites the file with the text followed by "\n"; false on failure.
    static bool writeToFile(const String& text, const String& path);

    /// The file's length in bytes; 0 when there is no file.
    static std::int64_t getFileSizeInBytes(const String& path);
    /// The length divided by 1024, fractions dropped.
    static std::int64_t getFileSizeInKb(const String& path);
    /// False for a blank path; otherwise deletes the file or empty folder, true when deleted.
    static bool deleteFile(const String& path);

    /// Whether a new file can be made at the path: makes any missing parent folders and
    /// the file, then deletes the file again. False when a file already exists there.
    static bool canWriteFile(const String& path);
    /// canWriteFile without the deletion: leaves an empty file at the path.
    static bool writeEmptyFile(const String& path);
};

} // namespace common
