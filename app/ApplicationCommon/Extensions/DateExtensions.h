#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"

#include <optional>

namespace app {

/// Local calendar fields of an instant.
struct DateComponents {
    int year = 0;
    int month = 0; // 1 to 12
    int day = 0;
    int hour = 0; // 0 to 23
    int minute = 0;
    friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

/// An instant as seconds since 1970-01-01 00:00 UTC, with the app's date operations. "Local"
/// means the device's calendar and time zone (ICU's defaults).
class Date {
public:
    explicit Date(double secondsSince1970 = 0) : mSeconds(secondsSince1970) {}
    static Date now();

    double timeIntervalSince1970() const noexcept { return mSeconds; }

    /// Year, month, day, hour and minute in the local calendar and time zone.
    DateComponents getDateComponents() const;

    /// The instant of that local day and clock time (Gregorian). None when the fields do not
    /// name a day and time (month 13, 31 April, hour 24, year outside 1 to 9999). A clock time
    /// skipped by a daylight-saving change moves forward by the change; a repeated one gives
    /// its first occurrence.
    static std::optional<Date> calculateDate(int day, int month, int year, int hour, int minute);

    /// Plus n calendar days, keeping the local clock time across daylight-saving changes.
    Date incrementDate(int days) const;
    /// Plus exactly n minutes.
    Date adding(int minutes) const;

    /// Formatted with a Unicode date pattern in the given locale ("en_US" when empty) and time
    /// zone id ("UTC" when null).
    common::String getFormattedDate(const common::String& pattern, const common::String& locale = u"",
                                    const common::String& timeZone = nullptr) const;

    /// Whole milliseconds, cut toward zero.
    common::Date libraryDate() const;

    friend bool operator==(const Date&, const Date&) = default;

private:
    double mSeconds;
};

/// The instant of a library date.
Date platformDate(common::Date date);

} // namespace app
