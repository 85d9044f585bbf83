#pragma once

#include <cstdint>
#include <utility>

namespace app {

/// Frame arithmetic of the shared videos, in integers: 30 frames a second, a time in whole
/// milliseconds. A picture that starts at t ms starts at frame round(30 t / 1000), so a row of
/// pictures never drifts from its timings; a video of d ms has ceil(30 d / 1000) frames, so
/// its last partial frame is kept and the sound is never cut short.
class VideoFrames {
public:
    static constexpr std::int64_t PerSecond = 30;
    /// One hour of frames: no shared video is longer.
    static constexpr std::int64_t MaxFrames = PerSecond * 60 * 60;
    /// The largest side of a shared video, and the smallest.
    static constexpr int MaxSide = 4096;
    static constexpr int MinSide = 16;

    /// The frame that starts nearest to the time (halves round up), within 0..MaxFrames.
    static std::int64_t frameAt(std::int64_t milliseconds);
    /// The frames that cover the time (the last one partly), within 0..MaxFrames.
    static std::int64_t framesCovering(std::int64_t milliseconds);
    /// A side of a video: even (H.264 in 4:2:0 needs it) and within MinSide..MaxSide.
    static int side(std::int64_t pixels);
    /// The size of a video of a picture of that size: made smaller as a whole (its shape kept)
    /// when a side is over MaxSide, then each side even and within MinSide..MaxSide.
    static std::pair<int, int> size(std::int64_t width, std::int64_t height);
    /// The time of the frame's start, in seconds, as text with six decimals ("2.366667").
    static const char* secondsText(std::int64_t frames, char (&buffer)[32]);
};

}  // namespace app
