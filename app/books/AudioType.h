#pragma once

#include <cstdint>

namespace app {

/// The kind of audio the player is given: the audio of a chapter (or story-book page), a
/// single clip, or the background track played under a chapter.
enum class AudioType : std::uint8_t {
    chapter = 0,
    clip = 1,
    background = 2,
};

}  // namespace app
