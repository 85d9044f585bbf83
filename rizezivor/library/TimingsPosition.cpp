// The timing playing at a position of the audio, asked about five times a second.
#include "rizezivor/library/Timings.h"

namespace rizezivor {

namespace {

bool playsAt(const Timing& timing, std::int32_t position) noexcept {
    return timing.getStart() <= position && position < timing.getEnd();
}

}  // namespace

std::shared_ptr<Timing> Timings::getCurrentTiming(std::int32_t positionMs) {
    const auto& list = items();
    const auto count = static_cast<std::int64_t>(list.size());
    const std::int64_t previous = mPreviousTimingIndex;
    // A list cleared and refilled since the last call may be shorter: the bounds checks
    // keep a stale position from being used.
    if (previous >= 0 && previous < count && playsAt(*list[static_cast<std::size_t>(previous)], positionMs)) {
        return list[static_cast<std::size_t>(previous)];
    }
    const std::int64_t next = previous + 1;
    if (next >= 0 && next < count && playsAt(*list[static_cast<std::size_t>(next)], positionMs)) {
        mPreviousTimingIndex = static_cast<std::int32_t>(next);
        return list[static_cast<std::size_t>(next)];
    }
    for (std::int64_t i = 0; i < count; ++i) {
        if (playsAt(*list[static_cast<std::size_t>(i)], positionMs)) {
            mPreviousTimingIndex = static_cast<std::int32_t>(i);
            return list[static_cast<std::size_t>(i)];
        }
    }
    return nullptr;
}

}  // namespace rizezivor
