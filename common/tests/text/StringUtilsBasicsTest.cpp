/*
 * Checks how the StringUtils functions for blank tests, cutting, reversing, booleans, digits and
 * number parsing treat ordinary, odd, empty and null texts. Larger tests keep their rows in a
 * local table of a small case struct and run them through a loop, streaming the input into the
 * failure message so that a failing row can be found. Null is tried apart from empty text because
 * the functions split into two groups: some map null to a default or an empty result, others throw
 * NullPointerException. The tests share nothing but one constant null text, so their order does
 * not matter.
 */
#include "common/text/StringUtils.h"

#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using common::String;
using common::StringUtils;

namespace {

// A default-constructed String is null, which is not the same as u"": the blank test below skips
// it through isNull() while the empty row still goes through isWhiteSpace.
const String kNull;

struct BlankCase {
    String text;
    bool blank;
};

TEST(StringUtilsBasicsTest, BlankCountsOnlyU0000ToU0020AsSpace) {
    // The row of control characters passes the length 4 explicitly, because a std::u16string built
    // from the bare pointer would end at the leading U+0000 and the row would merely repeat the
    // empty text.
    const BlankCase cases[] = {
        {kNull, true},
        {u"", true},
        {u" \t\r\n", true},
        {String(std::u16string(u"\u0000\u0001\u001F\u0020", 4)), true},
        {u"\u00A0", false},   // no-break space is content
        {u"\u3000", false},   // ideographic space is content
        {u"\u2000\u200B", false},
        {u"  x  ", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::isBlank(c.text), c.blank) << c.text;
        EXPECT_EQ(StringUtils::isNotBlank(c.text), !c.blank) << c.text;
        // On null, isWhiteSpace parts from isBlank: it throws instead of answering true, so the
        // null row is left out here and checked after the loop.
        if (!c.text.isNull()) {
            EXPECT_EQ(StringUtils::isWhiteSpace(c.text), c.blank) << c.text;
        }
    }
    EXPECT_THROW(StringUtils::isWhiteSpace(kNull), common::NullPointerException);
}

// Only null is replaced. An empty or blank text counts as a value that was given and comes back
// unchanged, so u"" wins over the default u"d".
TEST(StringUtilsBasicsTest, DefaultsKeepBlankTexts) {
    EXPECT_EQ(StringUtils::nullToEmpty(kNull), u"");
    EXPECT_EQ(StringUtils::nullToEmpty(u" "), u" ");
    EXPECT_EQ(StringUtils::defaultString(u"", u"d"), u"");
    EXPECT_EQ(StringUtils::defaultString(kNull, u"d"), u"d");
}

struct LeftRightCase {
    String text;
    int n;
    String left;
    String right;
};

// The count is clamped to the range from 0 to the text's length: 5 on "abc" gives the whole text
// and -1 gives the empty text. Null yields an empty text, not null.
TEST(StringUtilsBasicsTest, LeftAndRight) {
    const LeftRightCase cases[] = {
        {u"abc", 5, u"abc", u"abc"}, {u"abc", 3, u"abc", u"abc"}, {u"abc", 2, u"ab", u"bc"},
        {u"abc", 0, u"", u""},       {u"abc", -1, u"", u""},       {kNull, 2, u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::left(c.text, c.n), c.left) << c.text << " " << c.n;
        EXPECT_EQ(StringUtils::right(c.text, c.n), c.right) << c.text << " " << c.n;
    }
}

// U+1F600 is stored as the two code units D83D DE00. Swapping single code units would give DE00
// D83D, which is no character, so a pair has to move as one unit while the characters around it
// change places.
TEST(StringUtilsBasicsTest, ReverseKeepsSurrogatePairs) {
    EXPECT_EQ(StringUtils::reverse(u"abc"), u"cba");
    EXPECT_EQ(StringUtils::reverse(u""), u"");
    EXPECT_EQ(StringUtils::reverse(u"\U0001F600"), u"\U0001F600");
    EXPECT_EQ(StringUtils::reverse(u"a\U0001F600b"), u"b\U0001F600a");
    // A lone surrogate is just a character.
    EXPECT_EQ(StringUtils::reverse(String(std::u16string{u'x', char16_t(0xDC00), u'y'})),
              String(std::u16string{u'y', char16_t(0xDC00), u'x'}));
    EXPECT_THROW(StringUtils::reverse(kNull), common::NullPointerException);
}

struct BooleanCase {
    String text;
    bool defaultValue;
    bool expected;
};

// Recognised words are paired with the opposite default, so a right answer cannot come from the
// default by accident. The text "1" appears with both defaults to show that an unknown word
// returns whichever was passed. Case is ignored, but blanks and punctuation are not: " yes" and
// "yes." are unknown words.
TEST(StringUtilsBasicsTest, BooleanFromString) {
    const BooleanCase cases[] = {
        {u"TRUE", false, true}, {u"True", false, true}, {u"YES", false, true},  {u"No", true, false},
        {u"false", true, false}, {u"1", false, false},  {u"1", true, true},     {u" yes", false, false},
        {u"yes.", false, false}, {u"", true, true},     {kNull, true, true},    {u" \t", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::getBooleanFromString(c.text, c.defaultValue), c.expected)
            << c.text << " default " << c.defaultValue;
    }
    EXPECT_EQ(StringUtils::booleanToString(true), u"true");
    EXPECT_EQ(StringUtils::booleanToString(false), u"false");
}

// A repeated character needs at least two occurrences and nothing else, which is why a single "-"
// and the empty text give false.
TEST(StringUtilsBasicsTest, CountingAndRepeatedCharacters) {
    EXPECT_EQ(StringUtils::countMatches(u"a-b-c", u'-'), 2);
    EXPECT_EQ(StringUtils::countMatches(u"", u'-'), 0);
    EXPECT_TRUE(StringUtils::isRepeatedChar(u"--", u'-'));
    EXPECT_FALSE(StringUtils::isRepeatedChar(u"-", u'-'));
    EXPECT_FALSE(StringUtils::isRepeatedChar(u"", u'-'));
    EXPECT_FALSE(StringUtils::isRepeatedChar(u"-+-", u'-'));
    EXPECT_THROW(StringUtils::countMatches(kNull, u'-'), common::NullPointerException);
    EXPECT_THROW(StringUtils::isRepeatedChar(kNull, u'-'), common::NullPointerException);
}

// U+0661 U+0662 are Arabic-Indic one and two; U+FF13 fullwidth three; U+0966 Devanagari zero.
TEST(StringUtilsBasicsTest, DigitStrippingSeparatesAsciiFromOtherScripts) {
    // stripNonDigits keeps ASCII digits alone and hands null back as null. The two functions below
    // it go by the Unicode category Nd, so they treat Arabic-Indic and fullwidth digits like ASCII
    // ones, and they throw on null.
    EXPECT_EQ(StringUtils::stripNonDigits(u"a1b2"), u"12");
    EXPECT_EQ(StringUtils::stripNonDigits(u"\u0661\u0662"), u"");
    EXPECT_TRUE(StringUtils::stripNonDigits(kNull).isNull());
    EXPECT_EQ(StringUtils::stripAllExceptDigitsAndHyphens(u"tel: +1 (555) \u0661-\uFF13x"), u"1555\u0661-\uFF13");
    EXPECT_EQ(StringUtils::removeDigits(u"a1\u0966b\u0662\u00B2"), u"ab\u00B2"); // superscript two is No, not Nd
    EXPECT_THROW(StringUtils::stripAllExceptDigitsAndHyphens(kNull), common::NullPointerException);
    EXPECT_THROW(StringUtils::removeDigits(kNull), common::NullPointerException);
}

struct DigitTestCase {
    String text;
    bool positiveInteger;
    bool startsWithDigit;
    bool endsWithDigit;
};

// These predicates look at one UTF-16 code unit at a time. isPositiveInteger means a non-empty
// text made up of digits, so "0" and "007" pass while a sign, a point or a blank fails it. The
// other two look at one end of the text, as "-1" shows: it fails at the start and passes at the
// end.
TEST(StringUtilsBasicsTest, DigitTestsAcceptAnyScript) {
    const DigitTestCase cases[] = {
        {u"0", true, true, true},
        {u"007", true, true, true},
        {u"\u0661\u0662", true, true, true},
        {u"-1", false, false, true},
        {u"1.0", false, true, true},
        {u"", false, false, false},
        {kNull, false, false, false},
        {u" 12", false, false, true},
        {u"12 ", false, true, false},
        {u"x1", false, false, true},
        {u"\U0001D7CE", false, false, false}, // a supplementary digit is two code units, neither of them Nd
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::isPositiveInteger(c.text), c.positiveInteger) << c.text;
        EXPECT_EQ(StringUtils::startsWithDigit(c.text), c.startsWithDigit) << c.text;
        EXPECT_EQ(StringUtils::endsWithDigit(c.text), c.endsWithDigit) << c.text;
    }
}

