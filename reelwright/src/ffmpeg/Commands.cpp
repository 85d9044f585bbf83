/*
 * Builds the argument lists and filter graphs for ffmpeg and ffprobe as plain values; nothing is
 * run here. The filter functions return one text, which travels as a single argument, and the
 * argument functions put inputs, filter and output around it. The two sides are tied by position:
 * the order of the addInput calls decides the stream numbers, such as [1:a], that a filter uses.
 * Bracketed output labels such as [a] or [fv] must likewise match the -map arguments.
 */
#include "reelwright/src/ffmpeg/Commands.h"

#include "reelwright/src/helper/CFormat.h"

#include <cmath>

namespace reelwright::ffmpeg {

using common::String;
using helper::cformat;

namespace {

// A straight line over the frame number, split for printing: base, then sign, then size times the
// frame. Keeping the sign apart lets size be printed without a minus of its own.
struct Step {
    double base;
    const char* sign;
    double size;
};

// The base lies one step before start, so frame number 1 gives start itself. From 0.2 to 0.7 in 50
// frames the step is 0.01 and the base 0.19. frames must not be zero, which frameCount ensures.
Step stepOf(double start, double end, int frames) {
    double step = (end - start) / frames;
    return {start - step, step < 0 ? "-" : "+", std::fabs(step)};
}

// The unit is needed because ffmpeg reads a bare number as seconds.
String milliseconds(std::int64_t value) {
    return String::number(value) + u"ms";
}

} // namespace

// ffmpeg applies these options only to the input that follows them, so the whitelist is repeated
// for each one and must stand before its -i.
void Commands::addInput(Arguments& arguments, const String& path) {
    arguments.insert(arguments.end(), {u"-protocol_whitelist", u"file", u"-i", path});
}

Arguments Commands::version() {
    return {u"-version"};
}

Arguments Commands::filters() {
    return {u"-hide_banner", u"-filters"};
}

// Input 0 is the background and input 1 the narration. With startMs 1500 and durationMs 4000,
// seconds 1.5 to 5.5 of the background are mixed with the first 4 seconds of the narration.
String Commands::mergeAudiosFilter(std::int64_t startMs, std::int64_t durationMs) {
    return cformat("[0:a]atrim=start=%lldms:duration=%lldms[a1];[1:a]atrim=start=0:duration=%lldms,"
                   "asetpts=expr=PTS+0[a2];[a1][a2]amix=inputs=2[a]",
                   static_cast<long long>(startMs), static_cast<long long>(durationMs),
                   static_cast<long long>(durationMs));
}

Arguments Commands::mergeAudios(const String& background, const String& narration, std::int64_t startMs,
                                std::int64_t durationMs, const String& output) {
    Arguments arguments;
    addInput(arguments, background);
    addInput(arguments, narration);
    arguments.insert(arguments.end(), {u"-filter_complex", mergeAudiosFilter(startMs, durationMs), u"-map", u"[a]",
                                       u"-c:v", u"copy", u"-y", output});
    return arguments;
}

// Height comes before width in the parameters, but the scale filter takes width first.
Arguments Commands::scaleImage(const String& input, int height, int width, const String& output) {
    Arguments arguments;
    addInput(arguments, input);
    arguments.insert(arguments.end(), {u"-vf", cformat("scale=%d:%d,setsar=1:1", width, height), u"-y", output});
    return arguments;
}

// One frame lasts 40 ms at the 25 fps set in zoomFilter. Division rounds down, so 1010 ms gives 25
// frames, and 39 ms is raised from 0 to 1.
int Commands::frameCount(std::int64_t durationMs) {
    std::int64_t frames = durationMs / 40;
    return frames < 1 ? 1 : static_cast<int>(frames);
}

// Motion entries 0, 1 and 3 serve as left, top and height, as fractions of the picture. The zoom
// is the inverse of the height, so a height of 0.5 zooms in twofold. Enlarging to 8000 pixels
// first keeps the pan smooth, since zoompan moves in whole pixels.
String Commands::zoomFilter(const helper::Motion& motion, std::int64_t durationMs) {
    int frames = frameCount(durationMs);
    Step height = stepOf(motion.start[3], motion.end[3], frames);
    Step left = stepOf(motion.start[0], motion.end[0], frames);
    Step top = stepOf(motion.start[1], motion.end[1], frames);
    String z = cformat("1/((%.10f)%s(%.10f)*on)", height.base, height.sign, height.size);
    String x = cformat("%0.10f*iw%s%0.10f*iw*on", left.base, left.sign, left.size);
    String y = cformat("%0.10f*ih%s%0.10f*ih*on", top.base, top.sign, top.size);
    return cformat("scale=8000:-1,zoompan=z='%s':x='%s':y='%s':d=%d:fps=25,scale=1280:720,setsar=1:1",
                   z.toUtf8().c_str(), x.toUtf8().c_str(), y.toUtf8().c_str(), frames);
}

Arguments Commands::tempVideo(const String& picture, std::int64_t durationMs, const String& filter,
                              const String& output) {
    // At least one frame's worth, so that a very short slide still gives a video.
    std::int64_t shown = durationMs < 40 ? 40 : durationMs;
    // -loop must precede the picture it repeats. The looped input has no end of its own, so -t
    // below limits the video.
    Arguments arguments{u"-loop", u"1"};
    addInput(arguments, picture);
    arguments.insert(arguments.end(), {u"-t", milliseconds(shown), u"-filter_complex", filter, u"-shortest",
                                       u"-pix_fmt", u"yuv420p", u"-y", output});
    return arguments;
}

// The output options strip key and section wrappers, leaving just the duration in seconds.
Arguments Commands::probeLength(const String& path) {
    return {u"-protocol_whitelist", u"file", u"-v", u"error", u"-show_entries", u"format=duration", u"-of",
            u"default=noprint_wrappers=1:nokey=1", path};
}

// Joins one more input than there are names. Each slide but the last is lengthened by its
// transition with a frozen last frame, so the overlap uses up no slide time and offsets are plain
// sums of lengths. Lengths 4 and 5 give offsets 4 and 9.
String Commands::xfadeFilter(const std::vector<String>& names, const std::vector<double>& durations,
                             const std::vector<double>& lengths) {
    String pads;
    String transitions;
    String label = u"v0";
    double offset = 0;
    std::size_t joins = names.size();
    for (std::size_t k = 0; k < joins; ++k) {
        double t = durations[k];
        int index = static_cast<int>(k);
        pads += cformat("[%d:v]tpad=stop_mode=clone:stop_duration=%f[v%d];", index, t, index);
        offset += lengths[k];
        String out = cformat("v%d%d", index, index + 1);
        std::string name = names[k].toUtf8();
        if (k + 1 < joins) {
            transitions += cformat("[%s][v%d]xfade=transition=%s:duration=%f:offset=%f", label.toUtf8().c_str(),
                                   index + 1, name.c_str(), t, offset);
            transitions += cformat("[%s];", out.toUtf8().c_str());
        } else {
            // The last slide has no padded copy, so its raw input is used. The result stays
            // unlabelled, so mergeVideos needs no -map for it.
            transitions += cformat("[%s][%d:v]xfade=transition=%s:duration=%f:offset=%f", label.toUtf8().c_str(),
                                   index + 1, name.c_str(), t, offset);
            transitions += u",format=yuv420p";
        }
        label = out;
    }
    return pads + transitions;
}

// Lays the slides over a black base, each starting at the sum of the earlier lengths; every slide
// after the first fades in. durations needs an entry for each length.
String Commands::oldFadeFilter(const std::vector<double>& durations, const std::vector<double>& lengths) {
    String pads;
    String fades;
    String overlays;
    double start = 0;
    double total = 0;
    int n = static_cast<int>(lengths.size());
    for (int k = 0; k < n; ++k) {
        double t = durations[k];
        pads += cformat("[%d:v]tpad=stop_mode=clone:stop_duration=%f[v%d];", k, t / 2, k);
        if (k == 0) {
            fades += u"[v0]setpts=PTS-STARTPTS[v_0];";
            overlays += u"[base][v_0]overlay[tmp1];";
        } else {
            // The fade runs on the slide's own clock, so it must come before setpts moves the
            // slide to its start. Dividing by TB turns seconds into timestamp units.
            fades += cformat("[v%d]fade=in:st=0:d=%f:alpha=1,setpts=PTS-STARTPTS+((%f)/TB)[v_%d];", k, t, start, k);
            if (k < n - 1) {
                overlays += cformat("[tmp%d][v_%d]overlay[tmp%d];", k, k, k + 1);
            } else {
                overlays += cformat("[tmp%d][v_%d]overlay,format=yuv420p[fv]", k, k);
            }
        }
        start += lengths[k];
        total += lengths[k];
    }
    // The guard keeps an empty list from reading durations[-1].
    double last = n > 0 ? durations[n - 1] : 0;
    return cformat("color=black:%dx%d:d=%f[base];", 1280, 720, total - last) + pads + fades + overlays;
}

Arguments Commands::mergeVideos(const std::vector<String>& videos, const String& filter, bool mapFaded,
                                const String& output) {
    Arguments arguments;
    for (const auto& video : videos) {
        addInput(arguments, video);
    }
    arguments.insert(arguments.end(), {u"-filter_complex", filter});
    if (mapFaded) {
        arguments.insert(arguments.end(), {u"-map", u"[fv]"});
    }
    arguments.insert(arguments.end(), {u"-y", output});
    return arguments;
}

// Labels count all segments, but input numbers count only those with a file, starting at 1 because
// the video is input 0. For file, silence, file, the sources are [1:a], anullsrc and [2:a],
// labelled a1, a2 and a3.
String Commands::soundFilter(const std::vector<SoundSegment>& segments) {
    String parts;
    String labels;
    int input = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        int label = static_cast<int>(i) + 1;
        const SoundSegment& segment = segments[i];
        if (segment.path.isEmpty()) {
            // anullsrc is endless, so atrim gives the silence its length.
            parts += cformat("anullsrc=r=44100:cl=stereo,atrim=duration=%lldms,asetpts=expr=PTS-STARTPTS[a%d];",
                             static_cast<long long>(segment.durationMs), label);
        } else {
            ++input;
            parts += cformat("[%d:a]atrim=start=%f:duration=%lldms,asetpts=expr=PTS-STARTPTS[a%d];", input,
                             segment.startSeconds, static_cast<long long>(segment.durationMs), label);
        }
        labels += cformat("[a%d]", label);
    }
    return parts + labels + cformat("concat=n=%d:v=0:a=1[a]", static_cast<int>(segments.size()));
}

