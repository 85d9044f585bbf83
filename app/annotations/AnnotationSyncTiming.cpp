#include "annotations/AnnotationSyncTiming.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace app {

AnnotationSyncTiming::AnnotationSyncTiming(Settings settings, TimePoint start) : mSettings(settings), mLast(start) {}

bool AnnotationSyncTiming::due(TimePoint now, std::chrono::milliseconds after) {
    if (now - mLast < after) return false;
    mLast = now;
    return true;
}

bool AnnotationSyncTiming::activated(TimePoint now) { return due(now, mSettings.activationGap); }

bool AnnotationSyncTiming::tick(TimePoint now) { return due(now, mSettings.interval); }

std::chrono::milliseconds AnnotationSyncTiming::untilNextTick(TimePoint now) const {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(mLast + mSettings.interval - now);
    return std::clamp(left, std::chrono::milliseconds(0), mSettings.interval);
}

AnnotationSyncTiming::Settings AnnotationSyncTiming::fromVariable(const char* value) {
    Settings settings;
    if (!value) return settings;
    long long seconds = 0;
    const char* end = value + std::strlen(value);
    const auto [stop, error] = std::from_chars(value, end, seconds);
    if (error != std::errc() || stop != end || seconds < SHORTEST_INTERVAL.count() ||
        seconds > std::chrono::seconds(LONGEST_INTERVAL).count()) {
        return settings;
    }
    settings.interval = std::chrono::seconds(seconds);
    settings.activationGap = std::min(settings.activationGap, settings.interval);
    return settings;
}

}  // namespace app
