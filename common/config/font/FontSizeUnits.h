#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The CSS length units of font sizes, each with its text as written in CSS. The absolute
/// units come first (ordinals 0 to 2): page writers round sizes in them to whole numbers,
/// and keep up to two decimals for the relative units.
class FontSizeUnits : public TextEnum<FontSizeUnits> {
    KAV_TEXT_ENUM(FontSizeUnits)
    static constexpr EnumEntry kEntries[] = {
        {"PIXELS", u"px"},       {"POINTS", u"pt"},      {"PERCENT", u"%"},     {"RELATIVE_EM", u"em"},
        {"RELATIVE_REM", u"rem"}, {"RELATIVE_VW", u"vw"}, {"RELATIVE_VH", u"vh"},
    };
    static const FontSizeUnits PIXELS;
    static const FontSizeUnits POINTS;
    static const FontSizeUnits PERCENT;
    static const FontSizeUnits RELATIVE_EM;
    static const FontSizeUnits RELATIVE_REM;
    static const FontSizeUnits RELATIVE_VW;
    static const FontSizeUnits RELATIVE_VH;
};

inline constexpr FontSizeUnits FontSizeUnits::PIXELS{0};
inline constexpr FontSizeUnits FontSizeUnits::POINTS{1};
inline constexpr FontSizeUnits FontSizeUnits::PERCENT{2};
inline constexpr FontSizeUnits FontSizeUnits::RELATIVE_EM{3};
inline constexpr FontSizeUnits FontSizeUnits::RELATIVE_REM{4};
inline constexpr FontSizeUnits FontSizeUnits::RELATIVE_VW{5};
inline constexpr FontSizeUnits FontSizeUnits::RELATIVE_VH{6};

} // namespace common
