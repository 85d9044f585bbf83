#include "common/text/String.h"

#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <string>
#include <unordered_set>
#include <vector>

using common::String;

TEST(StringTest, NullIsDistinctFromEmpty) {
    String null;
    String empty(u"");
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(empty.isNull());
    EXPECT_NE(null, empty);
    EXPECT_EQ(null, String::null());
    EXPECT_EQ(null, static_cast<const char16_t*>(nullptr));
    EXPECT_EQ(empty, u"");
    EXPECT_TRUE(null.isEmpty());
    EXPECT_EQ(null.length(), 0);
    std::unordered_set<String> set{null, empty};
    EXPECT_EQ(set.size(), 2u);
}

TEST(StringTest, AppendingToNullMakesText) {
    String s;
    s += u"ab";
    s += u'c';
    EXPECT_EQ(s, u"abc");
    EXPECT_EQ(String(u"x") + String(u"y") + u"z", u"xyz");
}

TEST(StringTest, Utf8RoundTripKeepsSupplementaryCharacters) {
    const char* utf8 = "a\xC3\xA9\xF0\x9F\x98\x80z"; // a, e-acute, U+1F600, z
    String s = String::fromUtf8(utf8);
    EXPECT_EQ(s.length(), 5); // the emoji is a surrogate pair
    EXPECT_EQ(s.toUtf8(), utf8);
    EXPECT_TRUE(String::fromUtf8(static_cast<const char*>(nullptr)).isNull());
    EXPECT_EQ(String::fromUtf8("\xFF"), u"\uFFFD");
}

// ASCII takes a shortcut: a text that is ASCII but for one byte, wherever that byte stands
// around the widths the shortcut works in, still decodes as UTF-8 (an invalid byte as U+FFFD).
TEST(StringTest, Utf8WithOneNonAsciiByteAnywhereDecodesWhole) {
    const struct {
        const char* bytes;
        const char16_t* unit;
    } odd[] = {{"\xC3\xA9", u"\u00E9"}, {"\xFF", u"\uFFFD"}, {"\xE2\x80", u"\uFFFD"}};
    for (const auto& c : odd) {
        for (std::size_t before : {0u, 1u, 15u, 16u, 31u, 32u, 63u, 64u}) {
            for (std::size_t after : {0u, 1u, 17u, 40u}) {
                const std::string bytes = std::string(before, 'a') + c.bytes + std::string(after, 'b');
                const std::u16string expected = std::u16string(before, u'a') + c.unit + std::u16string(after, u'b');
                EXPECT_EQ(String::fromUtf8(bytes).str(), expected) << before << " " << after;
            }
        }
    }
    EXPECT_EQ(String::fromUtf8(std::string_view("a\0b", 3)).str(), std::u16string(u"a\0b", 3));
    EXPECT_FALSE(String::fromUtf8("").isNull());
    // ASCII of every length around the pieces it is widened in, the last piece overlapping the
    // one before: each byte lands once, in its place.
    for (std::size_t length = 1; length <= 50; ++length) {
        std::string bytes;
        std::u16string expected;
        for (std::size_t i = 0; i < length; ++i) {
            bytes += static_cast<char>(0x21 + (i * 7) % 0x5e);
            expected += static_cast<char16_t>(0x21 + (i * 7) % 0x5e);
        }
        EXPECT_EQ(String::fromUtf8(bytes).str(), expected) << length;
    }
}

TEST(StringTest, SubstringAndIndexes) {
    String s(u"hello world");
    EXPECT_EQ(s.substring(6), u"world");
    EXPECT_EQ(s.substring(0, 5), u"hello");
    EXPECT_EQ(s.indexOf(u'o'), 4);
    EXPECT_EQ(s.indexOf(u'o', 5), 7);
    EXPECT_EQ(s.lastIndexOf(u'o'), 7);
    EXPECT_EQ(s.indexOf(u"wor"), 6);
    EXPECT_EQ(s.indexOf(u"xyz"), -1);
    EXPECT_THROW(s.substring(3, 2), common::IndexOutOfBoundsException);
    EXPECT_THROW(s.charAt(11), common::IndexOutOfBoundsException);
}

