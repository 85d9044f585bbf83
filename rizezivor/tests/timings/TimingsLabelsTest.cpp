/*
 * Checks how a Timings list finds, names and letters its entries by label. Most tests build a list
 * with timingsOf, which turns short labels into timings with verse, letters, heading and level
 * set, then ask the list and compare labels or the shared timing objects themselves. Lookups by
 * verse label work on runs of neighbouring timings, so list order affects the answers. The static
 * helpers that turn letters into indexes and back are tested apart from any list, and
 * fillInBlankLabels depends on the same lettering.
 */
#include "rizezivor/library/Timings.h"

#include "common/text/String.h"
#include "rizezivor/tests/timings/TimingsTestSupport.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Timing.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

namespace rizezivor {
namespace {

using common::String;

using timingstest::labelOrNone;
using timingstest::labelsOf;
using timingstest::timingsOf;

// For a verse label, letters and the underscore drop out, so the digits of verse 3 and word 2 run
// together as 32. A heading label is kept whole, because its letter is what tells it from a verse.
TEST(TimingsLabelsTest, NormalisedLabelKeepsDigitsAndHyphensOfVerseLabels) {
    auto timings = timingsOf({u"3b", u"3-5a", u"s1", u""});
    timings->get(0)->setWordIndex(2);
    EXPECT_EQ(Timings::getNormalisedLabel(*timings->get(0)), u"32");  // 3b_2
    EXPECT_EQ(Timings::getNormalisedLabel(*timings->get(1)), u"3-5");
    EXPECT_EQ(Timings::getNormalisedLabel(*timings->get(2)), u"s1");
    EXPECT_EQ(Timings::getNormalisedLabel(*timings->get(3)), u"");
}

TEST(TimingsLabelsTest, NextTimingAfterLabelSkipsTheFirstRun) {
    auto timings = timingsOf({u"2", u"3a", u"3b", u"4a", u"s1", u"5", u"3c"});
    struct Case {
        const char16_t* label;
        const char16_t* next;
    };
    const Case cases[] = {
        {u"3", u"4a"}, {u"2", u"3a"}, {u"4", u"s1"}, {u"s1", u"5"},
        {u"5", u"3c"}, {u"9", u"<none>"}, {u"3c", u"<none>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labelOrNone(timings->getNextTimingAfterLabel(c.label)), String(c.next)) << String(c.label).toUtf8();
    }
    // The run of verse 4 reaches the end of the list, so nothing follows it.
    EXPECT_EQ(labelOrNone(timingsOf({u"2", u"3a", u"3b", u"4a"})->getNextTimingAfterLabel(u"4")), u"<none>");
}

TEST(TimingsLabelsTest, TimingFromLabelTakesTheFirstOfLabelOrItsPhraseA) {
    auto timings = timingsOf({u"3a", u"3", u"12a"});
    // Both 3a and 3 answer to label 3, and position decides: 3a wins here because it stands first,
    // although 3 is the exact match.
    EXPECT_EQ(timings->getTimingFromLabel(u"3"), timings->get(0));
    EXPECT_EQ(timings->getTimingFromLabel(u"12a"), timings->get(2));
    EXPECT_EQ(timings->getTimingFromLabel(u"4"), nullptr);
}

TEST(TimingsLabelsTest, EndsAndNeighboursOfAnEmptyAndAFilledList) {
    Timings empty;
    EXPECT_EQ(empty.getFirstTiming(), nullptr);
    EXPECT_EQ(empty.getLastTiming(), nullptr);
    EXPECT_EQ(empty.getTimingFromLabel(u"1"), nullptr);
    EXPECT_EQ(empty.getNextTimingAfterLabel(u"1"), nullptr);

    auto timings = timingsOf({u"1", u"2", u"3"});
    // Neighbours are found by object, so a Timing that is not in the list has no next one. Null
    // also marks both ends of the list.
    Timing stranger;
    EXPECT_EQ(timings->getNextTiming(timings->get(1).get()), timings->get(2));
    EXPECT_EQ(timings->getNextTiming(timings->get(2).get()), nullptr);
    EXPECT_EQ(timings->getNextTiming(&stranger), nullptr);
    EXPECT_EQ(timings->getPreviousTiming(timings->get(0).get()), nullptr);
    EXPECT_EQ(timings->getPreviousTiming(timings->get(1).get()), timings->get(0));
    EXPECT_EQ(timings->getLastTiming(), timings->get(2));
}

TEST(TimingsLabelsTest, AlphaStringsAndIndexesAreInverse) {
    EXPECT_EQ(Timings::getAlphaStringForIndex(0), u"a");
    EXPECT_EQ(Timings::getAlphaStringForIndex(25), u"z");
    EXPECT_EQ(Timings::getAlphaStringForIndex(26), u"aa");
    EXPECT_EQ(Timings::getAlphaStringForIndex(27), u"ab");
    // There are 26 one-letter and 26 * 26 = 676 two-letter strings, 702 together. Index 701 is
    // therefore the last two-letter string and 702 starts the three-letter ones; no letter acts as
    // a zero, unlike in plain base 26.
    EXPECT_EQ(Timings::getAlphaStringForIndex(701), u"zz");
    EXPECT_EQ(Timings::getAlphaStringForIndex(702), u"aaa");
    EXPECT_EQ(Timings::getAlphaStringForIndex(-1), u"");
    // Running to 800 crosses both changes of length, at 26 and at 702.
    for (int index = 0; index <= 800; ++index) {
        ASSERT_EQ(Timings::getAlphaIndexFromString(Timings::getAlphaStringForIndex(index)), index) << index;
    }
    // Empty and null text give 0, the same index as "a", so an index of 0 does not prove that a
    // letter was there. Outer blanks and case are ignored.
    EXPECT_EQ(Timings::getAlphaIndexFromString(u""), 0);
    EXPECT_EQ(Timings::getAlphaIndexFromString(String()), 0);
    EXPECT_EQ(Timings::getAlphaIndexFromString(u" B "), 1);
    // A long run from a file saturates instead of overflowing.
    EXPECT_GT(Timings::getAlphaIndexFromString(u"zzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"), 0);
}

TEST(TimingsLabelsTest, FillInBlankLabelsLettersTheVerseBefore) {
    struct Case {
        std::vector<const char16_t*> labels;
        std::vector<String> filled;
    };
    // A blank takes the verse of the timing before it and the next letter. A plain verse before a
    // blank is itself relettered, so 1 becomes 1a and the blanks 1b and 1c. A blank with no verse
    // before it, at the start or after a heading, stays blank.
    const std::vector<Case> cases = {
        {{u"1", u"", u"", u"2", u""}, {u"1a", u"1b", u"1c", u"2a", u"2b"}},
        {{u"", u"1"}, {u"", u"1"}},
        {{u"s1", u""}, {u"s1", u""}},
        {{u"3a", u""}, {u"3a", u"3b"}},
        {{u"3c", u"", u"4"}, {u"3c", u"3d", u"4"}},
    };
    for (const Case& c : cases) {
        auto timings = timingsOf(c.labels);
        timings->fillInBlankLabels();
        EXPECT_EQ(labelsOf(*timings), c.filled) << labelsOf(*timings).size();
    }
}

TEST(TimingsLabelsTest, FillInAfterALongLetterRunGivesTheNextLetters) {
    // Seven letters lie beyond the 32-bit phrase index; the blank after them still gets the
    // letters that follow, and a run too long even for 64 bits stays where it is.
    struct Case {
        const char16_t* letters;
        const char16_t* next;
    };
    const Case cases[] = {
        {u"hstortw", u"hstortx"},
        {u"zzzzzzz", u"aaaaaaaa"},
        {u"zzzzzzzzzzzzzzzzzzzzzzzzzz", u"crpxnlskvljfhh"},
    };
    for (const Case& c : cases) {
        auto timings = timingsOf({u"3", u""});
        timings->get(0)->setPhraseIndex(c.letters);
        // timingsOf made this a verse-level timing from "3"; the level has to follow the letters
        // by hand, since the label leaves them out at verse level.
        timings->get(0)->setLevel(TimingLevel::PHRASE_LEVEL);
        timings->fillInBlankLabels();
        EXPECT_EQ(timings->get(1)->getPhraseIndex(), String(c.next)) << String(c.letters).toUtf8();
        EXPECT_EQ(timings->get(1)->getVerse(), u"3");
    }
    // The letter h alone contributes 8 * 26^6 = 2,471,326,208, which is above the 32-bit maximum,
    // so the public index is capped. Filling in cannot rely on this capped value, or different
    // long runs would all be followed by the same letters.
    EXPECT_EQ(Timings::getAlphaIndexFromString(u"hstortw"), std::numeric_limits<std::int32_t>::max());
}

TEST(TimingsLabelsTest, ExtraCharactersAndLettersOfALabel) {
    struct Case {
        const char16_t* label;
        const char16_t* extra;
        const char16_t* letters;
        std::int32_t index;
    };
    // A hyphen between digits belongs to a verse range, but one after the phrase letter is extra.
    // Letters are gathered from the whole label: 12a=c gives ac, and a = 1, c = 3 make 1 * 26 + 3
    // - 1 = 28. Labels without letters give index 0, and the s of a heading counts as a letter.
    const Case cases[] = {
        {u"3a,", u",", u"a", 0},   {u"3a-", u"-", u"a", 0}, {u"3a,-", u",-", u"a", 0}, {u"3-5", u"", u"", 0},
        {u"3a_2", u"_", u"a", 0},  {u"12a=c", u"=", u"ac", 28}, {u"3?", u"?", u"", 0}, {u"s1", u"", u"s", 18},
        {u"", u"", u"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.label).toUtf8());
        EXPECT_EQ(Timings::getExtraPhraseEndCharsFromLabel(c.label), String(c.extra));
        EXPECT_EQ(Timings::getAlphaStringFromLabel(c.label), String(c.letters));
        EXPECT_EQ(Timings::getAlphaIndexFromLabel(c.label), c.index);
    }
    EXPECT_FALSE(timingsOf({u"1", u"2b", u"3-4", u"s1"})->hasExtraPhraseEndChars());
    auto withWord = timingsOf({u"1", u"2b"});
    withWord->get(1)->setWordIndex(2);  // 2b_2: the underscore counts
    EXPECT_TRUE(withWord->hasExtraPhraseEndChars());
}

TEST(TimingsLabelsTest, NumberOfTimingsInTheFirstRunOfALabel) {
    auto timings = timingsOf({u"2", u"3a", u"3b", u"4a", u"3c"});
    // Counting stops at 4a, so the later 3c is left out. A plain verse counts as one although it
    // has no phrase letter.
    EXPECT_EQ(timings->getNumberOfPhraseLevelTimingsForLabel(u"3"), 2);
    EXPECT_EQ(timings->getNumberOfPhraseLevelTimingsForLabel(u"2"), 1);
    EXPECT_EQ(timings->getNumberOfPhraseLevelTimingsForLabel(u"9"), 0);
}

// Filling in rewrites verse, letters and level, turning these into 1a and 1b, but each timing
// keeps the extra characters it had.
TEST(TimingsLabelsTest, FillInKeepsTheVerseExtraCharactersOnItsEarlierTimings) {
    auto timings = timingsOf({u"1", u""});
    timings->get(0)->setExtraPhraseEndChars(u",");
    timings->get(1)->setExtraPhraseEndChars(u"?");
    timings->fillInBlankLabels();
    EXPECT_EQ(timings->get(0)->getExtraPhraseEndChars(), u",");
    EXPECT_EQ(timings->get(1)->getExtraPhraseEndChars(), u"?");
    EXPECT_EQ(timings->get(1)->getLevel(), TimingLevel::PHRASE_LEVEL);
}

// A reference taken from getHeader stays usable across clear, because the header is emptied in
// place. hasHeader tells whether it holds anything, not whether the object exists.
TEST(TimingsLabelsTest, ClearEmptiesTimingsAndHeaderButKeepsTheHeaderObject) {
    auto timings = timingsOf({u"1"});
    EXPECT_FALSE(timings->hasHeader());
    Elements& header = timings->getHeader();
    header.addElement(u"name", u"value");
    EXPECT_TRUE(timings->hasHeader());
    timings->clear();
    EXPECT_TRUE(timings->isEmpty());
    EXPECT_FALSE(timings->hasHeader());
    EXPECT_EQ(&timings->getHeader(), &header);
}

TEST(TimingsLabelsTest, MatchingTimingsShareTheObjects) {
    auto timings = timingsOf({u"3a", u"3b", u"3b", u"4b"});
    // The result holds the same timing objects in list order, duplicates included, so a change
    // made through it shows in the source list too.
    auto matching = timings->getMatchingTimings(u"3", u"b");
    ASSERT_EQ(matching->size(), 2);
    EXPECT_EQ(matching->get(0), timings->get(1));
    EXPECT_EQ(matching->get(1), timings->get(2));
}

TEST(TimingsLabelsTest, TextAndLevelQuestions) {
    auto timings = timingsOf({u"1", u"s1"});
    EXPECT_TRUE(timings->hasHeadingLevelTimings());
    EXPECT_FALSE(timings->hasPhraseLevelTimings());
    EXPECT_FALSE(timings->hasText());
    // Text of blanks alone does not count as text. removeText leaves null behind, not an empty
    // string.
    timings->get(0)->setText(u"  ");
    EXPECT_FALSE(timings->hasText());
    timings->get(1)->setText(u"Heading");
    EXPECT_TRUE(timings->hasText());
    timings->removeText();
    EXPECT_TRUE(timings->get(1)->getText().isNull());
}

} // namespace
} // namespace rizezivor
