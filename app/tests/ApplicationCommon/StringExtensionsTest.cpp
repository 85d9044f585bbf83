/*
 * Pins down which unit of text each StringExtensions function works in, mostly with tables of
 * inputs and results. Prefix, suffix and position functions work on whole user-perceived
 * characters, and matching treats composed and decomposed forms as equal. Counting also ignores
 * accents, URL escaping works on UTF-8 bytes, and trimming on code points. The constants below
 * supply the forms on which these units differ. Null and empty strings are kept apart, since a
 * null result marks a failed decoding.
 */
#include "ApplicationCommon/Extensions/StringExtensions.h"

#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

using app::StringExtensions;
using common::String;

namespace {

// Decomposed and composed forms, and clusters of several code points.
const String kComposedE{u"\u00E9"};
const String kDecomposedE{u"e\u0301"};
// Three emoji and two joiners: five code points and eight UTF-16 units, but one character to the
// reader.
const String kFamily{u"\U0001F468\u200D\U0001F469\u200D\U0001F467"}; // one emoji cluster
const String kFlag{u"\U0001F1EB\U0001F1F7"};                          // regional indicators: one

// An empty prefix or suffix counts as not found, unlike in most string libraries. A match must
// also end on a character boundary, so the man who starts the family emoji is not a prefix of it.
TEST(StringExtensionsTest, BeginsAndEndsWithCompareCanonicallyAndWholeCharacters) {
    struct Case {
        String text;
        String s;
        bool begins;
        bool ends;
    };
    const Case cases[] = {
        {u"xyz", u"xy", true, false},
        {u"xyz", u"yz", false, true},
        {u"xyz", u"", false, false},
        {u"xyzxy", u"xy", true, true},
        {u"", u"x", false, false},
        {kDecomposedE + u"tude", kComposedE, true, false},
        {u"caf" + kComposedE, kDecomposedE, false, true},
        {kComposedE + u"t" + kComposedE, u"e", false, false}, // "e" is not a whole character of "é"
        {u"Xyz", u"x", false, false},                          // case counts
        {kFamily + u"!", String(u"\U0001F468"), false, false}, // not inside a cluster
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtensions::beginsWith(c.text, c.s), c.begins) << c.text << " / " << c.s;
        EXPECT_EQ(StringExtensions::endsWith(c.text, c.s), c.ends) << c.text << " / " << c.s;
    }
    // A null text behaves like an empty one here.
    EXPECT_FALSE(StringExtensions::beginsWith(String(), u"x"));
}

