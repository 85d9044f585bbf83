#include "sharing/MediaFileMaker.h"

#include "platform/audio/CommandRunner.h"

#include <cstdio>

namespace app {

namespace {

std::string mediaSeconds(std::int32_t milliseconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%d.%03d", milliseconds / 1000, milliseconds % 1000);
    return text;
}

bool mediaFileHasContent(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) > 0 && !error;
}

void removeMediaFile(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
}

/// A name beside the output for work in progress: the output's own name and a suffix.
std::filesystem::path mediaWorkFile(const std::filesystem::path& output, const char* suffix) {
    return output.parent_path() / (output.filename().string() + suffix);
}

MediaFileMaker::Result mediaRun(const std::vector<std::string>& argv, const std::filesystem::path& target,
                                const char* what) {
    const auto run = platform::CommandRunner::shared().run(argv, MediaFileMaker::TimeLimit);
    if (!run.started) return {false, std::string("ffmpeg could not be started for the ") + what};
    if (run.timedOut) return {false, std::string("ffmpeg ran too long making the ") + what};
    if (!run.succeeded()) return {false, std::string("ffmpeg failed making the ") + what};
    if (!mediaFileHasContent(target)) return {false, std::string("ffmpeg made no ") + what};
    return {true, {}};
}

}  // namespace

std::vector<std::string> MediaFileMaker::audioClipArguments(const std::filesystem::path& source,
                                                            const std::vector<AudioClipRange>& ranges,
                                                            const std::filesystem::path& target) {
    // Each stretch trimmed and started at 0, then the stretches joined in order.
    std::string filter;
    std::string joined;
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const std::string name = "[s" + std::to_string(i) + "]";
        filter += "[0:a]atrim=start=" + mediaSeconds(ranges[i].startMs);
        if (ranges[i].endMs) filter += ":end=" + mediaSeconds(*ranges[i].endMs);
        filter += ",asetpts=PTS-STARTPTS" + name + ";";
        joined += name;
    }
    filter += joined + "concat=n=" + std::to_string(ranges.size()) + ":v=0:a=1[clip]";
    return {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y",
            "-i", "file:" + source.string(),
            "-filter_complex", filter, "-map", "[clip]",
            "-c:a", "aac", "-b:a", "128k", "-movflags", "+faststart", "-f", "mp4",
            "file:" + target.string()};
}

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

MediaFileMaker::Result MediaFileMaker::make(const MediaMakeRequest& request) {
    if (request.ranges.empty()) return {false, "no stretch of audio to take"};
    const std::filesystem::path work = mediaWorkFile(request.output, ".part");
    const std::filesystem::path clip = request.picture ? mediaWorkFile(request.output, ".audio.part") : work;
    Result result = mediaRun(audioClipArguments(request.chapterAudio, request.ranges, clip), clip, "audio clip");
    if (result.made && request.picture) {
        result = mediaRun(stillVideoArguments(*request.picture, clip, work), work, "video");
    }
    if (result.made) {
        std::error_code error;
        std::filesystem::rename(work, request.output, error);
        if (error) result = {false, "the finished file could not be renamed: " + error.message()};
    }
    if (request.picture) removeMediaFile(clip);
    if (!result.made) {
        removeMediaFile(work);
        removeMediaFile(request.output);
    }
    return result;
}

}  // namespace app
