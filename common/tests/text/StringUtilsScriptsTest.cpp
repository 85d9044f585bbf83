/*
 * Checks static StringUtils helpers that classify text by Unicode category, script and direction,
 * and helpers that strip or recase it. Most tests walk a table of inputs with expected results and
 * print the failing input, since all rows share one assertion line. Inputs and expectations are
 * written as UTF-16 literals, with escapes wherever a character is invisible or easily confused. A
 * default-constructed String is null and is treated apart from u"": some helpers raise for it,
 * others return a defined result. The tests share no state, so they can run in any order.
 */
#include "common/text/StringUtils.h"

#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

using common::NullPointerException;
using common::String;
using common::StringUtils;

namespace {

// One row for a yes/no helper. Input may be String(), which is null, or u"", which is empty; a
// helper may treat the two differently, so a table that needs both lists both.
struct TestCase {
    String input;
    bool expected;
};

// One row for a helper that returns text. Expected is compared unit for unit, so a composed and a
// decomposed spelling of the same letter count as different results.
struct ScriptConversionCase {
    String input;
    String expected;
};

} // namespace

TEST(StringUtilsScriptsTest, ContainsLowerCaseLooksForCategoryLl) {
    // Null gives false here, while containsRomanScriptLetter and isAllCaps raise for it. One
    // lower-case letter anywhere is enough, as in "ABc".
    const TestCase cases[] = {
        {String(), false},
        {u"", false},
        {u"ABC 123", false},
        {u"ABc", true},
        {u"\u00DF", true},        // sharp s
        {u"\u05D0\u05D1", false}, // Hebrew letters have no case
        {u"\u01C5", false},       // title-case digraph is Lt, not Ll
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::containsLowerCase(c.input), c.expected) << c.input;
}

TEST(StringUtilsScriptsTest, ContainsRomanScriptLetterStopsAtLineTerminators) {
    const TestCase cases[] = {
        {u"abc", true},
        {u"\u05D0 x \u05D1", true},
        {u"", false},
        {u"123 \u00E9", false},          // accented letters are not ASCII letters
        {u"abc\ndef", false},            // '.' does not cross a line terminator
        {u"abc\rdef", false},
        {u"abc\u2028", false},
        {u"abc\u0085", false},
        {u"abc\tdef", true},             // a tab is no line terminator
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::containsRomanScriptLetter(c.input), c.expected) << c.input;
}

TEST(StringUtilsScriptsTest, ContainsNonAsciiCharacter) {
    // U+007F is the last ASCII character and marks the upper edge of the range. The emoji is
    // stored as two surrogate units, each far above that edge, so it counts as non-ASCII however
    // it is scanned.
    const TestCase cases[] = {
        {u"", false}, {u"plain ASCII ~\u007F", false}, {u"no\u00A0break", true}, {u"\U0001F600", true},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::containsNonAsciiCharacter(c.input), c.expected) << c.input;
}

TEST(StringUtilsScriptsTest, IsAllCapsNeedsACapitalAndNoChangeWhenUpperCased) {
    const TestCase cases[] = {
        {u"XYZ1", true},
        {u"HELLO, WORLD!", true},
        {u"123", false},
        {u"", false},
        {u"XyZ", false},
        {u"STRA\u00DFE", false},   // sharp s upper-cases to SS
        {u"\u0391\u0392", true},   // Greek capitals
        {u"\u05D0", false},        // no upper-case letter at all
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::isAllCaps(c.input), c.expected) << c.input;
}

TEST(StringUtilsScriptsTest, IsCombiningMarkCoversMnMeMc) {
    EXPECT_TRUE(StringUtils::isCombiningMark(u'\u0301'));  // Mn combining acute
    EXPECT_TRUE(StringUtils::isCombiningMark(u'\u05B8'));  // Mn Hebrew qamats
    EXPECT_TRUE(StringUtils::isCombiningMark(u'\u20DD'));  // Me enclosing circle
    EXPECT_TRUE(StringUtils::isCombiningMark(u'\u093E'));  // Mc Devanagari vowel sign aa
    EXPECT_FALSE(StringUtils::isCombiningMark(u'a'));
    EXPECT_FALSE(StringUtils::isCombiningMark(static_cast<char16_t>(0xD835)));  // a surrogate half is not a mark
}

