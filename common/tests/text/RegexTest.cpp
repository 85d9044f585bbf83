/*
 * Exercises the regex wrapper from matching and replacement to groups and errors, including the
 * time limit on patterns that come from data.
 */
#include "common/text/Regex.h"

#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

using common::Regex;
using common::String;

TEST(RegexTest, MatchesIsWholeTextFindIsAnywhere) {
    Regex digits = Regex::compile(u"\\d+");
    EXPECT_TRUE(digits.matches(u"123"));
    EXPECT_FALSE(digits.matches(u"a123"));
    EXPECT_TRUE(digits.find(u"a123"));
    EXPECT_TRUE(digits.matches(u"\u0661\u0662")); // \d is Unicode-aware
}

TEST(RegexTest, ReplacementGroupsAndQuoting) {
    Regex r = Regex::compile(u"(\\w+)@(\\w+)");
    EXPECT_EQ(r.replaceAll(u"a@b c@d", u"$2@$1"), u"b@a d@c");
    EXPECT_EQ(r.replaceFirst(u"a@b c@d", u"\\$x"), u"$x c@d");
    // Once quoted, the dollar and backslash are inserted as they stand at each x instead of being
    // read as a group reference and an escape.
    EXPECT_EQ(Regex::compile(u"x").replaceAll(u"axbx", Regex::quoteReplacement(u"$1\\")), u"a$1\\b$1\\");
    EXPECT_TRUE(Regex::compile(Regex::quote(u"a.b\\E")).matches(u"a.b\\E"));
}

TEST(RegexTest, GroupsAndNamedGroups) {
    auto m = Regex::compile(u"(?<book>[A-Z]+) (\\d+)(x)?").matcher(u"GEN 12");
    ASSERT_TRUE(m.find());
    EXPECT_EQ(m.group(u"book"), u"GEN");
    EXPECT_EQ(m.group(2), u"12");
    // A group that took no part in the match is null, not empty.
    EXPECT_TRUE(m.group(3).isNull());
    EXPECT_EQ(m.start(2), 4);
    EXPECT_EQ(m.end(), 6);
}

TEST(RegexTest, BadPatternIsAClearError) {
    EXPECT_THROW(Regex::compile(u"(unclosed"), common::PatternSyntaxException);
    EXPECT_THROW(Regex::fromData(u"[z-a]"), common::PatternSyntaxException);
}

TEST(RegexTest, DataPatternsStopAtTheirTimeLimit) {
    // Forty a's with no b can be split between the nested repeats in exponentially many ways, so
    // backtracking runs into the limit.
    Regex evil = Regex::fromData(u"(a+)+b");
    String text(std::u16string(40, u'a'));
    EXPECT_THROW(evil.find(text), common::RegexTimeoutException);
}
