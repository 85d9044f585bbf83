/*
 * Checks the StringUtils functions that escape, unescape or filter text for XML, JSON, SQL and
 * HTML-like markup, along with character codes and hexadecimal output. Most tests feed a table of
 * input and expected pairs through one function, and a few run a function on its own output to
 * show whether repeating it changes the text. Null handling differs by function, giving an empty
 * text, null or an exception, so it is checked separately where a table row cannot express it. The
 * tests for permitted tags share a fixture that fixes the lists of tag names.
 */
#include "common/text/StringUtils.h"

#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

using common::NullPointerException;
using common::NumberFormatException;
using common::String;
using common::StringList;
using common::StringUtils;

namespace {

// A row whose two members are equal asserts that the function leaves that text alone.
struct ConversionCase {
    String input;
    String expected;
};

} // namespace

// An ampersand is left alone only if "amp;" follows it. In "&&amp;&am" the first and the last are
// encoded and the middle one is kept. After one run each ampersand starts an "&amp;", so the
// second run in the loop must change nothing.
TEST(StringUtilsEscapesTest, EncodeAmpForXmlEncodesEachAmpersandOnce) {
    const ConversionCase cases[] = {
        {u"a &amp; b & c", u"a &amp; b &amp; c"},
        {u"&lt;", u"&amp;lt;"},
        {u"&amp;amp;", u"&amp;amp;"},
        {u"&&amp;&am", u"&amp;&amp;&amp;am"},
        {u"", u""},
        {String(), u""},
    };
    for (const auto& c : cases) {
        const String once = StringUtils::encodeAmpForXml(c.input);
        EXPECT_EQ(once, c.expected) << c.input;
        EXPECT_EQ(StringUtils::encodeAmpForXml(once), once) << c.input;
    }
}

// The ampersands that the function itself writes, as in "&lt;" and "&quot;", must not be encoded
// again within the same run.
TEST(StringUtilsEscapesTest, EncodeForXml) {
    EXPECT_EQ(StringUtils::encodeForXml(u"<a href=\"x\">Tom's & Jerry's</a>"),
              u"&lt;a href=&quot;x&quot;&gt;Tom&apos;s &amp; Jerry&apos;s&lt;/a&gt;");
    EXPECT_EQ(StringUtils::encodeForXml(String()), u"");
    // Only the ampersands of "&amp;" are protected: a second run encodes the other entities again.
    const String once = StringUtils::encodeForXml(u"a < b &amp; c");
    EXPECT_EQ(once, u"a &lt; b &amp; c");
    EXPECT_EQ(StringUtils::encodeForXml(once), u"a &amp;lt; b &amp; c");
}

TEST(StringUtilsEscapesTest, RemoveNonXmlCharactersKeepsWhatXmlAllows) {
    // Of the control characters below U+0020 in these rows, tab, line feed and carriage return
    // stay, while 0, 1 and 0x1F go; U+007F is kept. Surrogates survive as a pair, as in U+1F600,
    // but are dropped when they stand alone. The rows with zeros or lone surrogates are built from
    // lists of code units, since a plain literal cannot carry them.
    const ConversionCase cases[] = {
        {u"plain \u00E9\U0001F600\t\n\r", u"plain \u00E9\U0001F600\t\n\r"},
        {String(std::u16string{u'a', 0, u'b', 1, u'c', 0x1F, u'd', 0x7F}), u"abcd\u007F"},
        {u"e\uFFFEf\uFFFFg\uFFFD", u"efg\uFFFD"},
        {String(std::u16string{u'h', 0xD800, u'i', 0xDC00, u'j', 0xD83D}), u"hij"},
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::removeNonXmlCharacters(c.input), c.expected) << c.input;
    EXPECT_TRUE(StringUtils::removeNonXmlCharacters(String()).isNull());
    // isXmlCharacter takes a code point, not a code unit, so the upper limit U+10FFFF can be tried
    // directly.
    EXPECT_FALSE(StringUtils::isXmlCharacter(0x110000));
    EXPECT_TRUE(StringUtils::isXmlCharacter(0x10FFFF));
}

