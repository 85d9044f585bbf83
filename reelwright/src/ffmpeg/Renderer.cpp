/*
 * Carries the slides through a chain of files in the temporary folder: one video per slide, the
 * joined video, the one with sound, the trimmed one, and last the copy at the destination.
 * makeTempVideosWithoutAudio has to come first, because it records the slide count in mCount,
 * which the later file names and loops depend on. One of the three joining methods then writes
 * joined(), addAudio reads it and runs trimEnd itself, and copyFinal takes the result. The steps
 * pass nothing but files to each other; a failed command throws, so the next step never starts on
 * its output.
 */
#include "reelwright/src/ffmpeg/Renderer.h"

#include "reelwright/src/ffmpeg/Tool.h"
#include "reelwright/src/helper/CFormat.h"
#include "reelwright/src/helper/Console.h"
#include "reelwright/src/helper/RunStop.h"
#include "reelwright/src/helper/WorkerPool.h"
#include "reelwright/src/os/WholeFile.h"

#include <filesystem>

namespace reelwright::ffmpeg {

using common::String;
using helper::cformat;

namespace {

String rectText(const helper::Rect& r) {
    return cformat("[%f %f %f %f]", r[0], r[1], r[2], r[3]);
}

} // namespace

// The index counts from 0 and the slide count is part of the name: the first of three slides is
// "/temp0-3.mp4". A call before mCount is set would therefore name a different file.
String Renderer::tempVideo(std::size_t index) const {
    return mTemp + cformat("/temp%d-%d.mp4", static_cast<int>(index), static_cast<int>(mCount));
}

// Slide order matters here, since this list is the input order of both merge commands.
std::vector<String> Renderer::tempVideos() const {
    std::vector<String> videos;
    for (std::size_t i = 0; i < mCount; ++i) {
        videos.push_back(tempVideo(i));
    }
    return videos;
}

void Renderer::makeTempVideosWithoutAudio(const std::vector<String>& pictures,
                                          const std::vector<std::int64_t>& timingsMs,
                                          const std::vector<helper::Motion>& motions) const {
    // Set before the pool starts, because the tasks read it through tempVideo; during the run it
    // is only read.
    mCount = pictures.size();
    helper::Console& console = mTool.console();
    console.line(u"Making temporary videos in parallel...");
    int n = static_cast<int>(mCount);
    // The task captures by reference, which holds because runAll returns only after its threads
    // have been joined. All three lists need an entry for every index.
    mPool.runAll(mCount, [&](std::size_t i) {
        String filter = Commands::zoomFilter(motions[i], timingsMs[i]);
        if (mVerbose) {
            // One write call for the whole block keeps it together while other slides log. The
            // number shown counts from 1, whereas the file name counts from 0.
            console.write(cformat("Making temp%d-%d.mp4 video with:\n\tImage: %s\n\tDuration: %lld ms\n\tStart "
                                  "Rectangle (left, top, width, height): %s\n\tEnd Rectangle (left, top, width, "
                                  "height): %s\n\tZoom Cmd: %s\n",
                                  static_cast<int>(i) + 1, n, pictures[i].toUtf8().c_str(),
                                  static_cast<long long>(timingsMs[i]), rectText(motions[i].start).toUtf8().c_str(),
                                  rectText(motions[i].end).toUtf8().c_str(), filter.toUtf8().c_str()));
        } else {
            console.line(cformat("Making temp%d-%d.mp4 video", static_cast<int>(i) + 1, n));
        }
        mTool.ffmpeg(Commands::tempVideo(pictures[i], timingsMs[i], filter, tempVideo(i)));
    });
}

// Slide k passes into slide k + 1 through transitions[k], so n slides use n - 1 entries and the
// last video is not measured.
void Renderer::mergeTempVideos(const std::vector<String>& transitions,
                               const std::vector<std::int64_t>& transitionMs) const {
    mTool.console().line(u"Merging temporary videos...");
    std::vector<String> names;
    std::vector<double> durations;
    std::vector<double> lengths;
    // Written as k + 1 < mCount because mCount - 1 would wrap round to a huge unsigned number when
    // there are no slides.
    for (std::size_t k = 0; k + 1 < mCount; ++k) {
        // The cast comes before the division to keep the fraction: 750 ms gives 0.75, not 0.
        double t = static_cast<double>(transitionMs[k]) / 1000;
        if (mVerbose) {
            mTool.console().write(cformat("%dth merge has transition %s and duration %f\n", static_cast<int>(k),
                                          transitions[k].toUtf8().c_str(), t));
        }
        names.push_back(transitions[k]);
        durations.push_back(t);
        // The length is probed from the finished file rather than taken from the slide's requested
        // timing.
        lengths.push_back(mTool.videoLength(tempVideo(k)));
    }
    mTool.ffmpeg(Commands::mergeVideos(tempVideos(), Commands::xfadeFilter(names, durations, lengths), false,
                                       joined()));
}

// Unlike the xfade merge, this one reads a transition length and probes a video for every slide,
// the last included, so transitionMs needs mCount entries.
void Renderer::mergeTempVideosOldFade(const std::vector<std::int64_t>& transitionMs) const {
    mTool.console().line(u"Merging temporary videos with traditional fade...");
    std::vector<double> durations;
    std::vector<double> lengths;
    for (std::size_t k = 0; k < mCount; ++k) {
        double t = static_cast<double>(transitionMs[k]) / 1000;
        if (mVerbose) {
            mTool.console().write(
                cformat("%dth merge has default fade transition and duration %f\n", static_cast<int>(k), t));
        }
        durations.push_back(t);
        lengths.push_back(mTool.videoLength(tempVideo(k)));
    }
    mTool.ffmpeg(Commands::mergeVideos(tempVideos(), Commands::oldFadeFilter(durations, lengths), true, joined()));
}

// Stands in for a merge when there is nothing to join, so that addAudio finds joined() as usual.
// It needs the video of slide 0 to exist already.
void Renderer::copyLoneVideo() const {
    mTool.console().line(u"One slide only: its video is the joined video");
    std::error_code error;
    // An earlier joined video is replaced. The error_code form reports a failure without throwing,
    // so that it can end the run through stop like the other steps.
    std::filesystem::copy_file(tempVideo(0).toUtf8(), joined().toUtf8(),
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        helper::stop(u"copy " + tempVideo(0) + u": " + String::fromUtf8(error.message()));
    }
}

// A sound's start is the summed length of the earlier slides with an equal path; slides with other
// sounds do not advance it. With lengths 3000, 2000, 4000 and sounds a, b, a, the third slide
// starts a at 3.0 seconds. An empty path keeps start 0.
std::vector<SoundSegment> Renderer::soundSegments(const std::vector<std::int64_t>& timingsMs,
                                                  const std::vector<String>& sounds) {
    std::vector<SoundSegment> segments;
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        SoundSegment segment{sounds[i], 0, timingsMs[i]};
        if (!sounds[i].isEmpty()) {
            std::int64_t startMs = 0;
            for (std::size_t k = 0; k < i; ++k) {
                if (sounds[k] == sounds[i]) {
                    startMs += timingsMs[k];
                }
            }
            segment.startSeconds = static_cast<double>(startMs) / 1000;
        }
        segments.push_back(segment);
    }
    return segments;
}

