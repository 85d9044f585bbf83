#pragma once

#include "sharing/AudioClipRanges.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// What to make: the chapter audio, the stretches of it to take, the finished file and, for a
/// video, the still picture shown for the whole clip.
struct MediaMakeRequest {
    std::filesystem::path chapterAudio;
    std::vector<AudioClipRange> ranges;
    std::filesystem::path output;
    std::optional<std::filesystem::path> picture;
};

/// Makes an audio clip (AAC in an MPEG-4 file) or a single-picture video (H.264 with that
/// audio) with ffmpeg. Arguments go to the program as one vector, never through a shell, and
/// every file is named with the "file:" protocol so that no name is read as an option or a
/// network address. The work is written under temporary names beside the output and renamed
/// onto it when complete; on failure nothing of it is left, the output included. Blocks:
/// call it off the main thread.
class MediaFileMaker {
public:
    static constexpr std::chrono::milliseconds TimeLimit{std::chrono::minutes(2)};

    struct Result {
        bool made = false;
        /// What went wrong, for the log; empty when made.
        std::string problem;
    };

    static std::vector<std::string> audioClipArguments(const std::filesystem::path& source,
                                                       const std::vector<AudioClipRange>& ranges,
                                                       const std::filesystem::path& target);
    static std::vector<std::string> stillVideoArguments(const std::filesystem::path& picture,
                                                        const std::filesystem::path& audio,
                                                        const std::filesystem::path& target);
    static Result make(const MediaMakeRequest& request);
};

}  // namespace app
