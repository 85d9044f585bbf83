#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// A time of day as hour and minute on a 24-hour clock. The setters and the two-number
/// constructor store any value; the text constructor and addMinutes keep both in range.
class TimeOfDay {
public:
    static constexpr int32_t kMinutesPerDay = 24 * 60;

    /// The current hour and minute in the device's time zone.
    TimeOfDay();
    TimeOfDay(int32_t hour, int32_t minute) : mHour(hour), mMinute(minute) {}
    /// The first two-digit hour, ":" and two-digit minute found in the text, capped at 23 and
    /// 59; 00:00 for a blank text or one without such a pair.
    explicit TimeOfDay(const String& text);

    /// -1, 0 or 1: by hour first, then by minute.
    int compareTo(const TimeOfDay& other) const;
    bool isBefore(const TimeOfDay& other) const { return compareTo(other) < 0; }
    bool isAfter(const TimeOfDay& other) const { return compareTo(other) > 0; }
    /// Minutes forward from this time to the other on a 24-hour clock, 0 to 1439.
    int32_t minutesUntil(const TimeOfDay& other) const;

    int32_t getHour() const { return mHour; }
    void setHour(int32_t hour) { mHour = hour; }
    int32_t getMinute() const { return mMinute; }
    void setMinute(int32_t minute) { mMinute = minute; }

    /// Moves this time by that many minutes (possibly negative) around the clock.
    void addMinutes(int32_t count);

    friend bool operator==(const TimeOfDay& a, const TimeOfDay& b) = default;

private:
    int64_t minutesOfDay() const { return static_cast<int64_t>(mHour) * 60 + mMinute; }

    int32_t mHour = 0;
    int32_t mMinute = 0;
};

} // namespace common
