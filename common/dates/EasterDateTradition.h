#pragma once

#include "common/dates/YearMonthDay.h"
#include "common/lang/TextEnum.h"
#include "common/text/String.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace common {

/// The traditions that set the date of Easter, named by their text value in a publication's
/// settings. Dates come from a built-in table of years.
class EasterDateTradition : public TextEnum<EasterDateTradition> {
    KAV_TEXT_ENUM(EasterDateTradition)
    static constexpr EnumEntry kEntries[] = {
        {"WESTERN", u"western"},
        {"ORTHODOX", u"orthodox"},
        {"NONE", u"none"},
    };

    static const EasterDateTradition WESTERN;
    static const EasterDateTradition ORTHODOX;
    static const EasterDateTradition NONE;

    using Row = std::array<std::u16string_view, 3>;

    /// Year, Western (Gregorian computus) and Orthodox (Julian computus, as a Gregorian date)
    /// Easter as "MM-dd", one row per year in ascending order.
    static constexpr std::array<Row, 22> EASTER_BY_YEAR = {{
        {u"2019", u"04-21", u"04-28"},
        {u"2020", u"04-12", u"04-19"},
        {u"2021", u"04-04", u"05-02"},
        {u"2022", u"04-17", u"04-24"},
        {u"2023", u"04-09", u"04-16"},
        {u"2024", u"03-31", u"05-05"},
        {u"2025", u"04-20", u"04-20"},
        {u"2026", u"04-05", u"04-12"},
        {u"2027", u"03-28", u"05-02"},
        {u"2028", u"04-16", u"04-16"},
        {u"2029", u"04-01", u"04-08"},
        {u"2030", u"04-21", u"04-28"},
        {u"2031", u"04-13", u"04-13"},
        {u"2032", u"03-28", u"05-02"},
        {u"2033", u"04-17", u"04-24"},
        {u"2034", u"04-09", u"04-09"},
        {u"2035", u"03-25", u"04-29"},
        {u"2036", u"04-13", u"04-20"},
        {u"2037", u"04-05", u"04-05"},
        {u"2038", u"04-25", u"04-25"},
        {u"2039", u"04-10", u"04-17"},
        {u"2040", u"04-01", u"05-06"},
    }};

    /// The tradition whose text value equals the text exactly; NONE for null or no match.
    static EasterDateTradition fromString(const String& text);

    /// The year with the month and day of Easter in it; month and day 0 for NONE and for a
    /// year that the table does not hold.
    static YearMonthDay getDateForYear(EasterDateTradition tradition, int32_t year);
};

inline constexpr EasterDateTradition EasterDateTradition::WESTERN{0};
inline constexpr EasterDateTradition EasterDateTradition::ORTHODOX{1};
inline constexpr EasterDateTradition EasterDateTradition::NONE{2};

} // namespace common