// The search skips non-digits from the given index and returns the run it meets. Index 2 lies
// inside "12", so only "2" is left of that run; index 3 skips the "y" and finds "34". An index at
// or past the end gives an empty text, whereas a negative one throws.
TEST(StringUtilsBasicsTest, NextDigitsWalksFromStart) {
    const String text(u"x12y34");
    EXPECT_EQ(StringUtils::nextDigits(text, 0), u"12");
    EXPECT_EQ(StringUtils::nextDigits(text, 2), u"2");
    EXPECT_EQ(StringUtils::nextDigits(text, 3), u"34");
    EXPECT_EQ(StringUtils::nextDigits(text, 6), u"");
    EXPECT_EQ(StringUtils::nextDigits(text, 100), u"");
    EXPECT_EQ(StringUtils::nextDigits(kNull, 0), u"");
    EXPECT_EQ(StringUtils::nextDigits(u"\u0661\u0662", 0), u"");
    EXPECT_THROW(StringUtils::nextDigits(text, -1), common::IndexOutOfBoundsException);
    // The last run need not touch the end of the text: the trailing "b" is skipped and the whole
    // run "12" is returned.
    EXPECT_EQ(StringUtils::getLastDigits(u"1:12b"), u"12");
    EXPECT_EQ(StringUtils::getLastDigits(u"abc"), u"");
    EXPECT_EQ(StringUtils::getLastDigits(kNull), u"");
}