Arguments Commands::addAudio(const String& video, const std::vector<SoundSegment>& segments, const String& output) {
    Arguments arguments{u"-y"};
    addInput(arguments, video);
    for (const auto& segment : segments) {
        // Must skip the same segments as soundFilter, or the later input numbers would point at
        // the wrong files.
        if (!segment.path.isEmpty()) {
            addInput(arguments, segment.path);
        }
    }
    arguments.insert(arguments.end(), {u"-filter_complex", soundFilter(segments), u"-map", u"0:v", u"-map", u"[a]",
                                       u"-codec:v", u"copy", u"-codec:a", u"libmp3lame", output});
    return arguments;
}

Arguments Commands::trim(double lengthSeconds, const String& merged, const String& output) {
    Arguments arguments;
    addInput(arguments, merged);
    arguments.insert(arguments.end(), {u"-c", u"copy", u"-t", cformat("%f", lengthSeconds), u"-y", output});
    return arguments;
}

Arguments Commands::copyFinal(const String& final, const String& destination) {
    Arguments arguments;
    addInput(arguments, final);
    arguments.insert(arguments.end(), {u"-c", u"copy", u"-y", destination});
    return arguments;
}

// Inverts the reference and lays it half transparent over the result. Where both match, the
// colours cancel to mid grey (200 and its inverse 55 average about 128), so differences stand out.
Arguments Commands::overlay(const String& result, const String& reference, const String& output) {
    Arguments arguments;
    addInput(arguments, result);
    addInput(arguments, reference);
    arguments.insert(arguments.end(),
                     {u"-filter_complex",
                      u"[1:v]format=yuva444p,lut=c3=128,negate[video2withAlpha],[0:v][video2withAlpha]overlay[out]",
                      u"-map", u"[out]", u"-y", output});
    return arguments;
}

} // namespace reelwright::ffmpeg
