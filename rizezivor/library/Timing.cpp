/*
 * Turns start and end texts in seconds into millisecond fields and does the time arithmetic on
 * them. Differences and shifts are worked out in 64 bits and then held at the 32-bit limits, so
 * extreme times cannot wrap around. The verse text is stored raw and read anew by each query, as a
 * range or a page number.
 */
#include "rizezivor/library/Timing.h"

#include "common/text/StringUtils.h"

#include <algorithm>
#include <limits>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {
constexpr std::int32_t kShortestTimingMs = 10;

std::int32_t clampToMilliseconds(std::int64_t value) noexcept {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
} // namespace

const String Timing::SEGMENT_SEPARATOR = u"=";

String Timing::buildLabel(const String& label, const String& segment) {
    if (StringUtils::isBlank(label) || StringUtils::endsWithDigit(label)) return StringUtils::nullToEmpty(label) + segment;
    return label + SEGMENT_SEPARATOR + segment;
}

Timing::Timing(const String& start, const String& end) {
    setStart(start);
    setEnd(end);
    // Differences computed wide: start and end come from outside text.
    if (static_cast<std::int64_t>(mEnd) - mStart < kShortestTimingMs) mEnd = mStart;
}

void Timing::setStart(const String& seconds) { mStart = StringUtils::getMillisecondsFromSecondsString(seconds); }
void Timing::setEnd(const String& seconds) { mEnd = StringUtils::getMillisecondsFromSecondsString(seconds); }

std::int32_t Timing::getDuration() const noexcept { return clampToMilliseconds(static_cast<std::int64_t>(mEnd) - mStart); }

// Each end is clamped separately, so a shift that meets a limit shortens the timing.
void Timing::shiftByOffset(std::int32_t offsetMs) noexcept {
    mStart = clampToMilliseconds(static_cast<std::int64_t>(mStart) + offsetMs);
    mEnd = clampToMilliseconds(static_cast<std::int64_t>(mEnd) + offsetMs);
}

bool Timing::hasVerse() const noexcept { return StringUtils::isNotBlank(mVerse); }
bool Timing::isVerseRange() const noexcept { return !mVerse.isNull() && mVerse.contains(u'-'); }

std::int32_t Timing::getStoryBookPageNumber() const { return StringUtils::getIntFromString(mVerse); }

} // namespace rizezivor
