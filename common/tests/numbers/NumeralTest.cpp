/*
 * Checks the list of numeral systems, their digit tables and the conversions between scripts. The
 * digit tables are compared with ICU's character data instead of a second copy of the same digits.
 * Converting to a system touches ASCII digits only, while converting back accepts decimal digits
 * of many scripts, and a round-trip test ties the two directions together. Parsing a number builds
 * on the same idea of a digit but gives 0 for whatever it can't read. Null and empty texts are
 * covered for each conversion.
 */
#include "common/numbers/NumeralSystem.h"
#include "common/numbers/NumeralUtils.h"

#include "common/text/Exceptions.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <cstdint>
#include <limits>

using common::NumeralSystem;
using common::NumeralUtils;
using common::String;

TEST(NumeralSystemTest, TextsNamesAndOrder) {
    const auto& all = NumeralSystem::values();
    // The size is asserted before the first and last entries are read. Adding a system changes
    // this count and the digit table test below.
    ASSERT_EQ(all.size(), 20u);
    EXPECT_EQ(all.front(), NumeralSystem::DEFAULT);
    EXPECT_EQ(all.back(), NumeralSystem::TIBETAN);
    // These texts are lookup keys and can't be derived from the constants: EASTERN_ARABIC is
    // "Arabic", and NKO has an apostrophe. They have to stay exactly as they are, spelling
    // included, for fromString to find them.
    EXPECT_EQ(NumeralSystem::EASTERN_ARABIC.getText(), u"Arabic");
    EXPECT_EQ(NumeralSystem::GUJARARTI.getText(), u"Gujararti");
    EXPECT_EQ(NumeralSystem::NKO.getText(), u"N'Ko");
    EXPECT_EQ(NumeralSystem::PERSIAN.ordinal(), 15);

    const common::StringList texts = NumeralSystem::getStringList();
    ASSERT_EQ(texts.size(), all.size());
    // Each system must be reachable both by its text and by its constant name, which also shows
    // that no two systems share a text.
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(texts[i], all[i].getText());
        EXPECT_EQ(NumeralSystem::fromString(texts[i]), all[i]) << texts[i];
        EXPECT_EQ(NumeralSystem::valueOf(all[i].name()), all[i]);
    }
}

TEST(NumeralSystemTest, UnknownTextsGiveDefaultUnknownNamesThrow) {
    EXPECT_EQ(NumeralSystem::fromString(u"Arabic"), NumeralSystem::EASTERN_ARABIC);
    // The match is exact: another case, another spelling or a trailing space gives DEFAULT, as do
    // an empty and a null text. A caller can't tell an unknown text from one that names the
    // default system.
    for (const String& text : {String(u"arabic"), String(u"Gujarati"), String(u"Thai "), String(u""), String()}) {
        EXPECT_EQ(NumeralSystem::fromString(text), NumeralSystem::DEFAULT) << text;
    }
    EXPECT_EQ(NumeralSystem::valueOf("EASTERN_ARABIC"), NumeralSystem::EASTERN_ARABIC);
    // "Arabic" is a text and not a constant name. Unlike fromString, valueOf has no fallback and
    // throws.
    EXPECT_THROW(NumeralSystem::valueOf("Arabic"), common::InvalidArgumentException);
    EXPECT_THROW(NumeralSystem::valueOf("GUJARATI"), common::InvalidArgumentException);
}

