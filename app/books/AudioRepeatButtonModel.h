#pragma once

#include "common/text/String.h"
#include "rizezivor/config/AudioRepeatMode.h"

#include <vector>

namespace app {

/// The model of the audio bar's repeat button: the mode it shows, the modes it cycles through
/// for the chapter on screen, and the icon of each mode.
class AudioRepeatButtonModel {
public:
    using Mode = rizezivor::AudioRepeatMode;

    AudioRepeatButtonModel() = default;
    explicit AudioRepeatButtonModel(Mode mode) : mRepeatMode(mode) {}

    Mode getRepeatMode() const noexcept { return mRepeatMode; }
    /// Sets the mode, whether or not it is available.
    void setRepeatMode(Mode mode) noexcept { mRepeatMode = mode; }
    const std::vector<Mode>& getAvailableRepeatModes() const noexcept { return mAvailableRepeatModes; }
    /// Keeps the current mode when the list holds it, else moves to the next mode of the
    /// cycle continue, stop, page, selection, continue that the list holds. An empty list
    /// leaves the current mode as it is.
    void setAvailableRepeatModes(std::vector<Mode> modes);

    /// The mode after `mode` in the cycle continue, stop, page, selection, continue.
    static Mode getNextRepeatMode(Mode mode);
    /// The first mode after `current` along the cycle that the available list holds; the mode
    /// itself after a full turn. A list that holds none of the modes gives `current` back
    /// (the cycle has four steps, so the search always ends).
    Mode getNextAvailableRepeatMode(Mode current) const;
    /// "ic_repeat_off", "ic_repeat_off_stop", "ic_repeat" or "ic_repeat_one" for the mode shown.
    common::String getIconImageId() const;

private:
    bool holds(Mode mode) const;

    Mode mRepeatMode = Mode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE;
    std::vector<Mode> mAvailableRepeatModes{Mode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE, Mode::REPEAT_OFF_STOP_AT_END_OF_PAGE,
                                            Mode::REPEAT_PAGE, Mode::REPEAT_SELECTION};
};

}  // namespace app
