#pragma once

#include <cstdint>
#include <optional>

namespace platform {

/// A mouse wheel turned on at the edge of a pager's page (the page could scroll no further and
/// passed the notch on) as a page turn, only when the pull is deliberate: more than one notch
/// past the edge in one gesture turns the page, and one gesture turns at most one page. A
/// gesture is a run of notches one way, each less than GesturePauseMilliseconds after the one
/// before; a pause that long, or a notch the other way, starts the next. Plain state; the
/// window feeds it the notches and their times.
class WheelPageTurn {
public:
    static constexpr std::int64_t GesturePauseMilliseconds = 400;
    /// The pull past the edge that turns: more than one notch.
    static constexpr double TurnNotches = 2;

    /// One wheel step past the page's edge, in notches (positive: down, towards the next page),
    /// at `nowMilliseconds`. True: it turns to the next page; false: to the previous one;
    /// nothing: no turn (too little yet, this gesture turned already, or a delta that is zero
    /// or not a number).
    std::optional<bool> pull(double notches, std::int64_t nowMilliseconds);

private:
    bool mActive = false;
    bool mDown = true;
    bool mTurned = false;
    double mPulled = 0;
    std::int64_t mLast = 0;
};

}  // namespace platform
