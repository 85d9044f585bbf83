#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <filesystem>
#include <vector>

namespace reelwright::slideshow {

/// Where a template's pictures and sounds may be read from: inside the template's folder, or
/// inside a folder the command line names (the output and temporary folders). Links on the way
/// are followed, so a link inside the folder that leads out of it leads nowhere.
class TemplateFiles {
public:
    /// `folder` is the template's folder as its path gives it ("" for the current folder).
    TemplateFiles(const common::String& folder, const std::vector<common::String>& namedFolders);

    /// The template folder joined with a template text, as an absolute, normalised path. A file
    /// outside every allowed folder stops the run as a checked error naming the slide, what
    /// the file is for ("picture", "narration", "background track") and the text; so does one
    /// that exists and, links followed, is not a regular file (a named pipe, a device, a folder).
    common::String resolve(const common::String& text, const char* what, std::size_t slide) const;

    /// True when the path, links followed, lies inside one of the allowed folders.
    bool isAllowed(const std::filesystem::path& path) const;

private:
    common::String mFolder;
    std::vector<std::filesystem::path> mRoots;
};

} // namespace reelwright::slideshow
