/*
 * Cuts stretches out of a chapter's audio and turns them into a clip or a still-picture video by
 * running ffmpeg. The argument builders only compose command lines; make() runs them in order: cut
 * and encode the audio, compare its reported length with the stretches, add the picture if there
 * is one, then rename. Each step hands on a Result, and a failed one skips the steps after it but
 * not the clean-up. State between steps lies in work files named after the output, so two runs for
 * the same output must not overlap.
 */
#include "sharing/MediaFileMaker.h"

#include "sharing/FFmpegWrapper.h"

#include "platform/audio/CommandRunner.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace app {

namespace {

// Built from integers, so no locale can change the decimal point; the padding matters, as 5007
// must become "5.007" and not "5.7".
std::string mediaSeconds(std::int32_t milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%03d", milliseconds / 1000, milliseconds % 1000);
    return text;
}

bool mediaFileHasContent(const std::filesystem::path& file) {
    std::error_code error;
    // The final error test is needed: a failed file_size returns the largest value, which would
    // pass as content.
    return std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) > 0 && !error;
}

// Errors are dropped on purpose of clean-up: a file that is not there needs no removal.
void removeMediaFile(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
}

/// A name beside the output for work in progress: the output's own name and a suffix.
std::filesystem::path mediaWorkFile(const std::filesystem::path& output, const char* suffix) {
    // The suffix follows the whole name, so "clip.mp3" becomes "clip.mp3.part". The same folder
    // keeps the final rename within one file system. As the extension no longer tells the format,
    // the ffmpeg arguments name it with "-f".
    return output.parent_path() / (output.filename().string() + suffix);
}

// Runs one ffmpeg command and sorts its outcomes from not started to done. A successful exit is
// not enough: the target must also exist and hold bytes.
MediaFileMaker::Result mediaRun(const std::vector<std::string>& argv, const std::filesystem::path& target,
                                const char* what) {
    const auto run = platform::CommandRunner::shared().run(argv, MediaFileMaker::TimeLimit,
                                                       platform::CommandRunner::Priority::background);
    if (!run.started) return {false, std::string("ffmpeg could not be started for the ") + what, {}};
    if (run.timedOut) return {false, std::string("ffmpeg ran too long making the ") + what, {}};
    if (!run.succeeded()) return {false, std::string("ffmpeg failed making the ") + what, {}};
    if (!mediaFileHasContent(target)) return {false, std::string("ffmpeg made no ") + what, {}};
    return {true, {}, target};
}

}  // namespace

// Stretches 1000 to 2500 and 4000 to the end give
// "[0:a]atrim=start=1.000:end=2.500,asetpts=PTS-STARTPTS[s0];", the same for [s1] without an end,
// then "[s0][s1]concat=n=2:v=0:a=1[clip]". The ranges must not be empty, which make() checks.
std::vector<std::string> MediaFileMaker::audioClipArguments(const std::filesystem::path& source,
                                                            const std::vector<AudioClipRange>& ranges,
                                                            const std::filesystem::path& target,
                                                            const std::filesystem::path& progress) {
    // Each stretch trimmed and started at 0, then the stretches joined in order.
    std::string filter;
    std::string joined;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const std::string name = "[s" + std::to_string(i) + "]";
        filter += "[0:a]atrim=start=" + mediaSeconds(ranges[i].startMs);
        // A stretch without an end runs to the end of the chapter.
        if (ranges[i].endMs) filter += ":end=" + mediaSeconds(*ranges[i].endMs);
        // Trimming keeps the source's timestamps, so each stretch is set back to zero before
        // joining.
        filter += ",asetpts=PTS-STARTPTS" + name + ";";
        joined += name;
    }
    filter += joined + "concat=n=" + std::to_string(ranges.size()) + ":v=0:a=1[clip]";
    std::vector<std::string> argv{"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
            "-i", "file:" + source.string(),
            "-filter_complex", filter, "-map", "[clip]",
            "-c:a", "aac", "-b:a", "128k", "-movflags", "+faststart", "-f", "mp4",
            "file:" + target.string()};
    if (!progress.empty()) {
        // ffmpeg applies options to the file named after them, so the output must stay the last
        // argument.
        argv.insert(argv.end() - 1, {"-progress", "file:" + progress.string()});
    }
    return argv;
}

