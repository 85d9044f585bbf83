/*
 * Takes one command line through to a finished slideshow video and an exit status. The flags are
 * parsed first, and the run ends there if that yields no options. Otherwise one console and one
 * ffmpeg tool are built and handed to render, which works in a fixed order: find the template,
 * load the slideshow, scale its images, create the video, then make the optional overlay and clean
 * up. The temporary folder ties these steps together. A helper::RunStop thrown on the way is
 * turned into messages and status 1.
 */
#include "reelwright/src/Run.h"

#include "reelwright/src/ffmpeg/Tool.h"
#include "reelwright/src/helper/CFormat.h"
#include "reelwright/src/helper/Console.h"
#include "reelwright/src/helper/RunStop.h"
#include "reelwright/src/helper/PixelBudget.h"
#include "reelwright/src/helper/WorkerPool.h"
#include "reelwright/src/options/OptionsParser.h"
#include "reelwright/src/os/Folders.h"
#include "reelwright/src/slideshow/ImageScaler.h"
#include "reelwright/src/slideshow/Slideshow.h"
#include "reelwright/src/slideshow/TemplateSearch.h"
#include "reelwright/src/slideshow/VideoMaker.h"

#include <chrono>

namespace reelwright {

using common::String;

namespace {

void render(options::Options& options, helper::Console& console, ffmpeg::Tool& tool) {
    String temp = osutil::Folders::createTemporaryDirectory(options.temporaryFolder, options.verbose, console);
    if (!options.outputFolder.isEmpty()) {
        osutil::Folders::createOutputDirectory(options.outputFolder, options.verbose, console);
    }
    if (options.templatePath.isEmpty()) {
        console.line(u"No template provided, searching local folder...");
        String found = slideshow::TemplateSearch::findTemplate(u".", console);
        if (!found.isNull()) {
            options.setSlideshowDirectory(found);
        }
    }
    // Tested a second time because the search leaves the path empty when it finds nothing.
    if (options.templatePath.isEmpty()) {
        helper::check(u"no template: none was named with -t and none was found in the current folder");
    }
    // The reported time covers loading, scaling and rendering, but not the overlay video or the
    // clean-up.
    auto started = std::chrono::steady_clock::now();
    helper::WorkerPool pool(helper::WorkerPool::defaultSize());
    // Besides the template's own folder, a template may name files in the folders named here.
    slideshow::Slideshow show = slideshow::Slideshow::newSlideshow(options.templatePath, options.verbose, temp, tool,
                                                                   {options.outputFolder, options.temporaryFolder});
    console.line(u"Scaling images...");
    helper::PixelBudget budget(helper::PixelBudget::defaultBounds());
    slideshow::ImageScaler::scaleImages(show, options.lowQuality, options.verbose, tool, pool, budget);
    console.line(u"Creating video...");
    slideshow::VideoMaker::createVideo(show, options.oldFade, options.outputFolder, options.verbose, tool, pool);
    console.line(u"Video production completed!");
    std::chrono::duration<double> taken = std::chrono::steady_clock::now() - started;
    console.line(helper::cformat("Time Taken: %f seconds", taken.count()));
    if (!options.overlayVideo.isEmpty()) {
        console.line(u"-ov specified, creating overlay video with  " + options.overlayVideo);
        // Reads final.mp4 from the temporary folder, so this has to come before that folder is
        // deleted.
        slideshow::VideoMaker::createOverlaidVideoForTesting(temp + u"/final.mp4", options.overlayVideo,
                                                             options.outputFolder, tool);
        console.line(u"Finished creating overlay video");
    }
    // An exception from an earlier step skips this block, which is why a stopped run leaves its
    // temporary files behind.
    if (!options.saveTemporaries) {
        console.line(u"-s not specified, removing temporary videos...");
        osutil::Folders::deleteTemporaryDirectory(temp);
    }
}

} // namespace

int run(const std::vector<std::string>& arguments, const std::string& programPath, osutil::ProcessRunner& runner,
        std::ostream& out, std::ostream& err) {
    options::ParseResult parsed = options::OptionsParser::parseFlags(arguments, programPath, err);
    if (!parsed.options) {
        return parsed.exitStatus;
    }
    // Console and tool are declared outside the try block because the handler still writes through
    // the console.
    helper::Console console(out, err);
    ffmpeg::Tool tool(runner, console);
    try {
        render(*parsed.options, console, tool);
    } catch (const helper::RunStop& stopped) {
        // Only a Checked stop gets the extra Error line, while every kind is logged. Exceptions of
        // other types pass on to the caller.
        if (stopped.kind() == helper::RunStop::Kind::Checked) {
            console.line(u"Error " + stopped.text());
        }
        console.log(stopped.text());
        return 1;
    }
    return 0;
}

} // namespace reelwright
