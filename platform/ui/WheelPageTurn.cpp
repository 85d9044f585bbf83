#include "platform/ui/WheelPageTurn.h"

#include <cmath>

namespace platform {

std::optional<bool> WheelPageTurn::pull(double notches, std::int64_t nowMilliseconds) {
    if (!std::isfinite(notches) || notches == 0) return std::nullopt;
    const bool down = notches > 0;
    const bool sameGesture = mActive && down == mDown && nowMilliseconds - mLast < GesturePauseMilliseconds;
    if (!sameGesture) {
        mDown = down;
        mTurned = false;
        mPulled = 0;
    }
    mActive = true;
    mLast = nowMilliseconds;
    mPulled += std::fabs(notches);
    if (mTurned || mPulled < TurnNotches) return std::nullopt;
    mTurned = true;
    return down;
}

}  // namespace platform
