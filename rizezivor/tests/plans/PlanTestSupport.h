#pragma once

// Shared pieces of the plan model tests: moments in the device's time zone, a time-zone guard,
// and plans built from short descriptions.

#include "common/dates/DateUtils.h"
#include "common/text/String.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanItem.h"

#include <memory>
#include <string>

#include <unicode/calendar.h>
#include <unicode/timezone.h>

namespace plantest {

/// Sets the device's time zone for the life of the guard.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) : mSaved(icu::TimeZone::createDefault()) {
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone)));
    }
    ~ZoneGuard() { icu::TimeZone::adoptDefault(mSaved); }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    icu::TimeZone* mSaved;
};

/// The local moment in the device's time zone.
inline common::Date at(int year, int month, int day, int hour = 0, int minute = 0) {
    UErrorCode status = U_ZERO_ERROR;
    auto calendar = common::DateUtils::dateToCalendar(common::Date{});
    calendar->clear();
    calendar->set(year, month - 1, day, hour, minute, 0);
    return common::Date(std::chrono::milliseconds(static_cast<std::int64_t>(calendar->getTime(status))));
}

/// "yyyy-MM-dd HH:mm" of the moment in the device's time zone.
inline std::string local(common::Date date) {
    UErrorCode status = U_ZERO_ERROR;
    auto c = common::DateUtils::dateToCalendar(date);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", c->get(UCAL_YEAR, status), c->get(UCAL_MONTH, status) + 1,
                  c->get(UCAL_DATE, status), c->get(UCAL_HOUR_OF_DAY, status), c->get(UCAL_MINUTE, status));
    return text;
}

/// A day of reference items, one per character of the pattern: 'r' uncompleted, 'R' completed,
/// 'h' a heading.
inline std::shared_ptr<rizezivor::PlanDay> addPlanDay(rizezivor::Plan& plan, const char* pattern) {
    auto day = plan.addDay();
    for (const char* c = pattern; *c; ++c) {
        if (*c == 'h') {
            day->addHeadingItem()->setTitle(common::String(u"H"));
        } else {
            day->addReferenceItem(common::String(u"GEN.1"))->setCompleted(*c == 'R');
        }
    }
    return day;
}

} // namespace plantest
