#pragma once

#include "common/text/String.h"

namespace reelwright::ffmpeg {
class Tool;
}
namespace reelwright::helper {
class WorkerPool;
}

namespace reelwright::slideshow {

struct Slideshow;

/// Renders the prepared record into the output video, and makes the comparison video.
class VideoMaker {
public:
    /// The steps in order: version check, slide videos, join (xfade, or the old fade when the
    /// check says so or oldFade is set; a single slide is copied), sound, cut, copy. The output
    /// is the template's name without ".slideshow" and with ".mp4", in the output folder or in
    /// the current folder, always as an absolute path, written whole or not at all.
    static void createVideo(const Slideshow& show, bool oldFade, const common::String& outputFolder, bool verbose,
                            ffmpeg::Tool& tool, const helper::WorkerPool& pool);

    /// The output file's path for a template name and an output folder (may be empty).
    static common::String outputPath(const common::String& templateName, const common::String& outputFolder);

    /// The reference video, negated at half opacity, over the result: "overlayVideo.mp4" in the
    /// output folder or the current folder, written whole or not at all.
    static void createOverlaidVideoForTesting(const common::String& result, const common::String& reference,
                                              const common::String& outputFolder, ffmpeg::Tool& tool);
};

} // namespace reelwright::slideshow