// Checks the digit table against the Unicode Character Database as ICU carries it: each
// system's ten digits are the category-Nd digits 0 to 9 of its own script.
TEST(NumeralUtilsTest, DigitsAreTheScriptsDecimalDigits) {
    struct Case {
        NumeralSystem system;
        UScriptCode script;
    };
    const Case cases[] = {
        {NumeralSystem::BENGALI, USCRIPT_BENGALI},       {NumeralSystem::DEVANAGARI, USCRIPT_DEVANAGARI},
        {NumeralSystem::EASTERN_ARABIC, USCRIPT_ARABIC}, {NumeralSystem::GUJARARTI, USCRIPT_GUJARATI},
        {NumeralSystem::GURMUKHI, USCRIPT_GURMUKHI},     {NumeralSystem::KANNADA, USCRIPT_KANNADA},
        {NumeralSystem::KHMER, USCRIPT_KHMER},           {NumeralSystem::LAO, USCRIPT_LAO},
        {NumeralSystem::LIMBU, USCRIPT_LIMBU},           {NumeralSystem::MALAYALAM, USCRIPT_MALAYALAM},
        {NumeralSystem::MONGOLIAN, USCRIPT_MONGOLIAN},   {NumeralSystem::MYANMAR, USCRIPT_MYANMAR},
        {NumeralSystem::NKO, USCRIPT_NKO},               {NumeralSystem::ORIYA, USCRIPT_ORIYA},
        {NumeralSystem::PERSIAN, USCRIPT_ARABIC},        {NumeralSystem::TAMIL, USCRIPT_TAMIL},
        {NumeralSystem::TELUGU, USCRIPT_TELUGU},         {NumeralSystem::THAI, USCRIPT_THAI},
        {NumeralSystem::TIBETAN, USCRIPT_TIBETAN},
    };
    // DEFAULT is the one system without a row, as it has no replacement digits, hence the plus
    // one. A system added without a row here fails at this line.
    ASSERT_EQ(std::size(cases) + 1, NumeralSystem::values().size());
    EXPECT_FALSE(NumeralUtils::getReplacementsForNumeralsType(NumeralSystem::DEFAULT).has_value());
    // Both EASTERN_ARABIC and PERSIAN expect the Arabic script, so this loop would not notice if
    // their digits were swapped; the two zeros compared after it settle that.
    for (const auto& c : cases) {
        const auto digits = NumeralUtils::getReplacementsForNumeralsType(c.system);
        ASSERT_TRUE(digits.has_value()) << c.system.getText();
        for (int value = 0; value < 10; ++value) {
            // The position in the table is the value of the digit, and each digit is a single
            // UTF-16 unit, so no system can use supplementary characters.
            const char16_t digit = (*digits)[value];
            // ICU calls do nothing when they are handed a status that already holds an error, so
            // each digit starts with a fresh one.
            UErrorCode status = U_ZERO_ERROR;
            EXPECT_EQ(u_charType(digit), U_DECIMAL_DIGIT_NUMBER) << c.system.getText() << " " << value;
            EXPECT_EQ(u_charDigitValue(digit), value) << c.system.getText();
            EXPECT_EQ(uscript_getScript(digit, &status), c.script) << c.system.getText() << " " << value;
        }
    }
    // The two Arabic-script systems use different digit sets.
    EXPECT_EQ((*NumeralUtils::getReplacementsForNumeralsType(NumeralSystem::EASTERN_ARABIC))[0], u'\u0660');
    EXPECT_EQ((*NumeralUtils::getReplacementsForNumeralsType(NumeralSystem::PERSIAN))[0], u'\u06F0');
}

TEST(NumeralUtilsTest, ConvertNumeralsReplacesOnlyAsciiDigits) {
    // The digits 2, 3 and 1 are replaced one by one and the colon and letters stay in place.
    EXPECT_EQ(NumeralUtils::convertNumerals(u"Psalm 23:1", NumeralSystem::THAI), u"Psalm \u0E52\u0E53:\u0E51");
    // Digits of other scripts, superscripts and supplementary characters are copied.
    EXPECT_EQ(NumeralUtils::convertNumerals(u"\u0661 5\u00B2 \U0001D7CF", NumeralSystem::DEVANAGARI),
              u"\u0661 \u096B\u00B2 \U0001D7CF");
    EXPECT_EQ(NumeralUtils::convertNumerals(u"", NumeralSystem::THAI), u"");
    // Null stays null and does not turn into an empty text, while the empty text above stays
    // empty.
    EXPECT_TRUE(NumeralUtils::convertNumerals(String(), NumeralSystem::THAI).isNull());
    const String mixed(u"Chapter 12 \u0661\u0662");
    // DEFAULT means no change at all: the Arabic digits in the text are not turned into ASCII ones
    // either.
    EXPECT_EQ(NumeralUtils::convertNumerals(mixed, NumeralSystem::DEFAULT), mixed);
}

