/*
 * Turns each slide's picture into a cropped and scaled file by running one job per slide on the
 * worker pool. A job takes its hold on the pixel budget, crops, has ffmpeg scale the result, and
 * leaves the new path in the slideshow's picture list.
 */
#include "reelwright/src/slideshow/ImageScaler.h"

#include "reelwright/src/ffmpeg/Tool.h"
#include "reelwright/src/helper/Console.h"
#include "reelwright/src/helper/WorkerPool.h"
#include "reelwright/src/slideshow/ImageCropper.h"
#include "reelwright/src/slideshow/Slideshow.h"

namespace reelwright::slideshow {

using common::String;

void ImageScaler::scaleImages(Slideshow& show, bool lowQuality, bool verbose, ffmpeg::Tool& tool,
                              const helper::WorkerPool& pool) {
    helper::PixelBudget budget(helper::PixelBudget::defaultBounds());
    scaleImages(show, lowQuality, verbose, tool, pool, budget);
}

void ImageScaler::scaleImages(Slideshow& show, bool lowQuality, bool verbose, ffmpeg::Tool& tool,
                              const helper::WorkerPool& pool, helper::PixelBudget& budget) {
    int width = 1280;
    int height = 720;
    if (lowQuality) {
        width = 852;
        height = 480;
        tool.console().errorLine(u"-l specified, producing lower quality video");
    }
    pool.runAll(show.size(), [&](std::size_t i) {
        String source = show.images[i];
        helper::PixelBudget::Hold hold(budget);
        String input = ImageCropper::cropImage(show, i, verbose, tool.console(), hold);
        // The name comes from the slide's own picture, copied before cropping, not from the
        // cropped file. Index 2 with "/pics/a.jpg" gives "2-a.jpg"; a path without a slash is used
        // whole.
        int slash = source.lastIndexOf(u'/');
        String output = show.tempPath + u"/" + String::number(static_cast<long long>(i)) + u"-" +
                        (slash < 0 ? source : source.substring(slash + 1));
        show.images[i] = output;
        tool.ffmpeg(ffmpeg::Commands::scaleImage(input, height, width, output));
    });
}

} // namespace reelwright::slideshow