// The three results differ in which digits they read: the first run, the last run, or all digits
// of the text joined into one number.
struct DigitsAsIntCase {
    String text;
    int firstDigits;
    int lastDigits;
    int allDigits;
};

// "version 1.2.3" gives 1, 3 and 123. A sign is no digit, so "-5" reads as 5. A value over
// 2147483647 gives 0, the same result as a text without digits, so a caller cannot tell the two
// apart.
TEST(StringUtilsBasicsTest, DigitRunsAsInt) {
    const DigitsAsIntCase cases[] = {
        {u"12a34", 12, 34, 1234},
        {u"x", 0, 0, 0},
        {kNull, 0, 0, 0},
        {u"1:12b", 1, 12, 112},
        {u"version 1.2.3", 1, 3, 123},
        {u"-5", 5, 5, 5},
        {u"99999999999", 0, 0, 0},          // too many digits for 32 bits
        {u"2147483647", 2147483647, 2147483647, 2147483647},
        {u"2147483648", 0, 0, 0},
        {u"\u0661\u0662", 0, 0, 0},         // digits of another script are no ASCII digits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::getFirstDigitsAsInt(c.text), c.firstDigits) << c.text;
        EXPECT_EQ(StringUtils::getLastDigitsAsInt(c.text), c.lastDigits) << c.text;
        EXPECT_EQ(StringUtils::getIntFromString(c.text), c.allDigits) << c.text;
    }
}

// Unlike the 32-bit functions above, these throw on overflow instead of returning 0. The limit
// concerns the value, not the number of digits: 23 digits with leading zeros still give 42. Having
// no digits, or null, remains 0.
TEST(StringUtilsBasicsTest, DigitRunsAsLongRaiseBeyond64Bits) {
    EXPECT_EQ(StringUtils::getFirstDigitsAsLong(u"size 9223372036854775807 bytes"), INT64_MAX);
    EXPECT_EQ(StringUtils::getFirstDigitsAsLong(u"00000000000000000000042"), 42); // leading zeros are not significant
    EXPECT_EQ(StringUtils::getFirstDigitsAsLong(u"none"), 0);
    EXPECT_EQ(StringUtils::getLongFromString(u"1.234.567.890.123"), 1234567890123LL);
    EXPECT_EQ(StringUtils::getLongFromString(kNull), 0);
    EXPECT_THROW(StringUtils::getFirstDigitsAsLong(u"9223372036854775808"), common::NumberFormatException);
    EXPECT_THROW(StringUtils::getFirstDigitsAsLong(u"x12345678901234567890"), common::NumberFormatException);
    EXPECT_THROW(StringUtils::getLongFromString(u"9.223.372.036.854.775.808"), common::NumberFormatException);
}

