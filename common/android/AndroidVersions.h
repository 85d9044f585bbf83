/*
 * Names Android API levels in two forms: integer constants for comparing levels in code, and a
 * table of texts. getAndroidVersionFromApi walks the table, turns each row's first text into a
 * number and returns the second text of the row that matches. The two forms are separate, so a new
 * level needs both a constant and a row, and the table's fixed size of 37 has to grow with it.
 */
#pragma once

#include "common/text/String.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace common {

/// Android API levels with their version numbers and code names.
class AndroidVersions {
public:
    // The constants start at 9 while the table reaches back to 1, so levels 1 to 8 can be looked
    // up but have no constant.
    static constexpr std::int32_t GINGERBREAD = 9;
    static constexpr std::int32_t GINGERBREAD_MR1 = 10;
    // Levels 11 to 13 share one code name in the table; the level and the version number tell them
    // apart.
    static constexpr std::int32_t HONEYCOMB = 11;
    static constexpr std::int32_t HONEYCOMB_MR1 = 12;
    static constexpr std::int32_t HONEYCOMB_MR2 = 13;
    static constexpr std::int32_t ICE_CREAM_SANDWICH = 14;
    static constexpr std::int32_t ICE_CREAM_SANDWICH_MR1 = 15;
    static constexpr std::int32_t JELLY_BEAN = 16;
    static constexpr std::int32_t JELLY_BEAN_MR1 = 17;
    static constexpr std::int32_t JELLY_BEAN_MR2 = 18;
    static constexpr std::int32_t KITKAT = 19;
    // Level 20, skipped here, has no constant, though the table has a row for it with the version
    // text "L".
    static constexpr std::int32_t LOLLIPOP = 21;
    static constexpr std::int32_t LOLLIPOP_MR1 = 22;
    static constexpr std::int32_t MARSHMALLOW = 23;
    static constexpr std::int32_t NOUGAT = 24;
    static constexpr std::int32_t NOUGAT_MR1 = 25;
    static constexpr std::int32_t OREO = 26;
    static constexpr std::int32_t OREO_MR1 = 27;
    static constexpr std::int32_t PIE = 28;
    // From 29 on the constants are named by version number, as the table has no code names from
    // there.
    static constexpr std::int32_t ANDROID_10 = 29;
    static constexpr std::int32_t ANDROID_11 = 30;
    static constexpr std::int32_t ANDROID_12 = 31;
    // Its version text is "12L", one reason to compare levels and not version texts, which can
    // also be ranges such as "2.3-2.3.2" for level 9.
    static constexpr std::int32_t ANDROID_12L = 32;
    static constexpr std::int32_t ANDROID_13 = 33;
    static constexpr std::int32_t ANDROID_14 = 34;
    static constexpr std::int32_t ANDROID_15 = 35;
    static constexpr std::int32_t ANDROID_16 = 36;
    // LATEST_VERSION is set by hand and does not follow when a constant is added here.
    static constexpr std::int32_t ANDROID_17 = 37;
    /// The latest released level, below the newest constant.
    static constexpr std::int32_t LATEST_VERSION = ANDROID_16;

    using ApiName = std::array<std::u16string_view, 3>;
    /// One row per level in ascending order: level in decimal, version number, code name
    /// (empty from level 29 on).
    static constexpr std::array<ApiName, 37> API_NAMES{{
        {u"1", u"1.0", u"Apple Pie"},
        {u"2", u"1.1", u"Banana Bread"},
        {u"3", u"1.5", u"Cupcake"},
        {u"4", u"1.6", u"Donut"},
        {u"5", u"2.0", u"Eclair"},
        {u"6", u"2.0.1", u"Eclair"},
        {u"7", u"2.1", u"Eclair"},
        {u"8", u"2.2-2.2.3", u"Froyo"},
        {u"9", u"2.3-2.3.2", u"Gingerbread"},
        {u"10", u"2.3.3-2.3.7", u"Gingerbread"},
        {u"11", u"3.0", u"Honeycomb"},
        {u"12", u"3.1", u"Honeycomb"},
        {u"13", u"3.2", u"Honeycomb"},
        {u"14", u"4.0-4.0.2", u"Ice Cream Sandwich"},
        {u"15", u"4.0.3-4.0.4", u"Ice Cream Sandwich"},
        {u"16", u"4.1", u"Jelly Bean"},
        {u"17", u"4.2", u"Jelly Bean"},
        {u"18", u"4.3", u"Jelly Bean"},
        {u"19", u"4.4", u"KitKat"},
        {u"20", u"L", u"Developer Preview"},
        {u"21", u"5.0", u"Lollipop"},
        {u"22", u"5.1", u"Lollipop"},
        {u"23", u"6.0", u"Marshmallow"},
        {u"24", u"7.0", u"Nougat"},
        {u"25", u"7.1", u"Nougat"},
        {u"26", u"8.0", u"Oreo"},
        {u"27", u"8.1", u"Oreo"},
        {u"28", u"9.0", u"Pie"},
        {u"29", u"10", u""},
        {u"30", u"11", u""},
        {u"31", u"12", u""},
        {u"32", u"12L", u""},
        {u"33", u"13", u""},
        {u"34", u"14", u""},
        {u"35", u"15", u""},
        {u"36", u"16", u""},
        {u"37", u"17", u""},
    }};

    // Objects hold no state; the constants, the table and the lookup are all static.
    AndroidVersions() = default;

    /// The version number of the level ("5.0" for 21); null for a level not in the table.
    static String getAndroidVersionFromApi(std::int32_t api);
};

} // namespace common