// After a match the search goes on behind it: in "aaaa" the text "aa" is found at 0 and 2, and in
// "aaa" only at 0, since one letter is left. Both sides lose their accents first, so "café" also
// finds "cafe", but not "CAFE".
TEST(StringExtensionsTest, CountInstancesIgnoresAccentsNotCaseAndNeverOverlaps) {
    struct Case {
        String text;
        String s;
        int count;
    };
    const Case cases[] = {
        {u"cafe caf\u00E9 CAFE", u"cafe", 2},
        {u"cafe caf" + kDecomposedE + u" CAFE", u"caf\u00E9", 2},
        {u"aaa", u"aa", 1},
        {u"aaaa", u"aa", 2},
        {u"<b><u>a</u></b> <b><u>b</u></b>", u"<b><u>", 2},
        {u"abc", u"", 0},        // an empty text is never found (and cannot loop)
        {u"", u"a", 0},
        {u"abc", u"\u0301", 0},  // a lone mark folds to nothing
        {kFamily + kFamily, kFamily, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExtensions::countInstances(c.text, c.s), c.count) << c.text << " / " << c.s;
}

TEST(StringExtensionsTest, StartToCharAndNotBlank) {
    EXPECT_EQ(StringExtensions::startToChar(u"key=value", u"="), String(u"key"));
    // A separator that does not occur gives an empty result, not the whole text; an empty
    // separator does the same.
    EXPECT_EQ(StringExtensions::startToChar(u"key=value", u"#"), String(u""));
    EXPECT_EQ(StringExtensions::startToChar(u"key=value", u""), String(u""));
    EXPECT_EQ(StringExtensions::startToChar(kDecomposedE + u"x=1", u"="), kDecomposedE + u"x");

    // Only emptiness counts: a single space is not blank in this sense.
    EXPECT_TRUE(StringExtensions::isNotBlank(u" "));
    EXPECT_FALSE(StringExtensions::isNotBlank(u""));
    EXPECT_FALSE(StringExtensions::isNotBlank(String()));
}

TEST(StringExtensionsTest, PositionsCountUserPerceivedCharacters) {
    String text = kDecomposedE + kFamily + u"a" + kFlag + u"\u0915\u094D\u0937"; // Devanagari kṣa
    // The five characters are the accented e, the family, the a, the flag and the Devanagari
    // cluster, at positions 0 to 4.
    EXPECT_EQ(StringExtensions::characterCount(text), 5);
    EXPECT_EQ(StringExtensions::characterAt(text, 0), kDecomposedE);
    EXPECT_EQ(StringExtensions::characterAt(text, 1), kFamily);
    EXPECT_EQ(StringExtensions::characterAt(text, 3), kFlag);
    // The end position is exclusive, so 1 to 3 takes the characters at 1 and 2.
    EXPECT_EQ(StringExtensions::substring(text, 1, 3), kFamily + u"a");
    // A substring may start and end at the count itself, which gives an empty text, while
    // characterAt(5) throws because no character is there.
    EXPECT_EQ(StringExtensions::substring(text, 5, 5), String(u""));
    EXPECT_EQ(StringExtensions::characterCount(u""), 0);

    EXPECT_THROW(StringExtensions::characterAt(text, 5), common::IndexOutOfBoundsException);
    EXPECT_THROW(StringExtensions::characterAt(text, -1), common::IndexOutOfBoundsException);
    // A start behind the end is refused in the same way as a position outside the text.
    EXPECT_THROW(StringExtensions::substring(text, 3, 2), common::IndexOutOfBoundsException);
    EXPECT_THROW(StringExtensions::substring(text, 0, 6), common::IndexOutOfBoundsException);
}

// Characters that have a role in a query, such as ? & = and /, pass unchanged, so a whole query
// can be encoded at once. Others are escaped byte by byte from their UTF-8 form: é is the bytes C3
// A9 and becomes %C3%A9.
TEST(StringExtensionsTest, EncodeUrlKeepsTheQueryCharacters) {
    struct Case {
        String text;
        String encoded;
    };
    const Case cases[] = {
        {u"a-b_c.d~e", u"a-b_c.d~e"},
        {u"?x=1&y=2", u"?x=1&y=2"},
        {u"!$&'()*+,;=:@/?", u"!$&'()*+,;=:@/?"},
        {u"a b", u"a%20b"},
        {u"#", u"%23"},
        {u"\u00E9", u"%C3%A9"},
        {u"100%", u"100%25"},
        {u"[\"<>]", u"%5B%22%3C%3E%5D"},
        {u"\U0001F600", u"%F0%9F%98%80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtensions::encodeUrl(c.text), c.encoded) << c.text;
        // Each row is also read backwards, so "%" has to be escaped as %25 or "100%" would not
        // survive the round trip.
        EXPECT_EQ(StringExtensions::decodeUrl(c.encoded), c.text) << c.encoded;
    }
}

TEST(StringExtensionsTest, DecodeUrlGivesNoneForBrokenEscapes) {
    // A plus sign stays a plus; it is not read as a space, as form decoding would do.
    EXPECT_EQ(StringExtensions::decodeUrl(u"a+b"), String(u"a+b"));
    EXPECT_EQ(StringExtensions::decodeUrl(u"%c3%a9"), String(u"\u00E9"));
    EXPECT_EQ(StringExtensions::decodeUrl(u""), String(u""));
    // The first five are incomplete or not hexadecimal. The rest are well-formed escapes whose
    // bytes are not UTF-8: a cut-off sequence, a byte that never occurs, a wrong second byte and
    // an encoded surrogate.
    for (const char16_t* broken : {u"%", u"50%", u"%4", u"%G0", u"%4G", u"%C3", u"%FF", u"%C3%28", u"%ED%A0%80"}) {
        EXPECT_TRUE(StringExtensions::decodeUrl(broken).isNull()) << String(broken);
    }
}

// Text that does not match, or is shorter than the prefix, comes back unchanged. Matching follows
// the same rules as beginsWith, so a composed é removes a decomposed one, while a plain e does not
// remove part of an é.
TEST(StringExtensionsTest, DeletingPrefixAndSuffixMatchWholeCharacters) {
    EXPECT_EQ(StringExtensions::deletingPrefix(u"prefix", u"pre"), String(u"fix"));
    EXPECT_EQ(StringExtensions::deletingPrefix(u"prefix", u"fix"), String(u"prefix"));
    EXPECT_EQ(StringExtensions::deletingPrefix(u"prefix", u""), String(u"prefix"));
    EXPECT_EQ(StringExtensions::deletingPrefix(kDecomposedE + u"tude", kComposedE), String(u"tude"));
    EXPECT_EQ(StringExtensions::deletingPrefix(kComposedE + u"tude", u"e"), kComposedE + u"tude");
    EXPECT_EQ(StringExtensions::deletingPrefix(u"ab", u"abc"), String(u"ab"));

    EXPECT_EQ(StringExtensions::deletingSuffix(u"file.txt", u".txt"), String(u"file"));
    EXPECT_EQ(StringExtensions::deletingSuffix(u"file.txt", u".doc"), String(u"file.txt"));
    EXPECT_EQ(StringExtensions::deletingSuffix(u"caf" + kComposedE, kDecomposedE), String(u"caf"));
    EXPECT_EQ(StringExtensions::deletingSuffix(u"a" + kFamily, kFamily), String(u"a"));
}

TEST(StringExtensionsTest, TrimmingWorksOnCodePointsOfTheSet) {
    auto ws = StringExtensions::whitespaceAndNewlines();
    EXPECT_EQ(StringExtensions::trim(u"  a b  ", ws), String(u"a b"));
    EXPECT_EQ(StringExtensions::trim(u"   ", ws), String(u""));
    EXPECT_EQ(StringExtensions::trim(u"", ws), String(u""));
    // The set reaches beyond ASCII: the no-break space and the ideographic space are trimmed too.
    EXPECT_EQ(StringExtensions::trim(u"\u00A0\n x\t\u3000", ws), String(u"x"));
    EXPECT_EQ(StringExtensions::trimmingLeadingCharacters(u"--a-", u"-"), String(u"a-"));
    EXPECT_EQ(StringExtensions::trimmingTrailingCharacters(u"--a-", u"-"), String(u"--a"));
    EXPECT_EQ(StringExtensions::trimmingTrailingCharacters(u"----", u"-"), String(u""));
    // A set with a character outside the Basic Plane.
    String grin(u"\U0001F600");
    // The emoji takes two UTF-16 units, so both the set and the text have to be read by code point
    // to match it as one.
    EXPECT_EQ(StringExtensions::trim(grin + u"x" + grin, grin.view()), String(u"x"));
}

} // namespace
