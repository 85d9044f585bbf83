/*
 * Pins down how a colour name and a shade become a "#RRGGBB" string. A shade that names a header
 * column is read from the table, with the 500 shade filling in for an empty cell. Other shades are
 * reduced to a number and computed: between neighbouring shades, from white below 50, or by
 * continuing the step from 800 to 900 beyond 900. Names and accent shades match in either letter
 * case. Unknown names give black, not an error, so hasColor() is the call that tells a stored
 * shade from a substitute.
 */
#include "common/config/color/MaterialDesignColors.h"

#include <gtest/gtest.h>

#include <climits>

using common::MaterialDesignColors;
using common::String;

namespace {

struct ShadeCase {
    const char16_t* name;
    const char16_t* shade;
    const char16_t* color;
};

// The name and shade are added to the failure message because the loop would otherwise not show
// which row failed.
void expectShades(std::initializer_list<ShadeCase> cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(MaterialDesignColors::getColor(String(c.name), String(c.shade)), String(c.color))
            << String(c.name) << " " << String(c.shade);
    }
}

} // namespace

TEST(MaterialDesignColorsTest, TableLayout) {
    // Row 0 holds the shade headings and column 0 the colour names, so colour cells start at
    // [1][1]. Columns 1 to 10 are the plain shades 50 to 900, and 11 to 14 the accents A100 to
    // A700.
    const auto& table = MaterialDesignColors::getColors();
    EXPECT_EQ(table[0][0], u"");
    EXPECT_EQ(table[0][1], u"50");
    EXPECT_EQ(table[0][6], u"500");
    EXPECT_EQ(table[0][14], u"A700");
    EXPECT_EQ(table[1][0], u"Red");
    EXPECT_EQ(table[27][0], u"Black");
    EXPECT_EQ(table[28][0], u"White");
    for (std::size_t row = 1; row < table.size(); ++row) {
        // The 500 cell has to be filled, since it is what an empty cell in the same row falls back
        // to. The six characters are the digits alone; "#" is added on lookup.
        EXPECT_EQ(table[row][6].size(), 6u) << "every colour has a 500 shade";
        for (std::size_t column = 1; column < table[row].size(); ++column) {
            EXPECT_TRUE(table[row][column].empty() || table[row][column].size() == 6u);
        }
    }
}

// These shades name a header column and have a filled cell, so no arithmetic is involved. Here
// "A200" finds the accent column, giving #FF5252 for Red.
TEST(MaterialDesignColorsTest, StoredShades) {
    expectShades({
        {u"Blue", u"900", u"#0D47A1"},
        {u"red", u"a200", u"#FF5252"},
        {u"Red", u"800", u"#C62828"},
        {u"Red", u"900", u"#B71C1C"},
        {u"Brown", u"500", u"#795548"},
        {u"Pink", u"A400", u"#F50057"},
        {u"Deep Purple", u"A700", u"#6200EA"},
        {u"Indigo", u"500", u"#3F51B5"},
        {u"Light Blue", u"500", u"#03A9F4"},
        {u"Cyan", u"A100", u"#84FFFF"},
        {u"Teal", u"50", u"#E0F2F1"},
        {u"Green", u"A700", u"#00C853"},
        {u"Light Green", u"600", u"#7CB342"},
        {u"Lime", u"600", u"#C0CA33"},
        {u"Yellow", u"A200", u"#FFFF00"},
        {u"Amber", u"500", u"#FFC107"},
        {u"Orange", u"900", u"#E65100"},
        {u"Deep Orange", u"A400", u"#FF3D00"},
        {u"Grey", u"300", u"#E0E0E0"},
        {u"BLUE GREY", u"700", u"#455A64"},
        {u"Chocolate", u"500", u"#7b3f00"},       // digits as stored
        {u"Asparagus Green", u"A700", u"#96ff52"},
        {u"Shamrock Green", u"900", u"#007033"},
        {u"Black", u"500", u"#000000"},
    });
}

