#pragma once

#include "reelwright/src/helper/PixelBudget.h"

#include <cstddef>

namespace reelwright::ffmpeg {
class Tool;
}
namespace reelwright::helper {
class WorkerPool;
}

namespace reelwright::slideshow {

struct Slideshow;

/// Crops (when needed) and scales every slide's picture, on the worker pool.
class ImageScaler {
public:
    /// 1280 × 720, or 852 × 480 with lowQuality ("-l specified, producing lower quality video" on
    /// the standard error stream). Each slide's picture becomes "<slide>-<file name>" in the
    /// temporary folder, so that pictures of the same name in different folders stay apart.
    /// Every slide holds its share of `budget` from before its picture is decoded until its
    /// scaling has ended, so that the workers together never hold more decoded pixels than it.
    static void scaleImages(Slideshow& show, bool lowQuality, bool verbose, ffmpeg::Tool& tool,
                            const helper::WorkerPool& pool, helper::PixelBudget& budget);
    /// The same within a budget of the default bounds.
    static void scaleImages(Slideshow& show, bool lowQuality, bool verbose, ffmpeg::Tool& tool,
                            const helper::WorkerPool& pool);
};

} // namespace reelwright::slideshow
