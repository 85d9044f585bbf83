/*
 * Gives date tests a fixed time zone and locale, and helpers for writing moments in UTC and
 * printing values. The fixture saves ICU's process-wide defaults, pins Berlin with a German locale
 * before each test, and puts the saved pair back afterwards, so a test may call pin again without
 * affecting the next one. The PrintTo overloads sit in namespace common because googletest finds
 * them by argument-dependent lookup.
 */
#pragma once

#include "common/dates/DateUtils.h"
#include "common/dates/TimeOfDay.h"
#include "common/dates/YearMonthDay.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

namespace testing_dates {

/// Pins ICU's default time zone and locale (the device's, to the date functions) for each
/// test and restores the previous ones afterwards.
class PinnedIcuDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        // createDefault returns a new object that the caller owns, so the saved zone stays valid
        // while the default is replaced.
        mSavedZone.reset(icu::TimeZone::createDefault());
        mSavedLocale = icu::Locale::getDefault();
        pin("Europe/Berlin", "de_DE");
    }

    void TearDown() override {
        icu::TimeZone::setDefault(*mSavedZone);
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(mSavedLocale, status);
    }

    static void pin(const char* zoneId, const char* localeId) {
        icu::TimeZone* zone = icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId));
        icu::UnicodeString id;
        // createTimeZone does not return null for an unknown id but a zone named Etc/Unknown, so a
        // misspelt id shows up here.
        ASSERT_NE(zone->getID(id), icu::UnicodeString(u"Etc/Unknown")) << zoneId;
        // ICU takes ownership of the zone here, so it must not be deleted or used through this
        // pointer afterwards.
        icu::TimeZone::adoptDefault(zone);
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(localeId), status);
        ASSERT_TRUE(U_SUCCESS(status)) << localeId;
    }

private:
    std::unique_ptr<icu::TimeZone> mSavedZone;
    icu::Locale mSavedLocale;
};

/// A point in time given in UTC.
inline common::Date utc(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0,
                        int millis = 0) {
    using namespace std::chrono;
    return sys_days(std::chrono::year(year) / month / day) + hours(hour) + minutes(minute) + seconds(second) +
           milliseconds(millis);
}

inline common::Date plusMinutes(common::Date date, int minutes) { return date + std::chrono::minutes(minutes); }

} // namespace testing_dates

namespace common {

// Readable values in test failure messages.
inline void PrintTo(const YearMonthDay& date, std::ostream* out) {
    *out << date.getYear() << "-" << date.getMonth() << "-" << date.getDay();
}
inline void PrintTo(const TimeOfDay& time, std::ostream* out) { *out << time.getHour() << ":" << time.getMinute(); }

} // namespace common