// Reads the whole report and keeps the last "out_time_us=" line, in whole milliseconds: 1234567
// gives 1234. A missing file gives none.
std::optional<std::chrono::milliseconds> MediaFileMaker::progressLength(const std::filesystem::path& progress) {
    std::ifstream in(progress);
    std::optional<std::chrono::milliseconds> length;
    std::string line;
    // The last report counts: ffmpeg writes one every half second and one at the end.
    while (std::getline(in, line)) {
        static const std::string key = "out_time_us=";
        if (line.rfind(key, 0) != 0) continue;
        char* end = nullptr;
        const long long microseconds = std::strtoll(line.c_str() + key.size(), &end, 10);
        if (end && *end == '\0' && end != line.c_str() + key.size() && microseconds >= 0) {
            length = std::chrono::milliseconds(microseconds / 1000);
        } else {
            // A later value that is no valid number cancels an earlier good one, so a stale length
            // is not reported.
            length.reset();
        }
    }
    return length;
}

// The looped picture has no end of its own, so "-shortest" lets the audio set the length. The
// audio is copied, not encoded again, as the clip step already made it AAC. Scaling cuts odd sides
// down: 1081 by 721 becomes 1080 by 720.
std::vector<std::string> MediaFileMaker::stillVideoArguments(const std::filesystem::path& picture,
                                                             const std::filesystem::path& audio,
                                                             const std::filesystem::path& target) {
    // The picture repeated for as long as the audio lasts; H.264 needs even sides. The encoder
    // keeps no frames in hand (no look-ahead, no B-frames) and the frames are short, so that
    // the picture ends within a tenth of a second of the audio instead of seconds after it.
    return {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
            "-loop", "1", "-framerate", "10", "-i", "file:" + picture.string(),
            "-i", "file:" + audio.string(),
            "-map", "0:v", "-map", "1:a",
            "-vf", "scale=trunc(iw/2)*2:trunc(ih/2)*2,format=yuv420p",
            "-c:v", "libx264", "-tune", "stillimage", "-preset", "veryfast",
            "-x264-params", "rc-lookahead=0:sync-lookahead=0:bframes=0",
            "-c:a", "copy", "-shortest", "-fflags", "+shortest", "-max_interleave_delta", "100M",
            "-movflags", "+faststart", "-f", "mp4",
            "file:" + target.string()};
}

bool MediaFileMaker::isMp3(const std::filesystem::path& output) {
    std::string extension = output.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".mp3";
}

std::vector<std::string> MediaFileMaker::mp3ClipArguments(const std::filesystem::path& source,
                                                          const std::vector<AudioClipRange>& ranges,
                                                          const std::filesystem::path& target,
                                                          const std::filesystem::path& progress) {
    // The same cut as the M4A clip's, encoded by LAME at its default rate in the same run.
    const auto clip = audioClipArguments(source, ranges, target);
    // The filter is taken from the argument after its flag, so the M4A and MP3 cuts cannot drift
    // apart. This relies on audioClipArguments putting the flag in with its value right behind it.
    const auto filter = std::find(clip.begin(), clip.end(), "-filter_complex");
    std::vector<std::string> arguments{"-i", FFmpegWrapper::fileArgument(source), "-filter_complex", *(filter + 1),
                                       "-map", "[clip]", "-c:a", "libmp3lame", "-f", "mp3"};
    if (!progress.empty()) arguments.insert(arguments.end(), {"-progress", FFmpegWrapper::fileArgument(progress)});
    // The target goes last, after the options that apply to it.
    arguments.push_back(FFmpegWrapper::fileArgument(target));
    return arguments;
}

