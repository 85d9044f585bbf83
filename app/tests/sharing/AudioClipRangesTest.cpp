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
    for (const auto& v : verses) timings.add(v.start, v.end)->setVerse(v.verse);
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

}  // namespace