TEST(StringUtilsEscapesTest, EncodeForJson) {
    const ConversionCase cases[] = {
        {u"\u00E9", u"\\u00e9"},
        {u"\u0001", u"\u0001"},  // other control characters pass unchanged
        {u"\b\t\n\f\r", u"\\b\\t\\n\\f\\r"},
        {u"say \"hi\" a/b c\\d", u"say \\\"hi\\\" a\\/b c\\\\d"},
        {u"\u0080\uFFFF", u"\\u0080\\uffff"},
        {u"\U0001F600", u"\\ud83d\\ude00"},  // one escape per surrogate
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::encodeForJson(c.input), c.expected) << c.input;
    EXPECT_TRUE(StringUtils::encodeForJson(String()).isNull());
}

// quoteString adds a pair of quotes unless the text both starts and ends with one. A lone quote
// meets both conditions and is returned as it is, while "\"half" meets just the first and gets a
// full pair, giving two quotes in front.
TEST(StringUtilsEscapesTest, EncodeForSqlAndQuoteString) {
    EXPECT_EQ(StringUtils::encodeForSql(u"it's"), u"it''s");
    EXPECT_EQ(StringUtils::encodeForSql(u"''"), u"''''");
    EXPECT_EQ(StringUtils::quoteString(u"\"already\""), u"\"already\"");
    EXPECT_EQ(StringUtils::quoteString(u"\""), u"\"");
    EXPECT_EQ(StringUtils::quoteString(u"plain"), u"\"plain\"");
    EXPECT_EQ(StringUtils::quoteString(u""), u"\"\"");
    EXPECT_EQ(StringUtils::quoteString(u"\"half"), u"\"\"half\"");
}

// A single level is decoded: "&amp;lt;" holds no "&lt;", because its ampersand is followed by
// "amp;", so it stays as it is. Other entities are not touched.
TEST(StringUtilsEscapesTest, ConvertLtGtToAngleBrackets) {
    EXPECT_EQ(StringUtils::convertLtGtToAngleBrackets(u"&lt;b&gt;x&lt;/b&gt; &amp;"), u"<b>x</b> &amp;");
    EXPECT_EQ(StringUtils::convertLtGtToAngleBrackets(u"&amp;lt;"), u"&amp;lt;");
    EXPECT_TRUE(StringUtils::convertLtGtToAngleBrackets(String()).isNull());
    EXPECT_EQ(StringUtils::convertLtGtToAngleBrackets(u"  "), u"  ");
}

TEST(StringUtilsEscapesTest, NullNotAllowedRaisesNullPointerException) {
    // The lambdas give functions with different parameters and results one common signature, so
    // that a single loop can call them all with null.
    const std::function<void(const String&)> calls[] = {
        [](const String& s) { StringUtils::encodeForSql(s); },
        [](const String& s) { StringUtils::quoteString(s); },
        [](const String& s) { StringUtils::convertAngleBracketsForXml(s, {u"b"}); },
        [](const String& s) { StringUtils::unescapeBackslashString(s); },
        [](const String& s) { StringUtils::convertCharCodesToString(s); },
    };
    for (const auto& call : calls) EXPECT_THROW(call(String()), NullPointerException);
}

// Fixes the permitted names for the tests below: b and i as paired tags, br as a self-closing one.
// The expected texts depend on these lists, so adding a name here can turn an escaped tag in the
// tables into a kept one.
class ConvertAngleBracketsForXmlTest : public ::testing::Test {
protected:
    static String convert(const String& text) {
        return StringUtils::convertAngleBracketsForXml(text, StringList{u"b", u"i"}, StringList{u"br"});
    }
};

