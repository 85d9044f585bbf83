#include "audio/AudioRepeatButtonModel.h"

#include <algorithm>

namespace app {

void AudioRepeatButtonModel::setAvailableRepeatModes(std::vector<Mode> modes) {
    mAvailableRepeatModes = std::move(modes);
    const auto holds = [this](Mode mode) {
        return std::find(mAvailableRepeatModes.begin(), mAvailableRepeatModes.end(), mode) !=
               mAvailableRepeatModes.end();
    };
    if (mAvailableRepeatModes.empty() || holds(mRepeatMode)) return;
    // The cycle is the declaration order of the modes, wrapping from the last to the first.
    const int count = Mode::count();
    for (int step = 1; step < count; ++step) {
        const Mode next = *Mode::fromOrdinal((mRepeatMode.ordinal() + step) % count);
        if (holds(next)) {
            mRepeatMode = next;
            return;
        }
    }
}

}  // namespace app
