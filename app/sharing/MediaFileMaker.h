#pragma once

#include "sharing/AudioClipRanges.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

class FFmpegWrapperDelegate;

/// What to make: the chapter audio, the stretches of it to take, the finished file and, for a
/// video, the still picture shown for the whole clip.
struct MediaMakeRequest {
    std::filesystem::path chapterAudio;
    std::vector<AudioClipRange> ranges;
    std::filesystem::path output;
    std::optional<std::filesystem::path> picture;
};

/// Makes an audio clip (AAC in an MPEG-4 file, or MP3 when the output's extension is "mp3" in
/// any case, made in the same run through the ffmpeg runner) or a single-picture video (H.264
/// with that audio) with ffmpeg. A clip shorter than its stretches (a chapter file that ends
/// early) is a failure. Arguments go to the program as one vector, never through a shell, and
/// every file is named with the "file:" protocol so that no name is read as an option or a
/// network address. The work is written under temporary names beside the output and renamed
/// onto it when complete; on failure nothing of it is left, the output included. The program
/// runs at background priority. Blocks: call it off the main thread.
class MediaFileMaker {
public:
    static constexpr std::chrono::milliseconds TimeLimit{std::chrono::minutes(2)};

    struct Result {
        bool made = false;
        /// What went wrong, for the log; empty when made.
        std::string problem;
        /// The file made: the output.
        std::filesystem::path file;
    };

    /// Whether the output is an MP3 clip (its extension "mp3" in any case).
    static bool isMp3(const std::filesystem::path& output);

    /// The most a clip may be shorter than its stretches before it counts as cut short (an
    /// encoder frame and the rounding of the stretches' ends).
    static constexpr std::chrono::milliseconds ShortestShortfall{100};

    /// With a progress file, ffmpeg writes there how long the output came out.
    static std::vector<std::string> audioClipArguments(const std::filesystem::path& source,
                                                       const std::vector<AudioClipRange>& ranges,
                                                       const std::filesystem::path& target,
                                                       const std::filesystem::path& progress = {});
    /// The MP3 clip's arguments for the ffmpeg runner (after its leading options): the same
    /// cut, encoded by LAME.
    static std::vector<std::string> mp3ClipArguments(const std::filesystem::path& source,
                                                     const std::vector<AudioClipRange>& ranges,
                                                     const std::filesystem::path& target,
                                                     const std::filesystem::path& progress = {});
    /// How long ffmpeg's progress file says the output is; none when it names no length.
    static std::optional<std::chrono::milliseconds> progressLength(const std::filesystem::path& progress);
    static std::vector<std::string> stillVideoArguments(const std::filesystem::path& picture,
                                                        const std::filesystem::path& audio,
                                                        const std::filesystem::path& target);
    /// The MP3 conversion goes through `ffmpeg` (nullptr: a new FFmpegWrapper).
    static Result make(const MediaMakeRequest& request, FFmpegWrapperDelegate* ffmpeg = nullptr);
};

}  // namespace app
