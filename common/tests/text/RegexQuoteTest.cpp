#include "common/text/Regex.h"

#include <gtest/gtest.h>

#include <vector>

using common::Regex;
using common::String;

namespace {

// Texts that would change a pattern's meaning or break it when inserted unescaped.
const std::vector<String> kHostileTexts = {
    u"a.b", u"(x", u"x)", u"]", u"[", u"^", u"-", u"\\", u"\\E", u"\\Q", u"a\\Eb", u"&&", u"--",
    u"$", u"{2}", u"|", u"*+?", u"[:alpha:]", u"\\p{L}", u"a b", u"\t", u"\u00A0", u"\u200F", u"—",
    u"é", u"\U0001D11E", u"#", u"'",
};

} // namespace

TEST(RegexQuoteTest, QuotedTextMatchesOnlyItselfWithoutAddingGroups) {
    for (const String& text : kHostileTexts) {
        SCOPED_TRACE(text.toUtf8());
        Regex quoted = Regex::compile(u"(" + Regex::quote(text) + u")(z)");
        auto m = quoted.matcher(text + u"z");
        ASSERT_TRUE(m.matches());
        EXPECT_EQ(m.groupCount(), 2);
        EXPECT_EQ(m.group(1), text);
        EXPECT_FALSE(quoted.matches(u"xz"));
        // The comments mode drops white space of a pattern, but not inside a quotation.
        EXPECT_TRUE(Regex::compile(Regex::quote(text), Regex::Comments).matches(text));
    }
    EXPECT_TRUE(Regex::compile(Regex::quote(String())).matches(u""));
}

TEST(RegexQuoteTest, QuotedClassHoldsExactlyTheTextsCharacters) {
    for (const String& text : kHostileTexts) {
        SCOPED_TRACE(text.toUtf8());
        String body = Regex::quoteForClass(text);
        Regex positive = Regex::compile(u"[" + body + u"]+");
        Regex negative = Regex::compile(u"[^" + body + u"]");
        Regex commented = Regex::compile(u"[" + body + u"]+", Regex::Comments);
        EXPECT_TRUE(positive.matches(text));
        EXPECT_TRUE(commented.matches(text));
        for (const char16_t* other : {u"x", u"0", u" ", u"]", u"\\", u"-", u"a"}) {
            if (text.indexOf(String(other)) >= 0) continue;
            EXPECT_FALSE(positive.matches(other)) << String(other).toUtf8();
            EXPECT_TRUE(negative.matches(other)) << String(other).toUtf8();
        }
    }
}

TEST(RegexQuoteTest, QuotedClassCombinesWithOtherClassContent) {
    // The reference detector builds "[\w" + quoted characters + "]": a "-" or "^" of a book
    // name must neither make a range nor negate the class.
    Regex r = Regex::compile(u"[\\w" + Regex::quoteForClass(u"^-.") + u"]+");
    EXPECT_TRUE(r.matches(u"a-b^c.d"));
    EXPECT_FALSE(r.matches(u"a/b"));
    EXPECT_EQ(Regex::quoteForClass(String()), u"");
    EXPECT_EQ(Regex::quoteForClass(u"ab12"), u"ab12");
}
