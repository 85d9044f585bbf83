// The bounds of a literal's pattern: at every place where the literal stands, their answer is
// the pattern's own, for the whole-word pattern and the bare one, with the characters that
// bound a word or not on either side.
#include "SearchEngineSupport.h"

#include "common/text/Regex.h"
#include "rizezivor/search/LiteralMatchBounds.h"

#include <gtest/gtest.h>

#include <string>

using common::String;
using rizezivor::LiteralMatchBounds;
using Answer = LiteralMatchBounds::Answer;

namespace {

/// "Match" where the pattern matches exactly the literal at the place, else "no".
std::string patternAnswer(const common::Regex& pattern, const String& text, int at, int length, int hitGroup) {
    common::Matcher matcher = pattern.matcher(text);
    if (!matcher.lookingAt(at)) return "no";
    return matcher.start(hitGroup) == at && matcher.end(hitGroup) == at + length ? "match" : "other";
}

std::string boundsAnswer(LiteralMatchBounds& bounds, const String& text, std::size_t at) {
    switch (bounds.at(text.view(), at)) {
    case Answer::Match: return "match";
    case Answer::NoMatch: return "no";
    default: return "ask";
    }
}

} // namespace

TEST(LiteralMatchBoundsTest, EveryPlaceGetsThePatternsAnswer) {
    const String texts[] = {
        u"the", u"the the", u"bathe theme", u"\u00ABthe\u00BB \u201Cthe\u201D \u2018the\u2019 the\u2019s",
        u"the-end (the) the\u00A0the the\u200Bthe the\uFEFFthe", u"1the the2 _the the_ \u00E9the the\u0301",
        u"\tthe\nthe\r", u"THE The tHe"};
    for (const bool wholeWords : {true, false}) {
        const String body = common::Regex::quote(String(u"the"));
        const common::Regex pattern = common::Regex::compile(
            wholeWords ? rizezivor::searchtest::wholeWordPattern(body) : u"(" + body + u")", common::Regex::CaseInsensitive);
        const int hitGroup = wholeWords ? 2 : 1;
        auto bounds = LiteralMatchBounds::forPattern(pattern, String(u"the"), hitGroup);
        ASSERT_TRUE(bounds);
        for (const String& text : texts) {
            const std::u16string folded = [&] {
                std::u16string lower(text.view());
                for (char16_t& unit : lower) unit = unit >= u'A' && unit <= u'Z' ? unit + 32 : unit;
                return lower;
            }();
            for (std::size_t at = folded.find(u"the"); at != std::u16string::npos; at = folded.find(u"the", at + 1)) {
                SCOPED_TRACE(text.toUtf8() + " at " + std::to_string(at) + (wholeWords ? " words" : ""));
                EXPECT_EQ(boundsAnswer(*bounds, text, at), patternAnswer(pattern, text, static_cast<int>(at), 3, hitGroup));
            }
        }
    }
}

TEST(LiteralMatchBoundsTest, ASurrogateBesideTheLiteralIsLeftToThePattern) {
    const common::Regex pattern =
        common::Regex::compile(rizezivor::searchtest::wholeWordPattern(u"the"), common::Regex::CaseInsensitive);
    auto bounds = LiteralMatchBounds::forPattern(pattern, String(u"the"), 2);
    ASSERT_TRUE(bounds);
    EXPECT_EQ(bounds->at(u"\U0001D400the", 2), Answer::AskPattern);
    EXPECT_EQ(bounds->at(u"the\U0001D400", 0), Answer::AskPattern);
    EXPECT_EQ(bounds->at(u"xthe\U0001D400", 1), Answer::NoMatch) << "the letter before decides alone";
}

TEST(LiteralMatchBoundsTest, APatternThatIsNotTheLiteralBetweenBoundsGetsNone) {
    const auto make = [](const char16_t* pattern, const char16_t* literal, int hitGroup) {
        return LiteralMatchBounds::forPattern(common::Regex::compile(pattern), String(literal), hitGroup);
    };
    EXPECT_TRUE(make(u"(the)", u"the", 1));
    EXPECT_FALSE(make(u"(the)x", u"the", 1)) << "no match of the literal alone";
    EXPECT_FALSE(make(u"(th)e", u"the", 1)) << "the hit group is not the literal";
    EXPECT_FALSE(make(u"(the)(?<=(e))", u"the", 1)) << "another group holds text";
    EXPECT_FALSE(make(u"(the)", u"", 1));
}
