/*
 * Maps a settings text to a tradition and a tradition to a fixed month and day. The tradition's
 * ordinal is the index into the day table, so table and entry list must keep the same order.
 */
#include "common/dates/ChristmasDateTradition.h"

namespace common {

namespace {

struct MonthDay {
    int32_t month;
    int32_t day;
};

// By ordinal.
constexpr MonthDay kDays[] = {
    {12, 25}, // DEFAULT
    {1, 7},   // ORTHODOX
    {1, 7},   // COPTIC
    {1, 6},   // ARMENIAN
    {0, 0},   // NONE
};
// Catches an entry added without its day; a swapped order still compiles.
static_assert(std::size(kDays) == static_cast<std::size_t>(ChristmasDateTradition::count()));

} // namespace

ChristmasDateTradition ChristmasDateTradition::fromString(const String& text) {
    return TextEnum::fromString(text).value_or(DEFAULT);
}

YearMonthDay ChristmasDateTradition::getDateForYear(ChristmasDateTradition tradition, int32_t year) {
    const MonthDay& day = kDays[tradition.ordinal()];
    return YearMonthDay(year, day.month, day.day);
}

} // namespace common
