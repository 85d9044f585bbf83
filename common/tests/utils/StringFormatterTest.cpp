#include "common/utils/StringFormatter.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

using common::String;
using common::StringFormatter;
using Args = std::vector<StringFormatter::Argument>;

TEST(StringFormatterTest, FillsTheKnownPlaceholders) {
    struct Case {
        const char16_t* pattern;
        Args arguments;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"Version %s", {u"1.2"}, u"Version 1.2"},
        {u"%s of %s", {u"3", u"7"}, u"3 of 7"},
        {u"%s items", {42}, u"42 items"},
        {u"Chapter %d", {12}, u"Chapter 12"},
        {u"%d", {-5}, u"-5"},
        {u"%,d words", {1234567}, u"1,234,567 words"},
        {u"%,d", {999}, u"999"},
        {u"%,d", {-1000}, u"-1,000"},
        {u"%,d", {LLONG_MIN}, u"-9,223,372,036,854,775,808"},
        {u"100%%", {}, u"100%"},
        {u"%s%%", {u"50"}, u"50%"},
        {u"no placeholders", {u"extra"}, u"no placeholders"},
        {u"%s", {String()}, u""},
        {u"", {}, u""},
    };
    for (const auto& c : cases) {
        std::optional<String> result = StringFormatter::format(c.pattern, c.arguments);
        ASSERT_TRUE(result.has_value()) << String(c.pattern);
        EXPECT_EQ(*result, c.expected) << String(c.pattern);
    }
}

TEST(StringFormatterTest, AnythingElseIsMalformed) {
    struct Case {
        const char16_t* pattern;
        Args arguments;
    };
    const Case cases[] = {
        {u"%n", {}},                  // a line separator elsewhere, never written here
        {u"%x", {1}},
        {u"%5d", {1}},                // widths and flags are not understood
        {u"%1$s", {u"a"}},            // nor positions
        {u"%S", {u"a"}},
        {u"50%", {}},                 // a trailing percent sign
        {u"%,s", {u"a"}},
        {u"%s and %s", {u"one"}},     // too few arguments
        {u"%d", {u"text"}},           // a text where a number is asked
        {u"%book, %chapter", {u"Mark", 1}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(StringFormatter::format(c.pattern, c.arguments).has_value()) << String(c.pattern);
    }
}
