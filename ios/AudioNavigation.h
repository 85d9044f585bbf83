#pragma once

namespace ios {

/// How the audio controls move the playing position; the app's constants table repeats these.
enum AudioNavigation : int {
    AUDIO_BACK_SECTION = 0,     ///< to the start of the section, or of the previous section
    AUDIO_BACK_PHRASE = 1,      ///< back one timing
    AUDIO_FORWARD_PHRASE = 2,   ///< forward one timing
    AUDIO_FORWARD_SECTION = 3,  ///< to the start of the next section
};

/// Background-audio numbers the app uses for an audio info's background mode.
enum AudioBackgroundNumber : int {
    AUDIO_BG_NONE = 0,
    AUDIO_BG_PLAY_FILE = 1,
    AUDIO_BG_CONTINUE_FROM_PREVIOUS = 2,
};

}  // namespace ios
