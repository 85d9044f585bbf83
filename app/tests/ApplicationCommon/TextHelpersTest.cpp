#include "ApplicationCommon/TextHelpers.h"

#include <gtest/gtest.h>

#include <set>

using common::String;

namespace {

TEST(TextHelpersTest, RandomStringHasTheLengthAndAlphabet) {
    EXPECT_EQ(app::randomString(0), String(u""));
    EXPECT_EQ(app::randomString(-3), String(u""));
    std::set<char16_t> seen;
    for (int round = 0; round < 50; ++round) {
        String text = app::randomString(8);
        ASSERT_EQ(text.length(), 8);
        for (char16_t c : text) {
            bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
            ASSERT_TRUE(allowed) << static_cast<int>(c);
            seen.insert(c);
        }
    }
    // 400 draws from 62 characters leave hardly any unseen; a stuck generator shows here.
    EXPECT_GT(seen.size(), 40u);
    EXPECT_NE(app::randomString(16), app::randomString(16));
}

TEST(TextHelpersTest, RomanScriptLettersCountOnlyUnaccented) {
    struct Case {
        const char16_t* text;
        bool expected;
    };
    const Case cases[] = {
        {u"", false},
        {u"\u00E9\u00FC", false},          // é ü composed
        {u"e\u0301", false},               // é decomposed: composed form is above z
        {u"\u03A9x", true},                // Ω then x
        {u"\u65E5\u672C 123", false},
        {u"Z", true},
        {u"\U0001F468\u200D\U0001F469 a", true},
        {u"[`{@", false},                  // neighbours of the letter ranges
    };
    for (const auto& c : cases) EXPECT_EQ(app::containsRomanScriptLetter(String(c.text)), c.expected) << String(c.text);
    EXPECT_FALSE(app::containsRomanScriptLetter(String()));
}

} // namespace
