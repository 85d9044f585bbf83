#pragma once

#include "rizezivor/config/AudioRepeatMode.h"

#include <vector>

namespace app {

/// The model of the audio bar's repeat button: the mode it shows and the modes it cycles
/// through for the chapter on screen.
class AudioRepeatButtonModel {
public:
    using Mode = rizezivor::AudioRepeatMode;

    AudioRepeatButtonModel() = default;
    explicit AudioRepeatButtonModel(Mode mode) : mRepeatMode(mode) {}

    Mode getRepeatMode() const noexcept { return mRepeatMode; }
    void setRepeatMode(Mode mode) noexcept { mRepeatMode = mode; }
    const std::vector<Mode>& getAvailableRepeatModes() const noexcept { return mAvailableRepeatModes; }
    /// Keeps the current mode when the list holds it, else moves to the next mode of the
    /// cycle continue, stop, page, selection, continue that the list holds. An empty list
    /// leaves the current mode as it is.
    void setAvailableRepeatModes(std::vector<Mode> modes);

private:
    Mode mRepeatMode = Mode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE;
    std::vector<Mode> mAvailableRepeatModes;
};

}  // namespace app
