// The stretches of chapter audio that a selection of verses gives, from the verse timings.
#include "sharing/AudioClipRanges.h"

#include "rizezivor/library/Reference.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::AudioClipRange;
using app::AudioClipRanges;

struct TimedVerse {
    const char16_t* verse;
    std::int32_t start;
    std::int32_t end;
};

rizezivor::Timings clipTimings(const std::vector<TimedVerse>& verses) {
    rizezivor::Timings timings;
    for (const auto& v : verses) {
        // A label such as "3b" is verse 3's phrase b, as the timing files write it.
        std::u16string verse = v.verse;
        std::u16string phrase;
        if (!verse.empty() && verse.back() >= u'a' && verse.back() <= u'z') {
            phrase = verse.substr(verse.size() - 1);
            verse.pop_back();
        }
        auto timing = timings.add(v.start, v.end);
        timing->setVerse(common::String(verse));
        if (!phrase.empty()) timing->setPhraseIndex(common::String(phrase));
    }
    return timings;
}

TEST(AudioClipRangesTest, SelectedVersesComeFromTheReferencesRanges) {
    EXPECT_EQ(AudioClipRanges::selectedVerses(rizezivor::Reference(u"JON", 1, u"2-4,7")),
              (std::set<std::int32_t>{2, 3, 4, 7}));
    EXPECT_EQ(AudioClipRanges::selectedVerses(rizezivor::Reference(u"JON", 1, u"5")), (std::set<std::int32_t>{5}));
    EXPECT_TRUE(AudioClipRanges::selectedVerses(rizezivor::Reference(u"JON", 1, u"")).empty());
}

TEST(AudioClipRangesTest, StretchesFollowTheTimingsOfTheSelectedVerses) {
    // Verses 1 s long, 0.25 s apart; verse 4 has no length of its own; 6 is a bridge "6-7".
    const auto timings = clipTimings({{u"1", 200, 1200},
                                      {u"2", 1450, 2450},
                                      {u"3", 2700, 3700},
                                      {u"4", 3950, 3950},
                                      {u"5", 5200, 6200},
                                      {u"6-7", 6450, 7450},
                                      {u"8", 7700, 7700}});
    struct Case {
        const char* name;
        std::set<std::int32_t> verses;
        std::vector<AudioClipRange> expected;
    };
    const std::vector<Case> cases = {
        {"one verse", {2}, {{1450, 2450}}},
        {"verses that follow each other keep the pause between them", {1, 2, 3}, {{200, 3700}}},
        {"a verse left out between two splits the clip", {1, 3}, {{200, 1200}, {2700, 3700}}},
        {"a verse without length ends where the next starts", {4}, {{3950, 5200}}},
        {"the last verse without length runs to the end of the file", {8}, {{7700, std::nullopt}}},
        {"a verse inside a bridge takes the bridge", {7}, {{6450, 7450}}},
        {"a run across the bridge", {5, 6, 7, 8}, {{5200, std::nullopt}}},
        {"a verse without timing is left out", {2, 40}, {{1450, 2450}}},
        {"no timed verse at all", {40, 41}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AudioClipRanges::forVerses(timings, c.verses), c.expected) << c.name;
    }
}

TEST(AudioClipRangesTest, EachPartOfAVerseRangeTextIsOneStretchInTheOrderWritten) {
    // Verses 1 s long, 0.25 s apart; verse 3 in two phrases; 4 without a length; 6-7 a bridge;
    // the last, 8, without a length; the audio 9 s long.
    const auto timings = clipTimings({{u"1", 200, 1200},
                                      {u"2", 1450, 2450},
                                      {u"3a", 2700, 3200},
                                      {u"3b", 3200, 3700},
                                      {u"4", 3950, 3950},
                                      {u"5", 5200, 6200},
                                      {u"6-7", 6450, 7450},
                                      {u"8", 7700, 7700}});
    struct Case {
        const char16_t* range;
        std::int64_t durationMs;
        std::vector<AudioClipRange> expected;
    };
    const std::vector<Case> cases = {
        {u"2", 9000, {{1450, 2450}}},
        {u"1-3, 5", 9000, {{200, 3700}, {5200, 6200}}},
        {u"5, 1-2", 9000, {{5200, 6200}, {200, 2450}}},
        {u" 1 -\t2 ,,", 9000, {{200, 2450}}},
        {u"3", 9000, {{2700, 3700}}},
        {u"1-3-5", 9000, {}},
        {u"5-2", 9000, {}},
        {u"2, 40, x", 9000, {{1450, 2450}}},
        {u"7", 9000, {{6450, 7450}}},
        {u"8", 9000, {{7700, 9000}}},
        {u"8", 0, {{7700, std::nullopt}}},
        {u"4", 9000, {}},
        {u"", 9000, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AudioClipRanges::forVerseRange(timings, c.range, c.durationMs), c.expected)
            << common::String(c.range).toUtf8() << " of " << c.durationMs << " ms";
    }
    EXPECT_EQ(timings.getLastTiming()->getEnd(), 7700) << "the chapter's timings stay as they were";
    EXPECT_EQ(AudioClipRanges::forVerseRange(clipTimings({{u"1", 12345, 20000}}), u"1", 30000),
              (std::vector<AudioClipRange>{{12345, 20000}}));
}

TEST(AudioClipRangesTest, AReferenceOverChaptersTakesItsFirstChapterFromItsFirstVerseOn) {
    const auto timings = clipTimings({{u"1", 200, 1200}, {u"2", 1450, 2450}, {u"3", 2700, 3700}});
    EXPECT_EQ(AudioClipRanges::verseRangeFor(rizezivor::Reference(u"JON", 1, u"1-2, 3"), timings).toUtf8(), "1-2, 3");
    EXPECT_EQ(AudioClipRanges::verseRangeFor(rizezivor::Reference(u"JON.1.2-2.3"), timings).toUtf8(), "2-3");
    EXPECT_EQ(AudioClipRanges::verseRangeFor(rizezivor::Reference(u"JON.1.3-2.3"), timings).toUtf8(), "3");
}

}  // namespace