// The fallback feeds the arithmetic too: Black has no 50 cell, so its shade 25 lies halfway
// between white and its 500 colour, and 127.5 is cut to 127, or 7F.
TEST(MaterialDesignColorsTest, EmptyCellsFallBackToThe500Shade) {
    expectShades({
        {u"Brown", u"A100", u"#795548"},
        {u"Grey", u"A700", u"#9E9E9E"},
        {u"Black", u"700", u"#000000"},
        {u"White", u"50", u"#FFFFFF"},
        {u"White", u"1000", u"#FFFFFF"},
    });
    // Below 50 the shade is mixed with white, even for the one-colour rows.
    EXPECT_EQ(MaterialDesignColors::getColor(String(u"Black"), String(u"25")), u"#7F7F7F");
}

// Fractions are dropped, not rounded. Red 150 lies midway between #FFCDD2 and #EF9A9A: green is
// (205 + 154) / 2 = 179.5, kept as 179 = B3. Red 1000 repeats the step from #C62828 to #B71C1C:
// red is 183 - 15 = 168 = A8, green 28 - 12 = 16 = 10. For 910 a tenth of that step is taken.
TEST(MaterialDesignColorsTest, ComputedShades) {
    expectShades({
        {u"Red", u"75", u"#FFDCE0"},    // midway between 50 and 100
        {u"Red", u"150", u"#F7B3B6"},
        {u"Red", u"25", u"#FFF5F6"},    // midway between white and 50
        {u"Grey", u"350", u"#CECECE"},
        {u"Red", u"1000", u"#A81010"},  // beyond 900, away from 800
        {u"Red", u"1400", u"#6C0000"},  // channels limited at 0
        {u"Shamrock Green", u"1000", u"#005E22"},
        {u"Red", u"A150", u"#F7B3B6"},  // no header cell: read as the number 150
        {u"Red", u"910", u"#B51A1A"},
        {u"Blue", u"1100", u"#000B63"},  // channels limited at 0
    });
    // The integer overload shares this arithmetic, and at 900 and 50, the edges of the computed
    // ranges, it gives the stored colours.
    EXPECT_EQ(MaterialDesignColors::getColor(String(u"Red"), 150), u"#F7B3B6");
    EXPECT_EQ(MaterialDesignColors::getColor(String(u"Red"), 900), u"#B71C1C");
    EXPECT_EQ(MaterialDesignColors::getColor(String(u"Red"), 50), u"#FFEBEE");
}

// Black stands for two failures: a name without a row, or shade text that yields no usable number
// above 0.
TEST(MaterialDesignColorsTest, UnknownColoursAndShadesWithoutDigitsGiveBlack) {
    expectShades({
        {u"Nonexistent", u"500", u"#000000"},
        {u"Nonexistent", u"25", u"#000000"},
        {u"", u"500", u"#000000"},
        {u"Red", u"0", u"#000000"},   // the number 0 is not above 0
        {u"Red", u"", u"#000000"},
        {u"Red", u"A", u"#000000"},
        {u"Red", u"99999999999", u"#000000"}, // too large to read
    });
    EXPECT_EQ(MaterialDesignColors::getColor(String(), String(u"500")), u"#000000");
    EXPECT_EQ(MaterialDesignColors::getColor(String(u"Nonexistent"), 500), u"#000000");
    // The overloads differ at zero: the text "0" is refused and gives black, while the integer 0
    // enters the mix and gives white.
    EXPECT_EQ(MaterialDesignColors::getColor(String(u"Red"), 0), u"#FFFFFF"); // 0 % of the way from white
}

// Negative numbers end at white like 0. INT_MAX carries the step from 800 to 900 so far that
// changing channels hit their limit; Amber's red is FF in both shades, so it stays FF. The
// calculation must not overflow int on the way.
TEST(MaterialDesignColorsTest, ExtremeShadeNumbersStayInRange) {
    EXPECT_EQ(MaterialDesignColors::getColor(String(u"Red"), -5), u"#FFFFFF");
    EXPECT_EQ(MaterialDesignColors::getColor(String(u"Red"), INT_MIN), u"#FFFFFF");
    EXPECT_EQ(MaterialDesignColors::getColor(String(u"Red"), INT_MAX), u"#000000");
    EXPECT_EQ(MaterialDesignColors::getColor(String(u"Amber"), INT_MAX), u"#FF0000");
}

