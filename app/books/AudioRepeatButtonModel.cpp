#include "books/AudioRepeatButtonModel.h"

#include <algorithm>

namespace app {

bool AudioRepeatButtonModel::holds(Mode mode) const {
    return std::find(mAvailableRepeatModes.begin(), mAvailableRepeatModes.end(), mode) != mAvailableRepeatModes.end();
}

AudioRepeatButtonModel::Mode AudioRepeatButtonModel::getNextRepeatMode(Mode mode) {
    // The cycle is the declaration order of the modes, wrapping from the last to the first.
    return *Mode::fromOrdinal((mode.ordinal() + 1) % Mode::count());
}

AudioRepeatButtonModel::Mode AudioRepeatButtonModel::getNextAvailableRepeatMode(Mode current) const {
    Mode reached = current;
    for (int step = 0; step < Mode::count(); ++step) {
        reached = getNextRepeatMode(reached);
        if (holds(reached)) return reached;
    }
    return current;
}

void AudioRepeatButtonModel::setAvailableRepeatModes(std::vector<Mode> modes) {
    mAvailableRepeatModes = std::move(modes);
    if (mAvailableRepeatModes.empty() || holds(mRepeatMode)) return;
    mRepeatMode = getNextAvailableRepeatMode(mRepeatMode);
}

common::String AudioRepeatButtonModel::getIconImageId() const {
    if (mRepeatMode == Mode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE) return u"ic_repeat_off";
    if (mRepeatMode == Mode::REPEAT_OFF_STOP_AT_END_OF_PAGE) return u"ic_repeat_off_stop";
    if (mRepeatMode == Mode::REPEAT_SELECTION) return u"ic_repeat_one";
    return u"ic_repeat";
}

}  // namespace app
