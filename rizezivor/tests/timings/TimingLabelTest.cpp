/*
 * Checks one Timing alone: the label it derives, the fields it copies, the verses it covers and
 * the shift of its times. The label is not set directly; tests set level, verse, phrase letters,
 * heading and word index, then read the label those parts give. Extra phrase end characters and
 * text are stored beside them but stay out of it.
 */
#include "rizezivor/library/Timing.h"

#include "common/text/String.h"
#include "rizezivor/library/TimingLevel.h"

#include <gtest/gtest.h>

#include <optional>

namespace rizezivor {
namespace {

using common::String;

TEST(TimingLabelTest, NewTimingHasNoLabelLevelWordOrText) {
    Timing timing;
    EXPECT_EQ(timing.getLabel(), u"");
    EXPECT_FALSE(timing.getLevel().has_value());
    EXPECT_FALSE(timing.hasWordIndex());
    EXPECT_FALSE(timing.hasText());
    EXPECT_TRUE(timing.getText().isNull());
}

TEST(TimingLabelTest, LabelFollowsTheLevel) {
    struct Case {
        std::optional<TimingLevel> level;
        const char16_t* verse;
        const char16_t* phrase;
        const char16_t* heading;
        int word;
        const char16_t* label;
    };
    // The level picks the parts: phrase level joins verse and letters, verse level drops the
    // letters (x), heading level uses the heading alone. An "=" parts a verse ending in a letter
    // from its phrase letters, so 12a and b give 12a=b. Word index 0 adds no suffix, while an
    // unset level still lets "_2" through.
    const Case cases[] = {
        {TimingLevel::PHRASE_LEVEL, u"3", u"b", u"", 0, u"3b"},
        {TimingLevel::PHRASE_LEVEL, u"12a", u"b", u"", 0, u"12a=b"},
        {TimingLevel::PHRASE_LEVEL, u"12a", u"b", u"", 3, u"12a=b_3"},
        {TimingLevel::VERSE_LEVEL, u"3", u"", u"", 1, u"3_1"},
        {TimingLevel::VERSE_LEVEL, u"12-14", u"x", u"s1", 0, u"12-14"},
        {TimingLevel::HEADING_LEVEL, u"2", u"a", u"2s1", 0, u"2s1"},
        {TimingLevel::NONE, u"3", u"b", u"s1", 0, u""},
        {std::nullopt, u"3", u"b", u"s1", 2, u"_2"},
    };
    for (const Case& c : cases) {
        Timing timing;
        timing.setLevel(c.level);
        timing.setVerse(c.verse);
        timing.setPhraseIndex(c.phrase);
        timing.setHeading(c.heading);
        timing.setWordIndex(c.word);
        timing.setExtraPhraseEndChars(u",");
        timing.setText(u"never in the label");
        EXPECT_EQ(timing.getLabel(), String(c.label)) << String(c.verse).toUtf8() << " " << c.word;
    }
}

TEST(TimingLabelTest, CopyFromTakesEveryField) {
    // Times given as text are seconds, with comma or point as decimal mark and outer blanks
    // ignored: "1,5" becomes 1500 ms.
    Timing source(u"1,5", u" 2.25 ");
    source.setVerse(u"4");
    source.setLevel(TimingLevel::PHRASE_LEVEL);
    source.setPhraseIndex(u"c");
    source.setWordIndex(2);
    source.setExtraPhraseEndChars(u"?-");
    source.setHeading(u"s2");
    source.setText(u"words");
    Timing copy;
    copy.copyFrom(source);
    EXPECT_EQ(copy.getStart(), 1500);
    EXPECT_EQ(copy.getEnd(), 2250);
    EXPECT_EQ(copy.getLabel(), u"4c_2");
    EXPECT_EQ(copy.getExtraPhraseEndChars(), u"?-");
    EXPECT_EQ(copy.getHeading(), u"s2");
    EXPECT_EQ(copy.getText(), u"words");
}

TEST(TimingLabelTest, VerseNumberInVerseRange) {
    struct Case {
        const char16_t* timingVerse;
        const char16_t* asked;
        bool inside;
    };
    // A range asked for counts when one of its ends lies in the timing's range: 1-3 touches 3-5 at
    // 3, but 1-9 encloses it with both ends outside and fails. Single verses must match as
    // written, so 07 is not 7.
    const Case cases[] = {
        {u"3-5", u"4", true},  {u"3-5", u"6", false}, {u"3-5", u"1-3", true},
        {u"3-5", u"1-9", false}, {u"3-5", u"5-8", true}, {u"7", u"7", true},
        {u"7", u"07", false},  {u"7", u"7a", false},
    };
    for (const Case& c : cases) {
        Timing timing;
        timing.setVerse(c.timingVerse);
        EXPECT_EQ(timing.isVerseNumberInVerseRange(c.asked), c.inside)
            << String(c.timingVerse).toUtf8() << " / " << String(c.asked).toUtf8();
    }
}

TEST(TimingLabelTest, ShiftByOffsetMovesBothEnds) {
    Timing timing;
    timing.setStart(1000);
    timing.setEnd(2000);
    timing.shiftByOffset(-250);
    EXPECT_EQ(timing.getStart(), 750);
    EXPECT_EQ(timing.getEnd(), 1750);
}

} // namespace
} // namespace rizezivor