// The third argument is a percentage of the way from the first colour to the second, or of the
// same step again beyond the second. For #808080 to #101010 at 100, 16 - 112 is below 0 and
// becomes 00. Lower-case digits are accepted, and results are in capitals.
TEST(MaterialDesignColorsTest, MidpointAndExtrapolation) {
    EXPECT_EQ(MaterialDesignColors::getMidpointColor(u"#FFFFFF", u"#000000", 50), u"#7F7F7F");
    EXPECT_EQ(MaterialDesignColors::getMidpointColor(u"#FFFFFF", u"#000000", 0), u"#FFFFFF");
    EXPECT_EQ(MaterialDesignColors::getMidpointColor(u"#FFFFFF", u"#000000", 100), u"#000000");
    EXPECT_EQ(MaterialDesignColors::getMidpointColor(u"#0a0a0a", u"#141414", 50), u"#0F0F0F");
    EXPECT_EQ(MaterialDesignColors::getExtrapolateColor(u"#C62828", u"#B71C1C", 100), u"#A81010");
    EXPECT_EQ(MaterialDesignColors::getExtrapolateColor(u"#808080", u"#101010", 100), u"#000000");
    EXPECT_EQ(MaterialDesignColors::getExtrapolateColor(u"#101010", u"#F0F0F0", 100), u"#FFFFFF");
    EXPECT_EQ(MaterialDesignColors::getMidpointColor(u"#FFFFFF", u"#000000", 400), u"#000000");
}

// Both colours must be "#" plus six hex digits. If either is malformed the first comes back as
// given, so a caller gets no separate sign of failure.
TEST(MaterialDesignColorsTest, ShortOrMalformedColoursReturnTheFirstUnchanged) {
    struct Case {
        const char16_t* first;
        const char16_t* second;
    };
    const Case cases[] = {
        {u"#FFF", u"#000000"}, {u"#FFFFFF", u"#000"}, {u"FFFFFF", u"#000000"},
        {u"", u"#000000"},     {u"#GGGGGG", u"#000000"}, {u"#FFFFFF", u"#00000Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MaterialDesignColors::getMidpointColor(c.first, c.second, 50), c.first) << String(c.first);
        EXPECT_EQ(MaterialDesignColors::getExtrapolateColor(c.first, c.second, 50), c.first) << String(c.first);
    }
}

TEST(MaterialDesignColorsTest, ColumnsAndHasColor) {
    EXPECT_EQ(MaterialDesignColors::getColumnForColor(u"50"), 1);
    EXPECT_EQ(MaterialDesignColors::getColumnForColor(u"900"), 10);
    EXPECT_EQ(MaterialDesignColors::getColumnForColor(u"a100"), 11);
    EXPECT_EQ(MaterialDesignColors::getColumnForColor(u"A700"), 14);
    // Headings must match in full: " 500" is not trimmed, and "A150" is not reduced to its number
    // as getColor() does.
    for (const char16_t* shade : {u"75", u"1000", u"", u" 500", u"A150"}) {
        EXPECT_EQ(MaterialDesignColors::getColumnForColor(shade), -1) << String(shade);
    }
    EXPECT_EQ(MaterialDesignColors::getColumnForColor(String()), -1);

    EXPECT_TRUE(MaterialDesignColors::hasColor(u"Red", u"A700"));
    EXPECT_TRUE(MaterialDesignColors::hasColor(u"brown", u"900"));
    // An empty cell counts as no colour here, although getColor() answers Brown A100 with the 500
    // shade.
    EXPECT_FALSE(MaterialDesignColors::hasColor(u"Brown", u"A100"));
    EXPECT_FALSE(MaterialDesignColors::hasColor(u"Black", u"700"));
    EXPECT_FALSE(MaterialDesignColors::hasColor(u"Red", u"75"));
    EXPECT_FALSE(MaterialDesignColors::hasColor(u"Nonexistent", u"500"));
    EXPECT_FALSE(MaterialDesignColors::hasColor(u"", u"50")); // the header is no colour
}
