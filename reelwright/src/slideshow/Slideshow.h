#pragma once

#include "reelwright/src/helper/Motion.h"

#include "common/text/String.h"

#include <cstdint>
#include <vector>

namespace reelwright::ffmpeg {
class Tool;
}

namespace reelwright::slideshow {

struct SlideshowTemplate;

/// The slideshow record of a run, one entry per slide in every list, in template order. The
/// texts are as the template gave them; the numbers beside them are the checked values that
/// the commands use.
struct Slideshow {
    /// Absolute picture paths; after scaling, the scaled pictures in the temporary folder.
    std::vector<common::String> images;
    /// Absolute sound paths, empty for a slide without sound.
    std::vector<common::String> audios;
    std::vector<common::String> transitions;
    std::vector<common::String> transitionDurations;
    std::vector<common::String> timings;
    std::vector<helper::Motion> motions;
    /// The slide lengths in milliseconds (5000 for an empty timing).
    std::vector<std::int64_t> timingMs;
    std::vector<std::int64_t> transitionMs;
    common::String templateName;
    common::String tempPath;

    std::size_t size() const noexcept { return images.size(); }

    /// Reads the template into the record: "Parsing .slideshow file...", the merges of
    /// background tracks under narrations (one file per slide), "Parsing completed...".
    /// A template that cannot be read, has no slides, or holds a text that cannot be used
    /// safely (a timing that is no whole number, an unknown transition, a motion that is not
    /// four numbers or has no area, a sound without a timing, a picture or sound outside the
    /// template's folder and the `namedFolders` of the command line, or one that is there but is
    /// not a regular file) stops the run as a checked error.
    static Slideshow newSlideshow(const common::String& templatePath, bool verbose, const common::String& tempPath,
                                  ffmpeg::Tool& tool, const std::vector<common::String>& namedFolders = {});

    /// The same from records already read (the template's folder and name given apart).
    static Slideshow fromTemplate(const SlideshowTemplate& records, const common::String& folder,
                                  const common::String& name, bool verbose, const common::String& tempPath,
                                  ffmpeg::Tool& tool, const std::vector<common::String>& namedFolders = {});

    /// The folder (each part followed by "/", the leading "/" kept) and the file name of a path
    /// split at every run of "/" or "\".
    static std::pair<common::String, common::String> splitFileNameFromDirectory(const common::String& path);
};

} // namespace reelwright::slideshow
