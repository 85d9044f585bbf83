/*
 * Turns a prepared slideshow into a video by driving one Renderer through its steps, and lays a
 * reference video over a result for comparison. Both entry points build their destination through
 * inFolder and absolute. createVideo picks the transition method once, from the version check and
 * oldFade, and that choice decides which merge call runs.
 */
#include "reelwright/src/slideshow/VideoMaker.h"

#include "reelwright/src/ffmpeg/Renderer.h"
#include "reelwright/src/ffmpeg/Tool.h"
#include "reelwright/src/helper/Console.h"
#include "reelwright/src/os/WholeFile.h"
#include "reelwright/src/slideshow/Slideshow.h"

#include <filesystem>

namespace reelwright::slideshow {

using common::String;

namespace {

/// An absolute path, so that no name the template chose can be read as an ffmpeg option.
String absolute(const String& path) {
    std::error_code error;
    std::filesystem::path result = std::filesystem::absolute(path.toUtf8(), error);
    // If the current folder can't be determined, the path is returned as given. Otherwise "." and
    // ".." parts are folded by text, without looking at the disk.
    return error ? path : String::fromUtf8(result.lexically_normal().string());
}

String inFolder(const String& folder, const String& name) {
    return absolute(folder.isEmpty() ? u"./" + name : folder + u"/" + name);
}

} // namespace

String VideoMaker::outputPath(const String& templateName, const String& outputFolder) {
    String name = templateName;
    if (name.endsWith(u".slideshow")) {
        // Ten is the length of ".slideshow": "story.slideshow" becomes "story.mp4", while
        // "myslideshow", which has no dot, becomes "myslideshow.mp4".
        name = name.substring(0, name.length() - 10);
    }
    return inFolder(outputFolder, name + u".mp4");
}

void VideoMaker::createVideo(const Slideshow& show, bool oldFade, const String& outputFolder, bool verbose,
                             ffmpeg::Tool& tool, const helper::WorkerPool& pool) {
    helper::Console& console = tool.console();
    if (verbose) {
        console.line(u"Temp Directory: " + show.tempPath);
        console.line(u"Output Directory: " + outputFolder);
    }
    console.line(u"Checking FFmpeg version...");
    // The version stands first in the condition, so the check runs even when oldFade is set.
    bool xfade = tool.parseVersion() == u"X" && !oldFade;
    String destination = outputPath(show.templateName, outputFolder);
    ffmpeg::Renderer renderer(tool, pool, show.tempPath, verbose);
    if (xfade) {
        console.line(u"FFmpeg version is bigger than 4.3.0, using Xfade transition method...");
    } else {
        console.line(u"FFmpeg version is smaller than 4.3.0, using old fade transition method...");
    }
    renderer.makeTempVideosWithoutAudio(show.images, show.timingMs, show.motions);
    // A lone slide has no neighbour to fade into, so neither merge applies.
    if (show.size() == 1) {
        renderer.copyLoneVideo();
    } else if (xfade) {
        renderer.mergeTempVideos(show.transitions, show.transitionMs);
    } else {
        renderer.mergeTempVideosOldFade(show.transitionMs);
    }
    renderer.addAudio(show.timingMs, show.audios);
    renderer.copyFinal(destination);
    console.line(u"Finished making video...");
}

void VideoMaker::createOverlaidVideoForTesting(const String& result, const String& reference,
                                               const String& outputFolder, ffmpeg::Tool& tool) {
    osutil::WholeFile output(inFolder(outputFolder, u"overlayVideo.mp4"));
    // ffmpeg writes to the temporary path, and an exception from the run skips commit. The result
    // must stay the first input, because the filter negates the second.
    tool.ffmpeg(ffmpeg::Commands::overlay(absolute(result), absolute(reference), output.temporaryPath()));
    output.commit();
}

} // namespace reelwright::slideshow