struct IntCase {
    String text;
    int expected;
};

TEST(StringUtilsBasicsTest, ParseToIntIsStrictAndNeverRaises) {
    // No row expects -99 as a parsed value, so getting it back proves that the text was rejected.
    const int d = -99;
    // The whole text must be an optional sign followed by digits; blanks are not trimmed, in
    // contrast to parseToFloat. The lower limit has to be accepted although its magnitude,
    // 2147483648, does not fit a positive int.
    const IntCase cases[] = {
        {u"12", 12},
        {u"+7", 7},
        {u"-0", 0},
        {u"-42", -42},
        {u"2147483647", 2147483647},
        {u"-2147483648", std::numeric_limits<int>::min()},
        {u"2147483648", d},
        {u"-2147483649", d},
        {u"99999999999999999999999", d},
        {u"\u0661\u0662", 12},
        {u"-\u0661\uFF13", -13},            // scripts may be mixed
        {u"007", 7},
        {u" 12", d},
        {u"12 ", d},
        {u"+", d},
        {u"-", d},
        {u"+-1", d},
        {u"1,000", d},
        {u"1.0", d},
        {u"", d},
        {u" ", d},
        {kNull, d},
        {u"\U0001D7CF", d},                 // mathematical bold one: a surrogate pair, not a digit per code unit
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::parseToInt(c.text, d), c.expected) << c.text;
}

struct FloatCase {
    String text;
    float expected;
};

TEST(StringUtilsBasicsTest, ParseToFloatAcceptsTheNumberGrammar) {
    const float d = -99.0f;
    const float inf = std::numeric_limits<float>::infinity();
    // Hexadecimal rows have a binary exponent: 0x1.8p1 is 1.5 times 2, or 3, and 0X10P-4 is 16
    // divided by 16, or 1. Values beyond the float range are not rejected: 1e40 becomes infinity
    // and 1e-50 becomes zero. A trailing f or D is accepted as part of the number.
    const FloatCase cases[] = {
        {u" 2.5 ", 2.5f},
        {u"\t2.5\n", 2.5f},
        {u"1e3", 1000.0f},
        {u"1E+3", 1000.0f},
        {u"2.5f", 2.5f},
        {u"2.5D", 2.5f},
        {u"-.5", -0.5f},
        {u"5.", 5.0f},
        {u"+3", 3.0f},
        {u"0.1", 0.1f},                      // rounded to the nearest float
        {u"1e40", inf},
        {u"-1e40", -inf},
        {u"1e-50", 0.0f},
        {u"Infinity", inf},
        {u"-Infinity", -inf},
        {u"0x1.8p1", 3.0f},
        {u"0X10P-4", 1.0f},
        {u"0x1p1f", 2.0f},
        {u"2,5", d},
        {u"1e", d},
        {u"e3", d},
        {u".", d},
        {u"0x1.8", d},                       // binary exponent missing
        {u"1.5.5", d},
        {u"inf", d},
        {u"infinity", d},
        {u"1 000", d},
        {u"\u0661", d},                      // only ASCII digits here
        {u"\u00A02.5", d},                   // no-break space is not trimmed
        {u"", d},
        {kNull, d},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::parseToFloat(c.text, d), c.expected) << c.text;
    // NaN is unequal to itself, so EXPECT_EQ in the table could never pass for it.
    EXPECT_TRUE(std::isnan(StringUtils::parseToFloat(u"NaN", d)));
    EXPECT_TRUE(std::isnan(StringUtils::parseToFloat(u"-NaN", d)));
    // Negative zero compares equal to 0.0f, so only signbit can show that the sign survives when
    // the value underflows.
    EXPECT_TRUE(std::signbit(StringUtils::parseToFloat(u"-1e-50", d)));
    EXPECT_EQ(StringUtils::parseToFloat(u"nan", d), d);
}

} // namespace
