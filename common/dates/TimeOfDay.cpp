/*
 * Holds an hour and minute, and does its arithmetic by turning them into minutes since midnight
 * and back. That count is 64-bit, so hours and minutes of any size can be added up without
 * overflow.
 */
#include "common/dates/TimeOfDay.h"

#include "common/dates/DateUtils.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

#include <algorithm>

namespace common {

namespace {

int32_t floorModDay(int64_t minutes) {
    // The remainder takes the sign of the dividend, so a negative one is lifted by a day: -10
    // becomes 1,430, which is 23:50.
    int64_t wrapped = minutes % TimeOfDay::kMinutesPerDay;
    if (wrapped < 0) wrapped += TimeOfDay::kMinutesPerDay;
    return static_cast<int32_t>(wrapped);
}

} // namespace

TimeOfDay::TimeOfDay() {
    auto calendar = DateUtils::dateToCalendar(DateUtils::getCurrentDate());
    UErrorCode status = U_ZERO_ERROR;
    mHour = calendar->get(UCAL_HOUR_OF_DAY, status);
    mMinute = calendar->get(UCAL_MINUTE, status);
}

TimeOfDay::TimeOfDay(const String& text) {
    // An early return leaves the members at their initial 00:00.
    if (StringUtils::isBlank(text)) return;
    static const Regex kHourMinute = Regex::compile(u"(\\d\\d):(\\d\\d)");
    Matcher matcher = kHourMinute.matcher(text);
    if (!matcher.find()) return;
    // Only the ASCII digits of a group count; digits of other scripts, which \d also matches,
    // are skipped.
    mHour = std::min(StringUtils::getIntFromString(matcher.group(1)), 23);
    mMinute = std::min(StringUtils::getIntFromString(matcher.group(2)), 59);
}

int TimeOfDay::compareTo(const TimeOfDay& other) const {
    if (mHour != other.mHour) return mHour < other.mHour ? -1 : 1;
    if (mMinute != other.mMinute) return mMinute < other.mMinute ? -1 : 1;
    return 0;
}

int32_t TimeOfDay::minutesUntil(const TimeOfDay& other) const {
    int64_t difference = other.minutesOfDay() - minutesOfDay();
    // An earlier time is taken as tomorrow's: from 23:30 to 00:15 is 15 - 1,410 = -1,395, plus
    // 1,440, so 45. Equal times give 0. The stated range needs both times to be valid.
    return static_cast<int32_t>(difference < 0 ? difference + kMinutesPerDay : difference);
}

void TimeOfDay::addMinutes(int32_t count) {
    int32_t minutes = floorModDay(minutesOfDay() + count);
    mHour = minutes / 60;
    mMinute = minutes % 60;
}

} // namespace common
