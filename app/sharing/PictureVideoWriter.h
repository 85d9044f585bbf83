#pragma once

#include "sharing/ConcatList.h"
#include "sharing/VideoOutcome.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// Writes the shared videos with ffmpeg: a silent H.264 video at 30 frames a second of timed
/// pictures or of one picture, and a video with the sound of an audio file put in. The program
/// gets one argument vector (no shell), no input (-nostdin), files named with "file:" and only
/// the file protocol allowed, so that no name is read as an option or an address. Each picture
/// starts at the frame nearest to its start (the sum of the durations before it) and the last
/// partial frame is kept; the size is the first picture's, even and clamped; each run's status
/// is checked and a failed run leaves no output. The program runs at background priority, below
/// the main loop's, which its threads then seldom keep from a core. Blocks: call it off the main
/// thread.
class PictureVideoWriter {
public:
    static constexpr std::chrono::milliseconds TimeLimit{std::chrono::minutes(5)};

    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };
    /// The video size for the picture: its own size, even and clamped; none when it cannot be read.
    static std::optional<Size> videoSize(const std::filesystem::path& picture);

    /// The frame at which each picture starts, and the frames of the whole video.
    struct Timeline {
        std::vector<std::int64_t> startFrames;
        std::int64_t totalFrames = 0;
    };
    static Timeline timeline(const std::vector<ListedPicture>& pictures);

    /// The demuxer's list for the pictures: each shown for its whole frames at 30 a second;
    /// pictures that get no frame are left out. None when a name cannot stand in a line.
    static std::optional<std::string> encoderList(const std::vector<ListedPicture>& pictures);
    static std::vector<std::string> picturesArguments(const std::filesystem::path& list, Size size, std::int64_t frames,
                                                      const std::filesystem::path& output);
    static std::vector<std::string> pictureArguments(const std::filesystem::path& picture, Size size,
                                                     std::int64_t frames, const std::filesystem::path& output);
    static std::vector<std::string> mergeArguments(const std::filesystem::path& video, const std::filesystem::path& audio,
                                                   const std::filesystem::path& output);

    /// The pictures one after another ("NoImages", "InvalidFirstImage", "ImageLoadError",
    /// "EncodeError").
    static VideoOutcome createVideoFromImages(const std::vector<ListedPicture>& pictures,
                                              const std::filesystem::path& output);
    /// One picture for the whole duration ("InvalidImage", "EncodeError").
    static VideoOutcome createVideoFromImage(const std::filesystem::path& picture, std::int64_t durationMs,
                                             const std::filesystem::path& output);
    /// The video's pictures with the audio's sound, both copied as they are; the sound is not
    /// cut ("MergeError").
    static VideoOutcome mergeAudioWithVideo(const std::filesystem::path& video, const std::filesystem::path& audio,
                                            const std::filesystem::path& output);

private:
    static VideoOutcome run(const std::vector<std::string>& argv, const std::filesystem::path& output,
                            const char* domain, const char* what);
};

}  // namespace app
