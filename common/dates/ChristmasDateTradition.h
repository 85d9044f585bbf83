#pragma once

#include "common/dates/YearMonthDay.h"
#include "common/lang/TextEnum.h"
#include "common/text/String.h"

#include <cstdint>

namespace common {

/// The traditions that set the date of Christmas, named by their text value in a
/// publication's settings. Each gives a fixed day of the year asked for.
class ChristmasDateTradition : public TextEnum<ChristmasDateTradition> {
    KAV_TEXT_ENUM(ChristmasDateTradition)
    static constexpr EnumEntry kEntries[] = {
        {"DEFAULT", u"default"},
        {"ORTHODOX", u"orthodox"},
        {"COPTIC", u"coptic"},
        {"ARMENIAN", u"armenian"},
        {"NONE", u"none"},
    };

    static const ChristmasDateTradition DEFAULT;
    static const ChristmasDateTradition ORTHODOX;
    static const ChristmasDateTradition COPTIC;
    static const ChristmasDateTradition ARMENIAN;
    static const ChristmasDateTradition NONE;

    /// The tradition whose text value equals the text exactly; DEFAULT for null or no match.
    static ChristmasDateTradition fromString(const String& text);

    /// The year with the tradition's month and day in it (January dates fall in that same
    /// year); month and day 0 for NONE.
    static YearMonthDay getDateForYear(ChristmasDateTradition tradition, int32_t year);
};

inline constexpr ChristmasDateTradition ChristmasDateTradition::DEFAULT{0};
inline constexpr ChristmasDateTradition ChristmasDateTradition::ORTHODOX{1};
inline constexpr ChristmasDateTradition ChristmasDateTradition::COPTIC{2};
inline constexpr ChristmasDateTradition ChristmasDateTradition::ARMENIAN{3};
inline constexpr ChristmasDateTradition ChristmasDateTradition::NONE{4};

} // namespace common
