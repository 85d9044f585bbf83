#pragma once

#include "common/text/String.h"

namespace reelwright::helper {
class Console;
}

namespace reelwright::slideshow {

/// Looks for a template in a folder tree when none is named.
class TemplateSearch {
public:
    /// True for a name of a template: at least one character, any character, then "slideshow".
    static bool isTemplateName(const common::String& name);

    /// Walks the folder depth first, entries of each folder in name order (symbolic links are
    /// not followed), and gives the path of the first entry, file or folder, whose name is a
    /// template's ("Found template: ..." and "Using found template..." written). The paths are
    /// as the walk forms them from `root` ("." gives "sub/story.slideshow"). Null when none is
    /// found or the walk fails (the failure is written).
    static common::String findTemplate(const common::String& root, helper::Console& console);
};

} // namespace reelwright::slideshow
