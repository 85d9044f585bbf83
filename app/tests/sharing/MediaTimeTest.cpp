// Seconds text read as media time (the durations of a concat list).
#include "sharing/MediaTime.h"

#include <gtest/gtest.h>

namespace {

using app::MediaTime;

TEST(MediaTimeTest, SecondsTextIsReadWholeAtSixHundredTicksASecondAndAnythingElseIsOneSecond) {
    struct Case {
        const char* text;
        std::int64_t ticks;
    };
    // Ticks are rounded to the nearest: 0.0008 s is 0.48 and gives 0, 0.0009 s is 0.54 and gives
    // 1. Negative times become 0 and long ones stop at a day, 86400 s. Text with a space, comma or
    // hex prefix is refused whole, not read in part.
    const Case cases[] = {
        {"4.1", 2460},     {"0.5", 300},      {"12", 7200},     {"0", 0},          {"1e1", 6000},
        {"0.0008", 0},     {"0.0009", 1},     {"-3", 0},        {"100000", 86400 * 600},
        {"", 600},         {"abc", 600},      {"4.1 ", 600},    {" 4.1", 600},     {"4,1", 600},
        {"nan", 600},      {"inf", 600},      {"1e400", 600},   {"0x10", 600},
    };
    for (const auto& c : cases) {
        const MediaTime time = MediaTime::fromSecondsText(c.text);
        EXPECT_EQ(time.value, c.ticks) << '"' << c.text << '"';
        EXPECT_EQ(time.timescale, 600) << '"' << c.text << '"';
    }
    // The way back: 1500 ticks over 600.
    EXPECT_DOUBLE_EQ(MediaTime::fromSecondsText("2.5").seconds(), 2.5);
}

}  // namespace
