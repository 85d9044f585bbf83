/*
 * Checks the StringUtils helpers that cut text into pieces, read numbers from it, join lists and
 * rewrite line ends or patterns. Most tests run a table whose rows pair a text with the exact
 * pieces or text expected. The main concern is the edges: empty pieces, trailing separators, null
 * text and input that cannot be converted, which neighbouring helpers treat differently. A null
 * text may give an empty list, empty text or an exception depending on the helper, so each outcome
 * is spelled out.
 */
#include "common/text/StringUtils.h"

#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>

using common::String;
using common::StringList;
using common::StringUtils;

namespace {

// Default construction leaves the String null, which the tables below keep apart from u"".
const String kNullText;

struct SplitCase {
    String text;
    bool trim;
    StringList expected;
};

TEST(StringUtilsSplitTest, SplitKeepsInnerEmptyPiecesAndDropsTrailingSeparator) {
    // An empty rest after the last separator yields no piece, so "a," gives one piece and ",,"
    // gives two. With trimming, the rest of " a , b , " is a space, hence not empty, and is kept
    // as "". Trimming leaves the no-break space in place.
    const SplitCase cases[] = {
        {kNullText, false, {}},
        {u"", false, {}},
        {u"", true, {}},
        {u"a,,b", false, {u"a", u"", u"b"}},
        {u",a", false, {u"", u"a"}},
        {u"a,", false, {u"a"}},
        {u",,", false, {u"", u""}},
        {u" ", false, {u" "}},
        {u" ", true, {u""}},
        {u" a , b , ", true, {u"a", u"b", u""}}, // the rest is tested for emptiness before trimming
        {u" a , b , ", false, {u" a ", u" b ", u" "}},
        {u"a\u00A0,b", true, {u"a\u00A0", u"b"}},
        {u"abc", false, {u"abc"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::split(c.text, u',', c.trim), c.expected) << c.text << " trim " << c.trim;
    }
    EXPECT_EQ(StringUtils::split(u"a|b", u'|'), (StringList{u"a", u"b"}));
    // Empty pieces must be empty text, not null, so callers can use them without a null check.
    for (const String& piece : StringUtils::split(u",x", u',')) EXPECT_FALSE(piece.isNull());
}

struct LinesCase {
    String text;
    StringList expected;
};

TEST(StringUtilsSplitTest, SplitByNewLine) {
    // CR LF counts as one break, a CR or LF alone as one each. Empty lines at the end are dropped
    // and those at the front or middle are kept. Hence "\r" gives no lines at all, while "", which
    // has no break, gives one empty line.
    const LinesCase cases[] = {
        {kNullText, {}},
        {u"", {u""}},
        {u"abc", {u"abc"}},
        {u"a\r\nb\n\n", {u"a", u"b"}},
        {u"\n\na", {u"", u"", u"a"}},
        {u"\r", {}},
        {u"\r\n\n\r", {}},
        {u"a\rb\r\r\nc", {u"a", u"b", u"", u"c"}},
        {u"a\n\r\nb", {u"a", u"", u"b"}},
        {u"a\u2028b", {u"a\u2028b"}}, // only CR and LF break lines
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::splitByNewLine(c.text), c.expected) << c.text;
}

TEST(StringUtilsSplitTest, IntegersSkipAnythingButPlainDigits) {
    // A piece with any other character is skipped whole: "-3" does not yield 3, nor "4.5" a 4 and
    // a 5.
    EXPECT_EQ(StringUtils::getIntegersFromString(u"1 2 x -3 4.5 07"), (std::vector<int>{1, 2, 7}));
    EXPECT_EQ(StringUtils::getIntegersFromString(u" 1,  2 ,,3", u','), (std::vector<int>{1, 2, 3}));
    // Other scripts pass the digit test but add 0, as does a run too long for 32 bits.
    EXPECT_EQ(StringUtils::getIntegersFromString(u"\u0661\u0662 99999999999 5"), (std::vector<int>{0, 0, 5}));
    EXPECT_TRUE(StringUtils::getIntegersFromString(kNullText).empty());
}

TEST(StringUtilsSplitTest, FloatNumbersReadCommaAsPoint) {
    EXPECT_EQ(StringUtils::getFloatNumbersFromString(u"1,5 2"), (std::vector<float>{1.5f, 2.0f}));
    EXPECT_EQ(StringUtils::getFloatNumbersFromString(u"0 0 1 1 "), (std::vector<float>{0, 0, 1, 1}));
    // With ";" as separator, white space before a number is tolerated and exponent form is read:
    // "\t1e1" is 10.
    EXPECT_EQ(StringUtils::getFloatNumbersFromString(u"0.5;\t1e1", u';'), (std::vector<float>{0.5f, 10.0f}));
    EXPECT_TRUE(StringUtils::getFloatNumbersFromString(kNullText).empty());
    EXPECT_TRUE(StringUtils::getFloatNumbersFromString(u"").empty());
}

TEST(StringUtilsSplitTest, FloatNumbersRaiseForAPieceThatIsNoNumber) {
    // Unlike the integer reader, this one does not skip bad pieces. A doubled or leading space
    // makes an empty piece, which raises, and "1,5,5" becomes "1.5.5", which is no number.
    for (const String& text : {String(u"1  2"), String(u" 1 2"), String(u"1 x"), String(u"1,5,5")}) {
        EXPECT_THROW(StringUtils::getFloatNumbersFromString(text), common::NumberFormatException) << text;
    }
}

struct ArgsCase {
    String text;
    StringList expected;
};

TEST(StringUtilsSplitTest, ArgsGroupByDoubleQuotes) {
    // An opening quote does not end the current argument but a closing one does, so c"d e"f gives
    // "cd e" and then "f". A pair of quotes with nothing inside still yields an empty argument,
    // and an open quote runs to the end of the text.
    const ArgsCase cases[] = {
        {u"", {}},
        {u"a  b", {u"a", u"b"}},
        {u"cmd  \"a b\" c\"d e\"f", {u"cmd", u"a b", u"cd e", u"f"}},
        {u"\"\"", {u""}},
        {u"a\tb", {u"a\tb"}},          // only the space separates
        {u"x \"open end", {u"x", u"open end"}},
        {u"  ", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::getArgsFromString(c.text), c.expected) << c.text;
    EXPECT_THROW(StringUtils::getArgsFromString(kNullText), common::NullPointerException);
}

struct JoinCase {
    StringList list;
    String expected;
};

TEST(StringUtilsSplitTest, JoinWritesSeparatorOnlyAfterText) {
    // The separator is written only if the output already holds text. Leading empty items
    // therefore leave no trace, while in {"a", "", "b"} both later items add a comma. A null item
    // is written as the word "null".
    const JoinCase cases[] = {
        {{}, u""},
        {{u"a", u"", u"b"}, u"a,,b"},
        {{u"", u"a"}, u"a"},
        {{u"", u"", u"a", u""}, u"a,"},
        {{kNullText, u"a"}, u"null,a"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::joinStrings(c.list, u","), c.expected) << c.expected;
    EXPECT_EQ(StringUtils::concatStringList({u"x", u"y"}), u"xy");
    EXPECT_EQ(StringUtils::concatStringList({}), u"");
    EXPECT_EQ(StringUtils::concatStringList({u"x", kNullText}), u"xnull");
}

TEST(StringUtilsSplitTest, ContainsCaseInsensitive) {
    EXPECT_TRUE(StringUtils::containsCaseInsensitive({u"Xyz"}, u"XYZ"));
    // The comparison must allow for one letter growing into two: sharp s matches SS.
    EXPECT_TRUE(StringUtils::containsCaseInsensitive({u"a", u"Stra\u00DFe"}, u"STRASSE"));
    EXPECT_FALSE(StringUtils::containsCaseInsensitive({}, u"x"));
    EXPECT_FALSE(StringUtils::containsCaseInsensitive({u"a"}, kNullText));
    EXPECT_TRUE(StringUtils::containsCaseInsensitive({u"x", kNullText}, u"X")); // the match ends the search
    EXPECT_THROW(StringUtils::containsCaseInsensitive({kNullText, u"x"}, u"X"), common::NullPointerException);
}

TEST(StringUtilsSplitTest, RemoveDuplicatesChangesTheGivenList) {
    StringList list{u"a", u"b", u"a", u"A", kNullText, u"", kNullText};
    StringUtils::removeDuplicatesFromStringList(list);
    // The order left in the list is not part of the contract, so a sorted copy is compared. Null
    // sorts before empty text, and the two count as different entries.
    StringList sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (StringList{kNullText, u"", u"A", u"a", u"b"}));
}

struct NewLinesCase {
    String text;
    String windows;
    String simple;
};

TEST(StringUtilsSplitTest, NewLineConversions) {
    // Existing CR LF pairs must not gain a second CR, and a CR with no LF after it is left alone
    // in both directions.
    const NewLinesCase cases[] = {
        {u"a\nb", u"a\r\nb", u"a\nb"},
        {u"a\r\nb", u"a\r\nb", u"a\nb"},
        {u"a\r\nb\r", u"a\r\nb\r", u"a\nb\r"},
        {u"\n\n", u"\r\n\r\n", u"\n\n"},
        {u"\r\r\n", u"\r\r\n", u"\r\n"},
        {u"", u"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::convertToWindowsNewLines(c.text), c.windows) << c.text;
        EXPECT_EQ(StringUtils::convertToSimpleNewLines(c.text), c.simple) << c.text;
    }
    EXPECT_EQ(StringUtils::convertToSimpleNewLines(kNullText), u"");
    EXPECT_THROW(StringUtils::convertToWindowsNewLines(kNullText), common::NullPointerException);
}

TEST(StringUtilsSplitTest, RecursiveReplaceAllRunsToAFixedPoint) {
    EXPECT_EQ(StringUtils::recursiveReplaceAll(u"aaaa", u"aa", u"a"), u"a");
    // The first pass removes the inner element, leaving a div that holds just a line break; the
    // second pass can then match that one too.
    EXPECT_EQ(StringUtils::recursiveReplaceAll(u"<div><div> </div>\n</div>x", u"<div>\\s*</div>", u""), u"x");
    EXPECT_EQ(StringUtils::recursiveReplaceAll(u"abc", u"z", u"y"), u"abc");
    EXPECT_EQ(StringUtils::recursiveReplaceAll(u"", u"z", u"y"), u"");
    EXPECT_THROW(StringUtils::recursiveReplaceAll(kNullText, u"a", u"b"), common::NullPointerException);
}

TEST(StringUtilsSplitTest, RecursiveReplaceAllStopsAPatternThatRecreatesItsMatch) {
    // Swapping two characters cycles for ever; doubling grows without end.
    EXPECT_THROW(StringUtils::recursiveReplaceAll(u"ab", u"(.)(.)", u"$2$1"), common::InvalidArgumentException);
    EXPECT_THROW(StringUtils::recursiveReplaceAll(u"a", u"a", u"aa"), common::InvalidArgumentException);
    // The unclosed group is refused as a pattern, so the exception differs from the one for
    // endless replacing.
    EXPECT_THROW(StringUtils::recursiveReplaceAll(u"a", u"(", u""), common::PatternSyntaxException);
}

} // namespace
