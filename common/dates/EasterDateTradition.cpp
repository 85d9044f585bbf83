/*
 * Looks up Easter in the built-in table, by the year written as text. The result starts with month
 * and day 0 and is filled in only when a row matches, so a year outside the table comes back as no
 * date.
 */
#include "common/dates/EasterDateTradition.h"

namespace common {

namespace {

/// The value of two ASCII digits; 0 when either is not one.
int32_t twoDigitValue(char16_t tens, char16_t units) {
    auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    if (!isDigit(tens) || !isDigit(units)) return 0;
    return (tens - u'0') * 10 + (units - u'0');
}

} // namespace

EasterDateTradition EasterDateTradition::fromString(const String& text) {
    return TextEnum::fromString(text).value_or(NONE);
}

YearMonthDay EasterDateTradition::getDateForYear(EasterDateTradition tradition, int32_t year) {
    YearMonthDay date(year, 0, 0);
    if (tradition == NONE) return date;
    const String yearText = String::number(year);
    for (const Row& row : EASTER_BY_YEAR) {
        if (row[0] != yearText.view()) continue;
        // Each date is written "MM-dd".
        std::u16string_view day = tradition == WESTERN ? row[1] : row[2];
        // Positions 0, 1, 3 and 4 skip the hyphen: Orthodox 2024 is "05-05", giving month 5 and
        // day 5. Each table text must have five characters, as nothing tests its length.
        date.setMonth(twoDigitValue(day[0], day[1]));
        date.setDay(twoDigitValue(day[3], day[4]));
        break;
    }
    return date;
}

} // namespace common