TEST(NumeralUtilsTest, ConvertingThereAndBackRestoresAsciiText) {
    // Every digit here is ASCII, because the way back always yields ASCII; a text with other
    // digits could not be restored. The accented letter shows that other characters outside ASCII
    // pass through both ways.
    const String text(u"John 3:16-18, 2024 (x9) \u00C9");
    for (const NumeralSystem& system : NumeralSystem::values()) {
        const String converted = NumeralUtils::convertNumerals(text, system);
        // Without this check a conversion that did nothing would pass the round trip. DEFAULT is
        // left out because its result is the text itself.
        if (system != NumeralSystem::DEFAULT) {
            EXPECT_NE(converted, text) << system.getText();
        }
        // The way back is not told which system was used; it recognises the digits by themselves.
        EXPECT_EQ(NumeralUtils::convertDigitsInStringToDefaultNumeralSystem(converted), text) << system.getText();
    }
}

TEST(NumeralUtilsTest, ConvertToDefaultMapsEveryBmpDecimalDigit) {
    struct Case {
        String text, expected;
    };
    // The first row mixes six scripts in one text, full-width digits included, so the conversion
    // works digit by digit and not by one script for the whole text.
    const Case cases[] = {
        {u"\u0663 \u06F4 \u096B \uFF16 \u0E57 \u1819", u"3 4 5 6 7 9"},
        {u"2\u00B2 \u2167 \u00BD", u"2\u00B2 \u2167 \u00BD"},   // No and Nl numbers are not decimal digits
        {u"\U0001D7CF\U000104A2", u"\U0001D7CF\U000104A2"},     // supplementary digits stay
        {u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumeralUtils::convertDigitsInStringToDefaultNumeralSystem(c.text), c.expected) << c.text;
    }
    EXPECT_TRUE(NumeralUtils::convertDigitsInStringToDefaultNumeralSystem(String()).isNull());
}

TEST(NumeralUtilsTest, IntFromNumberStringInAnyScript) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    struct Case {
        String text;
        int32_t expected;
    };
    // The whole text must be an optional ASCII sign followed by digits; spaces, separators, a
    // second sign or a lone sign make the result 0. Both ends of the 32-bit range are accepted,
    // and one step beyond gives 0 instead of wrapping round: 2147483647 is read, 2147483648 is
    // not. As 0 is also a proper number, the caller can't tell it from a failure.
    const Case cases[] = {
        {u"123", 123},
        {u"\u0661\u0662\u0663", 123},
        {u"\u0E51\u0E52", 12},
        {u"1\u0662\u06F3", 123}, // scripts may mix
        {u"-45", -45},
        {u"+7", 7},
        {u"-\u0665", -5},
        {u"007", 7},
        {u"2147483647", kMax},
        {u"-2147483648", kMin},
        {u"2147483648", 0},
        {u"-2147483649", 0},
        {u"99999999999999999999", 0},
        {u"12a", 0},
        {u" 12", 0},
        {u"12 ", 0},
        {u"1.5", 0},
        {u"1,000", 0},
        {u"", 0},
        {u"-", 0},
        {u"+", 0},
        {u"--1", 0},
        {u"\U0001D7CF", 0}, // a supplementary digit is two code units, neither of them a digit
        {String(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumeralUtils::getIntFromNumberString(c.text), c.expected) << c.text;
    }
}