void Renderer::addAudio(const std::vector<std::int64_t>& timingsMs, const std::vector<String>& sounds) const {
    helper::Console& console = mTool.console();
    console.line(u"Adding audio...");
    std::vector<SoundSegment> segments = soundSegments(timingsMs, sounds);
    if (mVerbose) {
        for (const auto& segment : segments) {
            if (!segment.path.isEmpty()) {
                console.write(cformat("Adding audio snippet from %s to video. Total duration = %.2f seconds\n",
                                      segment.path.toUtf8().c_str(), segment.startSeconds));
            }
        }
        console.errorWrite(u"Adding compiled audio to merged video and generating final result...\n");
    }
    mTool.ffmpeg(Commands::addAudio(joined(), segments, merged()));
    trimEnd();
}

// Measures joined(), not merged(), so the sound has no say in the final length. Both files must
// exist by now.
void Renderer::trimEnd() const {
    mTool.console().line(u"Trimming end of merged video...");
    double length = mTool.videoLength(joined());
    mTool.ffmpeg(Commands::trim(length, merged(), final()));
}

void Renderer::copyFinal(const String& destination) const {
    mTool.console().write(cformat("Copying final video from temp folder to %s...\n", destination.toUtf8().c_str()));
    osutil::WholeFile output(destination);
    // ffmpeg throws on failure, so commit is reached only after a complete copy.
    mTool.ffmpeg(Commands::copyFinal(final(), output.temporaryPath()));
    output.commit();
}

} // namespace reelwright::ffmpeg