TEST(StringUtilsScriptsTest, IsRtlCountsStrongLettersByCodePoint) {
    // The result is true only when right-to-left letters strictly outnumber left-to-right ones.
    // The Hebrew word has 4 against the 10 letters of "hello world", so false; three Arabic
    // letters against "ab" give 3 to 2, so true. Text with no strong letters is a 0 to 0 tie and
    // also false. In the last row, counting the two unassigned code points as left-to-right would
    // turn 1 to 0 into 1 to 2.
    const TestCase cases[] = {
        {String(), false},
        {u" \t", false},
        {u"\u05E9\u05DC\u05D5\u05DD", true},                 // Hebrew word
        {u"\u05E9\u05DC\u05D5\u05DD hello world", false},    // more Latin letters
        {u"12345", false},                                    // numbers count for neither
        {u"\u0627\u0628 ab", false},                          // a tie is false
        {u"\u0627\u0628\u062A ab", true},                     // Arabic letters (AL)
        {u"\u202Ex", false},                                  // RLO against one L: tie
        {u"\u202E\u202Bx", true},                             // RLO and RLE beat one L
        {u"\U00010900\U00010901 a", true},                    // Phoenician, outside the basic plane
        {u"\u0378\u0378 \u05D0", true},                       // unassigned code points count for neither
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::isRtl(c.input), c.expected) << c.input;
}

TEST(StringUtilsScriptsTest, IsPunctuationIsExactlyOneCategoryPCodePoint) {
    // Characters such as $, +, ~ and ` look like punctuation but belong to the symbol categories
    // (S), so they are refused. ".." fails on length: two code points, although each alone would
    // pass.
    const TestCase cases[] = {
        {u"-", true}, {u"_", true}, {u"(", true}, {u"\u060C", true}, {u"\u201C", true}, {u"!", true},
        {u"\U0001E95E", true},  // Adlam initial exclamation mark: one code point, two code units
        {u"$", false}, {u"+", false}, {u"~", false}, {u"<", false}, {u"|", false}, {u"`", false},
        {u"..", false}, {u"", false}, {u"a", false},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::isPunctuation(c.input), c.expected) << c.input;
}

TEST(StringUtilsScriptsTest, NullNotAllowedRaisesNullPointerException) {
    // Wrapping the calls in one function type lets helpers with different return types share a
    // loop; each lambda drops the result because only the exception matters.
    const std::function<void(const String&)> calls[] = {
        [](const String& s) { StringUtils::containsRomanScriptLetter(s); },
        [](const String& s) { StringUtils::containsNonAsciiCharacter(s); },
        [](const String& s) { StringUtils::isAllCaps(s); },
        [](const String& s) { StringUtils::isPunctuation(s); },
        [](const String& s) { StringUtils::removeUTF8BOM(s); },
        [](const String& s) { StringUtils::toMixedCase(s); },
        [](const String& s) { StringUtils::removePunctuation(s); },
        [](const String& s) { StringUtils::removeEndPunctuation(s); },
        [](const String& s) { StringUtils::removeMatchingStartAndEndSpeechMarks(s); },
        [](const String& s) { StringUtils::removeDoubleSpaces(s); },
    };
    for (const auto& call : calls) EXPECT_THROW(call(String()), NullPointerException);
}

