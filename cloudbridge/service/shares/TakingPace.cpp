/*
 * Keeps a short run of totals by time: sample adds or replaces the newest and drops those no
 * longer needed, and rate divides the growth since its base sample by the time since then.
 */
#include "cloudbridge/service/shares/TakingPace.h"

#include <algorithm>
#include <limits>

namespace cloudbridge::service {

TakingPace::TakingPace(Clock::time_point handed) : mHanded(handed), mSamples{{handed, 0}}, mTook(handed) {}

void TakingPace::sample(std::size_t taken, Clock::time_point at) {
    taken = std::max(taken, mSamples.back().taken);
    if (taken > mSamples.back().taken) mTook = at;
    // Measured from the last sample but one, in steps of 250 ms: with samples at 0 and 100, one at
    // 200 replaces the one at 100, and one at 300 is then added.
    if (mSamples.size() >= 2 && at - mSamples[mSamples.size() - 2].at < Window / 8) mSamples.back() = {at, taken};
    else mSamples.push_back({at, taken});
    while (mSamples.size() >= 2 && mSamples[1].at <= at - Window) mSamples.erase(mSamples.begin());
}

bool TakingPace::stale(Clock::time_point at) const { return at - mSamples.back().at >= Window / 8; }

double TakingPace::rate(Clock::time_point now) const {
    if (now - mHanded < Window) return std::numeric_limits<double>::infinity();
    const Sample* base = &mSamples.front();
    for (const Sample& sample : mSamples)
        if (sample.at <= now - Window) base = &sample;
    const double seconds = std::chrono::duration<double>(now - base->at).count();
    return static_cast<double>(mSamples.back().taken - base->taken) / seconds;
}

}  // namespace cloudbridge::service
