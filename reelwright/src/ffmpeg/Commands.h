#pragma once

#include "reelwright/src/helper/Motion.h"

#include "common/text/String.h"

#include <cstdint>
#include <vector>

namespace reelwright::ffmpeg {

using Arguments = std::vector<common::String>;

/// The sound of one slide in the sound step: a file and where in it the slide starts, or
/// silence (an empty path) for a slide without sound.
struct SoundSegment {
    common::String path;
    double startSeconds = 0;
    std::int64_t durationMs = 0;
};

/// The argument vectors of every ffmpeg and ffprobe step (without the program name) and the
/// filter texts inside them. Every input is an absolute path read through the file protocol
/// only (-protocol_whitelist file), so no template text reaches ffmpeg as an address or an
/// option; every number in a filter is one the tool formatted itself.
class Commands {
public:
    /// The inputs' form: -protocol_whitelist file -i path.
    static void addInput(Arguments& arguments, const common::String& path);

    static Arguments version();
    /// The filter list, which names xfade where it is built in.
    static Arguments filters();

    /// A background track mixed under a narration: the background from startMs for durationMs,
    /// the narration from its beginning.
    static Arguments mergeAudios(const common::String& background, const common::String& narration,
                                 std::int64_t startMs, std::int64_t durationMs, const common::String& output);
    static common::String mergeAudiosFilter(std::int64_t startMs, std::int64_t durationMs);

    static Arguments scaleImage(const common::String& input, int height, int width, const common::String& output);

    /// The pan and zoom of a slide of durationMs (at least one frame).
    static common::String zoomFilter(const helper::Motion& motion, std::int64_t durationMs);
    static int frameCount(std::int64_t durationMs);
    static Arguments tempVideo(const common::String& picture, std::int64_t durationMs, const common::String& filter,
                               const common::String& output);

    static Arguments probeLength(const common::String& path);

    /// The xfade join: names and durations (seconds) of the transitions after slides 0 to n − 2,
    /// lengths (seconds) of slides 0 to n − 2.
    static common::String xfadeFilter(const std::vector<common::String>& names, const std::vector<double>& durations,
                                      const std::vector<double>& lengths);
    /// The old fade join: every slide's transition duration (seconds) and every slide's length.
    static common::String oldFadeFilter(const std::vector<double>& durations, const std::vector<double>& lengths);
    static Arguments mergeVideos(const std::vector<common::String>& videos, const common::String& filter,
                                 bool mapFaded, const common::String& output);

    /// The sound step: one segment per slide, silent ones from anullsrc, joined in slide order.
    static common::String soundFilter(const std::vector<SoundSegment>& segments);
    static Arguments addAudio(const common::String& video, const std::vector<SoundSegment>& segments,
                              const common::String& output);

    static Arguments trim(double lengthSeconds, const common::String& merged, const common::String& output);
    /// The finished video copied without a second encode.
    static Arguments copyFinal(const common::String& final, const common::String& destination);
    static Arguments overlay(const common::String& result, const common::String& reference,
                             const common::String& output);
};

} // namespace reelwright::ffmpeg