namespace {

/// The clip as long as its stretches: a chapter file that ends early (cut short, or timings
/// past its end) gives a shorter one.
MediaFileMaker::Result mediaCheckLength(const std::vector<AudioClipRange>& ranges, const std::filesystem::path& progress) {
    std::int64_t expected = 0;
    for (const auto& range : ranges) {
        // An open stretch has no known length and adds nothing: 1000 to 2500 plus 4000 to the end
        // expects at least 1500 ms.
        if (range.endMs) expected += *range.endMs - range.startMs;
    }
    const auto length = MediaFileMaker::progressLength(progress);
    // A runner that wrote no progress (a stand-in for ffmpeg) is taken at its word.
    std::error_code error;
    if (!length && !std::filesystem::exists(progress, error)) return {true, {}, {}};
    // Here the report exists but names no usable length, which counts as a failure.
    if (!length) return {false, "ffmpeg wrote no audio for the clip", {}};
    // With 1500 ms expected, 1400 passes and 1399 fails. The second test refuses an empty clip
    // even when the expected length is too small for the first to catch it.
    if (length->count() + MediaFileMaker::ShortestShortfall.count() < expected || length->count() <= 0) {
        return {false, "the chapter audio ends before the selected verses (" + std::to_string(length->count()) +
                           " ms of " + std::to_string(expected) + " ms)", {}};
    }
    return {true, {}, {}};
}

/// The MP3 clip through the ffmpeg runner.
MediaFileMaker::Result mediaMp3(FFmpegWrapperDelegate& ffmpeg, const std::vector<std::string>& arguments,
                                const std::filesystem::path& target) {
    // An older file of this name would otherwise satisfy the content check below.
    removeMediaFile(target);
    if (ffmpeg.execute(arguments, MediaFileMaker::TimeLimit) != FFmpegOutcome::success) {
        return {false, "ffmpeg failed making the MP3 clip", {}};
    }
    if (!mediaFileHasContent(target)) return {false, "ffmpeg made no MP3 clip", {}};
    return {true, {}, target};
}

}  // namespace

MediaFileMaker::Result MediaFileMaker::make(const MediaMakeRequest& request, FFmpegWrapperDelegate* ffmpeg) {
    if (request.ranges.empty()) return {false, "no stretch of audio to take", {}};
    // A picture makes the result a video whatever the extension, so MP3 applies to plain clips.
    const bool mp3 = !request.picture && isMp3(request.output);
    const std::filesystem::path work = mediaWorkFile(request.output, ".part");
    // For a video the audio is an intermediate with its own name: "a.mp4" uses "a.mp4.audio.part"
    // for the sound and "a.mp4.part" for the picture run. A plain clip is written straight to the
    // work file.
    const std::filesystem::path clip = request.picture ? mediaWorkFile(request.output, ".audio.part") : work;
    const std::filesystem::path progress = mediaWorkFile(request.output, ".progress");
    Result result;
    if (mp3) {
        FFmpegWrapper own;
        result = mediaMp3(ffmpeg ? *ffmpeg : own, mp3ClipArguments(request.chapterAudio, request.ranges, clip, progress), clip);
    } else {
        result = mediaRun(audioClipArguments(request.chapterAudio, request.ranges, clip, progress), clip, "audio clip");
    }
    // Must come before the progress file is removed, because a missing report is accepted without
    // a length check.
    if (result.made) result = mediaCheckLength(request.ranges, progress);
    removeMediaFile(progress);
    if (result.made && request.picture) {
        result = mediaRun(stillVideoArguments(*request.picture, clip, work), work, "video");
    }
    if (result.made) {
        std::error_code error;
        // Until this point the output's name has not been written to; the rename puts the complete
        // file there in place of an older one.
        std::filesystem::rename(work, request.output, error);
        if (error) result = {false, "the finished file could not be renamed: " + error.message(), {}};
    }
    // The intermediate audio goes whether or not the video was made.
    if (request.picture) removeMediaFile(clip);
    if (!result.made) {
        removeMediaFile(work);
        // An older finished file goes too, so after a failure the output's name cannot lead to
        // outdated media.
        removeMediaFile(request.output);
        return result;
    }
    // Until now the result named the work file, which the rename has moved.
    result.file = request.output;
    return result;
}

}  // namespace app