TEST(StringUtilsScriptsTest, NullGivesDefinedResults) {
    EXPECT_TRUE(StringUtils::removeRTLMarkers(String()).isNull());
    EXPECT_TRUE(StringUtils::removePunctuationBeforeAndAfter(String()).isNull());
    EXPECT_TRUE(StringUtils::stripAccents(String()).isNull());
    // Null becomes empty text here, whereas the helpers checked just above hand null back.
    EXPECT_EQ(StringUtils::toCamelCase(String()), u"");
    EXPECT_TRUE(StringUtils::addWordBreaksAtSeparators(String(), u"/").isNull());
    // Null separators mean there is nothing to break at, so the text comes back unchanged.
    EXPECT_EQ(StringUtils::addWordBreaksAtSeparators(u"a/b", String()), u"a/b");
}

TEST(StringUtilsScriptsTest, DirectionMarksAndByteOrderMarks) {
    // Only U+200F is removed. The left-to-right mark U+200E and the embedding control U+202B stay,
    // although they also steer direction.
    EXPECT_EQ(StringUtils::removeRTLMarkers(u"\u200Fa\u200Fb\u200E\u202B"), u"ab\u200E\u202B");
    // One mark is taken from the very start and no more: of two marks the second remains, and a
    // mark behind other text is left alone.
    EXPECT_EQ(StringUtils::removeUTF8BOM(u"\uFEFF\uFEFF"), u"\uFEFF");
    EXPECT_EQ(StringUtils::removeUTF8BOM(u"a\uFEFF"), u"a\uFEFF");
    EXPECT_EQ(StringUtils::removeUTF8BOM(u""), u"");
}

TEST(StringUtilsScriptsTest, StripAccentsRemovesOnlyCombiningDiacriticalMarks) {
    const ScriptConversionCase cases[] = {
        {u"caf\u00E9", u"cafe"},
        {u"cafe\u0301", u"cafe"},                                    // already decomposed
        {u"\u1F7D", u"\u03C9"},                                       // omega with tonos
        {u"\u0419", u"\u0418"},                                       // Cyrillic short i
        {u"\u05E9\u05B8\u05C1\u05DC", u"\u05E9\u05B8\u05C1\u05DC"},  // Hebrew points stay
        {u"\uAC00", u"\u1100\u1161"},                                 // Hangul stays decomposed
        {u"\u00C5ngstr\u00F6m \u0160", u"Angstrom S"},
        {u"plain", u"plain"},
        {u"  ", u"  "},                                               // blank: unchanged
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::stripAccents(c.input), c.expected) << c.input;
}

TEST(StringUtilsScriptsTest, ToCamelCase) {
    // Words are cut at spaces and lower-cased, and each word that has text before it gets a
    // capital: "TEXT direction" gives "text" and then "Direction".
    const ScriptConversionCase cases[] = {
        {u"TEXT direction", u"textDirection"},
        {u"one two three", u"oneTwoThree"},
        {u" leading space", u"leadingSpace"},      // the empty first piece leaves the next word lower
        {u"two  spaces", u"twoSpaces"},             // an empty piece adds nothing
        {u"trailing   ", u"trailing"},
        {u"stra\u00DFe \u00DFtop", u"stra\u00DFeSStop"},  // one character may upper-case to two
        {u"   ", u""},
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::toCamelCase(c.input), c.expected) << c.input;
}

TEST(StringUtilsScriptsTest, ToMixedCase) {
    // A hyphen starts a new word but an apostrophe does not, hence "John-Paul" beside "O'neil".
    // Letters inside a word are lowered. The first letter takes its title-case form, which for the
    // digraph differs from upper case, and sharp s stays one character, unlike in toCamelCase.
    const ScriptConversionCase cases[] = {
        {u"JOHN-PAUL o'neil", u"John-Paul O'neil"},
        {u"one\ttwo", u"One\ttwo"},                  // a tab does not start a word
        {u"one\u00A0two\u2028three", u"One\u00A0Two\u2028Three"},
        {u"a\u180Eb", u"A\u180EB"},                  // Mongolian vowel separator counts as a space
        {u"\u01C6EMAL", u"\u01C5emal"},              // title case of the dz digraph
        {u"\u00DFX", u"\u00DFx"},                    // simple mappings: sharp s keeps its length
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::toMixedCase(c.input), c.expected) << c.input;
}

