#pragma once

#include "common/text/String.h"

namespace reelwright::options {

/// The command line of a run (fields in the order of the flag table).
struct Options {
    common::String templatePath;    // -t
    common::String outputFolder;    // -o
    common::String temporaryFolder; // -td
    common::String overlayVideo;    // -ov
    bool lowQuality = false;        // -l
    bool saveTemporaries = false;   // -s
    bool oldFade = false;           // -f
    bool verbose = false;           // -v

    /// Sets the template path after the search of the current folder.
    void setSlideshowDirectory(const common::String& path) { templatePath = path; }
};

} // namespace reelwright::options
