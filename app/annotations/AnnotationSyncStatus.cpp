#include "annotations/AnnotationSyncStatus.h"

#include <unicode/calendar.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace app {

using common::String;

std::optional<String> AnnotationSyncStatus::runFailed() {
    mWaiting = true;
    if (mToldWaiting) return std::nullopt;
    mToldWaiting = true;
    return String(kNotSent);
}

std::optional<String> AnnotationSyncStatus::runCompleted(common::Date when) {
    const bool told = mToldWaiting;
    mWaiting = false;
    mToldWaiting = false;
    mLastSent = when;
    if (!told) return std::nullopt;
    return String(u"Your changes were sent at ") + timeText(when, when) + u".";
}

void AnnotationSyncStatus::reset() {
    mWaiting = false;
    mToldWaiting = false;
    mLastSent.reset();
}

String AnnotationSyncStatus::line() const {
    const common::Date now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    if (mWaiting) {
        String text(kWaiting);
        if (mLastSent) text = text + u" Last sent at " + timeText(*mLastSent, now) + u".";
        return text;
    }
    if (mLastSent) return String(u"All changes sent at ") + timeText(*mLastSent, now) + u".";
    return String(u"");
}

String AnnotationSyncStatus::timeText(common::Date when, common::Date now) {
    // The device's time zone, as every date the app shows.
    const auto calendar = common::DateUtils::dateToCalendar(when);
    if (!calendar) return String(u"");
    UErrorCode status = U_ZERO_ERROR;
    const int hour = calendar->get(UCAL_HOUR_OF_DAY, status);
    const int minute = calendar->get(UCAL_MINUTE, status);
    const int day = calendar->get(UCAL_DATE, status);
    const int month = calendar->get(UCAL_MONTH, status);
    if (U_FAILURE(status)) return String(u"");
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", hour, minute);
    if (common::DateUtils::isSameDay(when, now)) return String::fromUtf8(clock);
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const char* name = month >= 0 && month < 12 ? kMonths[month] : "";
    return String::fromUtf8(std::to_string(day) + " " + name + " " + clock);
}

}  // namespace app
