#pragma once

#include "common/text/String.h"

#include <optional>
#include <string_view>

namespace common {
class XmlParser;
}

namespace ios {

class FileManagerIOS;

/// File steps shared by the managers of the reader's own data (annotations and history):
/// the checked join of a file name to the data folder, reading and parsing with a copy of
/// damaged files kept aside, atomic replacement or removal, and the listing that leaves out
/// the temporary files of an unfinished replacement.
class ReaderDataFiles {
public:
    /// The sibling folder of a data folder that keeps copies of files that did not parse.
    static constexpr std::u16string_view DAMAGED_FOLDER = u"Damaged";

    /// True for one plain file name: not empty, not "." or "..", no "/", "\\", NUL or other
    /// control character. Ids that become parts of file names are tested the same way.
    static bool isPlainFileName(const common::String& name);
    /// The folder joined with the name; null when the folder is null or the name is not
    /// plain (logged under `where`).
    static common::String join(const common::String& folder, const common::String& name, std::string_view where);

    /// True for the name of a temporary file of common::FileReplacer ("<name>.tmp-<pid>-<n>").
    static bool isTemporaryName(const common::String& name);
    /// Names of the regular files of the folder, sorted, without temporary files; temporary
    /// files left by a process that no longer runs are deleted. None when the folder does
    /// not exist or cannot be listed.
    static std::optional<common::StringList> listDataFiles(const common::String& folder);

    /// Reads the file at the path and runs the parser over its UTF-8 bytes. True when there
    /// was nothing to read or the whole document parsed; false when it did not, after a copy
    /// of the file was put into the damaged-files folder. What the parser read stays.
    static bool readAndParse(common::XmlParser& parser, const common::String& path);
    /// Copies the file into the damaged-files folder beside its folder under a timestamped
    /// name, unless a copy with the same bytes is there already; the path of the new copy,
    /// or null (logged when it failed).
    static common::String keepDamagedCopy(const common::String& path);

    /// Makes the file's folder and replaces the file with the text as one step. False
    /// (logged) on any failure.
    static bool write(FileManagerIOS* fileManager, const common::String& path, const common::String& text);
    /// Deletes the file when there is one. False (logged) when it exists and stays.
    static bool remove(const common::String& path);

    /// Logs (does not stop) when called off the main thread: these files are only touched
    /// there, so another thread means a caller forgot to post.
    static void checkMainThread(std::string_view where);
};

}  // namespace ios