TEST(StringUtilsScriptsTest, PunctuationRemoval) {
    // Removed punctuation leaves no gap, so the dash between "said" and "yes" joins them. The
    // symbols $ and + are kept.
    EXPECT_EQ(StringUtils::removePunctuation(u"\u201CHello,\u201D she said\u2014\"yes!\" $5+"), u"Hello she saidyes $5+");
    EXPECT_EQ(StringUtils::removeEndPunctuation(u"Amen.;:"), u"Amen");
    EXPECT_EQ(StringUtils::removeEndPunctuation(u"Why?"), u"Why?");
    // The removal works backwards through a run of full stops, commas, semicolons and colons and
    // ends at the first other character. Here "!" ends it after one comma, which also protects the
    // full stop before it.
    EXPECT_EQ(StringUtils::removeEndPunctuation(u"one, two.!,"), u"one, two.!");
    EXPECT_EQ(StringUtils::removeEndPunctuation(u",.;:"), u"");
}

TEST(StringUtilsScriptsTest, RemovePunctuationBeforeAndAfter) {
    // Each end is handled on its own: in "(a) " the front bracket goes, while the trailing space
    // shields the closing one.
    const ScriptConversionCase cases[] = {
        {u"\"word\",", u"word"},
        {u" \"word\",", u" \"word"},   // the space stops the removal at the front
        {u"\u00BFQu\u00E9?", u"Qu\u00E9"},
        {u"...!", u""},
        {u"(a) ", u"a) "},
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::removePunctuationBeforeAndAfter(c.input), c.expected) << c.input;
}

TEST(StringUtilsScriptsTest, SpeechMarksAndDoubleSpaces) {
    // A lone mark cannot serve as both start and end, so the text needs at least two characters
    // before anything is removed.
    EXPECT_EQ(StringUtils::removeMatchingStartAndEndSpeechMarks(u"\""), u"\"");
    EXPECT_EQ(StringUtils::removeMatchingStartAndEndSpeechMarks(u"\"\""), u"");
    EXPECT_EQ(StringUtils::removeMatchingStartAndEndSpeechMarks(u"\"quoted\""), u"quoted");
    EXPECT_EQ(StringUtils::removeMatchingStartAndEndSpeechMarks(u"\u201Cquoted\u201D"), u"\u201Cquoted\u201D");
    EXPECT_EQ(StringUtils::removeMatchingStartAndEndSpeechMarks(u"\"open"), u"\"open");

    EXPECT_EQ(StringUtils::removeDoubleSpaces(u"a   b"), u"a b");
    EXPECT_EQ(StringUtils::removeDoubleSpaces(u"  a  b  c "), u" a b c ");
    EXPECT_EQ(StringUtils::removeDoubleSpaces(u"a\t\tb"), u"a\t\tb");
    // The no-break space parts the two ordinary spaces, so neither run is longer than one and
    // nothing is collapsed.
    EXPECT_EQ(StringUtils::removeDoubleSpaces(u"a \u00A0 b"), u"a \u00A0 b");
}

TEST(StringUtilsScriptsTest, AddWordBreaksAtSeparators) {
    // A zero-width space (U+200B) goes after each separator that has text behind it; the final "/"
    // gets none.
    EXPECT_EQ(StringUtils::addWordBreaksAtSeparators(u"a/b/", u"/"), u"a/\u200Bb/");
    // The second argument is a set of separator characters, not one string to look for: "/-"
    // breaks after either character.
    EXPECT_EQ(StringUtils::addWordBreaksAtSeparators(u"a-b/c", u"/-"), u"a-\u200Bb/\u200Bc");
    EXPECT_EQ(StringUtils::addWordBreaksAtSeparators(u"abc", u""), u"abc");
    EXPECT_EQ(StringUtils::addWordBreaksAtSeparators(u"", u"/"), u"");
}