TEST(StringTest, CaseUsesFullMappingsWithoutLocale) {
    EXPECT_EQ(String(u"stra\u00DFe").toUpperCase(), u"STRASSE");
    EXPECT_EQ(String(u"TITLE").toLowerCase(), u"title");
    EXPECT_TRUE(String(u"Stra\u00DFe").equalsIgnoreCase(String(u"STRASSE"))); // full case folding
    EXPECT_TRUE(String(u"ABC").equalsIgnoreCase(String(u"abc")));
    EXPECT_FALSE(String().equalsIgnoreCase(String(u"")));
}

// ASCII text changes case by a shortcut: each ASCII character, and texts that hold one character
// more than ASCII, change as ICU's root-locale full mappings change them.
TEST(StringTest, CaseOfAsciiIsTheRootLocalesCase) {
    std::vector<std::u16string> texts;
    for (char16_t unit = 0; unit < 0x80; ++unit) texts.push_back(std::u16string(1, unit) + u"mIxEd-09");
    for (const char16_t* text : {u"\u00DFe", u"a\u0130b", u"Z\u00E9", u"gen", u"", u"\U0001F600x"}) texts.emplace_back(text);
    for (const std::u16string& text : texts) {
        icu::UnicodeString upper(text.data(), static_cast<int32_t>(text.size()));
        icu::UnicodeString lower(upper);
        upper.toUpper(icu::Locale::getRoot());
        lower.toLower(icu::Locale::getRoot());
        EXPECT_EQ(String(text).toUpperCase().str(), std::u16string(upper.getBuffer(), upper.length()));
        EXPECT_EQ(String(text).toLowerCase().str(), std::u16string(lower.getBuffer(), lower.length()));
    }
}

// The comparison takes a shortcut while both texts are ASCII: every pair must still order as
// ICU's full case folding orders it, wherever the first non-ASCII unit stands.
TEST(StringTest, CompareIgnoringCaseOrdersAsFullCaseFolding) {
    const std::vector<std::u16string> texts = {
        u"", u"a", u"A", u"ab", u"AB", u"aB_", u"a_", u"a[", u"a`", u"Z", u"z{", u"@", u"k", u"K",
        u"\u212A", u"x\u212Ay", u"xky", u"s", u"\u017F", u"ss", u"SS", u"\u00DF", u"stra\u00DFe", u"STRASSE",
        u"strasse!", u"\u00E9", u"\u00C9t\u00E9", u"e\u0301", u"abc\u00E9", u"ABC"};
    for (const auto& a : texts) {
        for (const auto& b : texts) {
            UErrorCode status = U_ZERO_ERROR;
            const int folded = u_strCaseCompare(reinterpret_cast<const UChar*>(a.data()), static_cast<int32_t>(a.size()),
                                                reinterpret_cast<const UChar*>(b.data()), static_cast<int32_t>(b.size()),
                                                U_FOLD_CASE_DEFAULT, &status);
            const int expected = folded < 0 ? -1 : (folded > 0 ? 1 : 0);
            EXPECT_EQ(String(a).compareToIgnoreCase(String(b)), expected)
                << String(a).toUtf8() << " / " << String(b).toUtf8();
            EXPECT_EQ(String(a).equalsIgnoreCase(String(b)), expected == 0);
        }
    }
}

TEST(StringTest, TrimRemovesOnlyControlAndSpace) {
    EXPECT_EQ(String(u" \t\r\n\u0001x\u0020").trim(), u"x");
    EXPECT_EQ(String(u"\u00A0x\u3000").trim(), u"\u00A0x\u3000");
    EXPECT_TRUE(String().trim().isNull());
}

TEST(StringTest, ReplaceLiteral) {
    EXPECT_EQ(String(u"a.b.c").replace(u".", u"::"), u"a::b::c");
    EXPECT_EQ(String(u"aaa").replace(u"aa", u"b"), u"ba");
    EXPECT_EQ(String(u"abc").replace(u'b', u'x'), u"axc");
}