TEST_F(ConvertAngleBracketsForXmlTest, KeepsWellNestedPermittedTagsAndEscapesTheRest) {
    // Names match regardless of case and are written in lower case, so <B> comes out as <b>. A tag
    // is kept only along with its partner, and the kept pairs must nest; any other angle bracket
    // becomes an entity. A pair may enclose a line break.
    const ConversionCase cases[] = {
        {u"a < b <B>bold</B> <br/> <x>", u"a &lt; b <b>bold</b> <br/> &lt;x&gt;"},
        {u"<b><i>x</b></i>", u"&lt;b&gt;<i>x&lt;/b&gt;</i>"},  // b closed out of order: never closed
        {u"<b>x", u"&lt;b&gt;x"},
        {u"x</b>", u"x&lt;/b&gt;"},
        {u"<br>", u"&lt;br&gt;"},          // br is permitted only self-closing
        {u"<b/>", u"&lt;b/&gt;"},          // b is permitted only paired
        {u"<i>a <b>b</b> c</i> >", u"<i>a <b>b</b> c</i> &gt;"},
        {u"<b>line\nbreak</b>", u"<b>line\nbreak</b>"},
        {u"", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(convert(c.input), c.expected) << c.input;
}

// More than ten pairs are used so that bookkeeping by pair number would show up if it confused
// pair 1 with pair 10 or 11. Since the whole input is permitted and well nested, it must come back
// unchanged.
TEST_F(ConvertAngleBracketsForXmlTest, TwelvePairsInARowAllSurvive) {
    String input(u"");
    for (int i = 0; i < 12; ++i) input += u"<b>x</b>";
    EXPECT_EQ(convert(input), input);
}

// The text cannot make markup of its own: marker-like sequences stay text, and permitted tags
// lose their attributes, so no event handler or other attribute reaches a page.
TEST_F(ConvertAngleBracketsForXmlTest, InputCannotMintTagsOrAttributes) {
    // In the row with title='<i>' the opening tag runs up to the ">" after "<i". That part is
    // replaced by a bare <b>, and the remaining '> becomes text with its bracket escaped. Tags
    // that are not permitted are lowercased too, as the SCRIPT row shows.
    const ConversionCase cases[] = {
        {u"#L#script#R#alert(1)#L#/script#R#", u"#L#script#R#alert(1)#L#/script#R#"},
        {u"#L0#b#R#x#L1#/b#R#", u"#L0#b#R#x#L1#/b#R#"},
        {u"<b onclick=\"alert(1)\">x</b>", u"<b>x</b>"},
        {u"<br style='x' />", u"<br/>"},
        {u"<b title='<i>'>x</b>", u"<b>'&gt;x</b>"},  // the tag ends at the first '>'
        {u"<b>x</b onmouseover=y>", u"<b>x</b>"},
        {u"<SCRIPT>alert(1)</SCRIPT>", u"&lt;script&gt;alert(1)&lt;/script&gt;"},
    };
    for (const auto& c : cases) EXPECT_EQ(convert(c.input), c.expected) << c.input;
}

// Without the third argument no self-closing name is permitted, so <br/> is escaped although the
// fixture's list would let it through.
TEST_F(ConvertAngleBracketsForXmlTest, NoSelfClosingNamesPermitsNoSelfClosingTag) {
    EXPECT_EQ(StringUtils::convertAngleBracketsForXml(u"<b>x</b><br/>", {u"b"}), u"<b>x</b>&lt;br/&gt;");
}

TEST(StringUtilsEscapesTest, StripTagsRemovesTagsWithinOneLine) {
    // A tag reaches from a "<" to the next ">" on the same line. In "a<<b>c" the match starts at
    // the first "<", so both brackets vanish; "1 < 2" has no ">" and stays whole.
    const ConversionCase cases[] = {
        {u"<p>Hello <b>world</b></p>", u"Hello world"},
        {u"a <b\nc> d", u"a <b\nc> d"},   // a tag broken over two lines stays
        {u"1 < 2", u"1 < 2"},
        {u"a<<b>c", u"ac"},
        {u"", u""},
        {String(), u""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::stripTags(c.input), c.expected) << c.input;
}

TEST(StringUtilsEscapesTest, UnescapeBackslashString) {
    // Octal codes take as many octal digits as follow, up to three: "\1234" reads 123, which is 64
    // + 16 + 3 = 83 or "S", and leaves the "4", while "\09" stops before the 9. The text is read
    // once from left to right, so a doubled backslash is used up as one character and the "n"
    // after it stays a letter.
    const ConversionCase cases[] = {
        {u"a\\nb", u"a\nb"},
        {u"\\b\\f\\r\\t", u"\b\f\r\t"},
        {u"\\\"q\\'", u"\"q'"},
        {u"\\101", u"A"},
        {u"\\09", String(std::u16string(u"\0" "9", 2))},
        {u"\\777", u"\u01FF"},
        {u"\\1234", u"S4"},           // at most three octal digits
        {u"\\u0041", u"A"},
        {u"\\u00e9t\\u00C9", u"\u00E9t\u00C9"},
        {u"\\u41", u"u41"},          // too short for a code
        {u"end\\", u"end\\"},
        {u"\\\\", u"\\"},
        {u"\\\\n", u"\\n"},
        {u"a\\/b", u"a/b"},          // JSON's escaped solidus
        {u"\\x", u"x"},              // any other quoted character is kept
        {u"no escapes", u"no escapes"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::unescapeBackslashString(c.input), c.expected) << c.input;
}

TEST(StringUtilsEscapesTest, UnescapeBackslashStringRejectsNonHexCodes) {
    EXPECT_THROW(StringUtils::unescapeBackslashString(u"\\uZZZZ"), NumberFormatException);
    EXPECT_THROW(StringUtils::unescapeBackslashString(u"\\u-041"), NumberFormatException);
    EXPECT_THROW(StringUtils::unescapeBackslashString(u"\\u004G"), NumberFormatException);
}

TEST(StringUtilsEscapesTest, ConvertCharCodesToString) {
    const ConversionCase cases[] = {
        {u"\\u0041", u"A"},
        {u"\\\\u0041", u"\\\\u0041"},       // a doubled backslash keeps the code as text
        {u"U+0041", u"A"},
        {u"u+0041", u"u+0041"},
        {u"\\u41!", u"A!"},                 // short codes still decode
        {u"x\\u00e9abc", u"x\u00E9abc"},    // four digits at most: letters after the code stay
        {u"\\u00411", u"A1"},
        {u"\\uD83D\\uDE00", u"\U0001F600"},
        {u"U+1F600", u"\U0001F600"},        // supplementary characters by U+ notation
        {u"U+00E9abc", u"\u00E9abc"},       // zero-padded codes have four digits
        {u"U+10FFFF", u"\U0010FFFF"},
        {u"U+1F600A", u"\U0001F600A"},      // six digits would pass U+10FFFF
        {u"U+05D0U+05B8", u"\u05D0\u05B8"},
        {u"\\u0055+0041", u"A"},            // the U+ pass runs on the decoded text
        {u"\\uFFFFFFFFFFFF", u"\uFFFFFFFFFFFF"},  // long runs raise no error
        {u"U+FFFFFFFFFF", u"\U000FFFFF" u"FFFFF"},
        {u"\\u", u"\\u"},
        {u"U+", u"U+"},
        {u"U+G", u"U+G"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtils::convertCharCodesToString(c.input), c.expected) << c.input;
}

// Each byte takes exactly two uppercase digits, so 15 must appear as "0F"; without the leading
// zero the byte borders would be lost.
TEST(StringUtilsEscapesTest, BytesToHex) {
    EXPECT_EQ(StringUtils::bytesToHex({0, 15, 255}), u"000FFF");
    EXPECT_EQ(StringUtils::bytesToHex({0xAB, 0x12}), u"AB12");
    EXPECT_EQ(StringUtils::bytesToHex({}), u"");
}
