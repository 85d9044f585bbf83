#pragma once

#include "common/text/String.h"

namespace reelwright::helper {
class Console;
}

namespace reelwright::osutil {

/// The run's folders.
class Folders {
public:
    /// The output folder: created (one level, 0777 before the file-creation mask) when it does
    /// not exist; a failure shows in the first step that writes there. With verbose, the line
    /// "Created directory:  " (nothing after it: the folder was named). Returns the path as given.
    static common::String createOutputDirectory(const common::String& path, bool verbose, helper::Console& console);

    /// A fresh temporary folder "reelwright-XXXXXX" made by mkdtemp (mode 0700), inside `parent`
    /// when one is given (created first as the output folder is) and in the system's temporary
    /// folder otherwise: the run never takes over, and so never deletes, a folder it did not
    /// make. A failure stops the run as a checked error. With verbose, "Created directory:  "
    /// and the new folder's path on the standard error stream. Returns the absolute path.
    static common::String createTemporaryDirectory(const common::String& parent, bool verbose, helper::Console& console);

    /// Removes the folder and everything in it; a failure stops the run as a checked error.
    static void deleteTemporaryDirectory(const common::String& path);
};

} // namespace reelwright::osutil
