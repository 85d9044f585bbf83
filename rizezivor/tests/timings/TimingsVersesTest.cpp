/*
 * Checks the questions a Timings list answers by verse, position and page, and the forms in which
 * it is written out. Verse lookups also accept timings whose range holds the verse and return the
 * list's own objects, while index searches report -1 and single lookups null when nothing fits.
 * Times are 32-bit milliseconds, and the extreme values here pin that arithmetic on them is
 * clamped instead of wrapping. The output tests cover seconds as text, tab-separated timing lines
 * and the EPUB media overlay, the latter two built on the same labels.
 */
#include "rizezivor/library/Timings.h"

#include "common/text/String.h"
#include "common/writer/epub/EpubSmil.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/tests/timings/TimingsTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using timingstest::labelOrNone;
using timingstest::labelsOf;
using timingstest::timingsOf;

TEST(TimingsVersesTest, TimingsOfAVerseIncludeRangesThatHoldIt) {
    auto timings = timingsOf({u"3-5", u"4", u"6", u"4a", u"04"});
    // The range 3-5 holds 4 and so joins in, and 4a belongs through its verse. 04 stays out
    // because a single verse is compared as written, not as a number.
    EXPECT_EQ(labelsOf(*timings->getTimingsForVerse(u"4")), (std::vector<String>{u"3-5", u"4", u"4a"}));
    EXPECT_EQ(timings->getTimingsForVerse(u"4")->get(0), timings->get(0)) << "the lists share the timings";
    EXPECT_EQ(labelOrNone(timings->getFirstTimingForVerse(u"5")), u"3-5");
    EXPECT_EQ(labelOrNone(timings->getLastTimingForVerse(u"4")), u"4a");
    EXPECT_EQ(labelOrNone(timings->getLastTimingForVerse(u"9")), u"<none>");
    EXPECT_EQ(labelOrNone(timings->getFirstTimingForVerse(u"9")), u"<none>");
    // Where the single lookups give null, this one gives an empty list, so the result can be used
    // without a null check.
    EXPECT_TRUE(timings->getTimingsForVerse(u"7")->isEmpty());
}

TEST(TimingsVersesTest, TimingIndexByVerseAndPhraseLetters) {
    auto timings = timingsOf({u"1", u"2a", u"2b", u"3", u"2b"});
    struct Case {
        const char16_t* verse;
        const char16_t* letters;  // null: by verse alone
        std::int32_t from;
        std::int32_t index;
    };
    // The search begins at the given position and includes it: from 2, verse 2 is found at 2
    // itself, and from 3 at 4. A negative start acts like 0, and one past the end finds nothing.
    const Case cases[] = {
        {u"2", nullptr, 0, 1},  {u"2", nullptr, 2, 2},  {u"2", nullptr, 3, 4},  {u"9", nullptr, 0, -1},
        {u"2", u"b", 0, 2},     {u"2", u"b", 3, 4},     {u"2", u"b", -5, 2},    {u"2", u"c", 0, -1},
        {u"1", u"", 0, 0},      {u"1", nullptr, 99, -1},
    };
    for (const Case& c : cases) {
        // The null check is about the letters pointer, not empty text: an empty string still uses
        // the overload with letters and finds verse 1, which has none.
        const std::int32_t index = c.letters ? timings->getTimingIndex(c.verse, c.letters, c.from)
                                             : timings->getTimingIndex(c.verse, c.from);
        EXPECT_EQ(index, c.index) << String(c.verse).toUtf8() << " from " << c.from;
    }
    EXPECT_FALSE(timings->hasWordLevelTimings(u"2", u"b"));
    // The word index goes on the second 2b, so the answer must come from every match and not only
    // from the first one at position 2.
    timings->get(4)->setWordIndex(2);
    EXPECT_TRUE(timings->hasWordLevelTimings(u"2", u"b"));
    EXPECT_FALSE(timings->hasWordLevelTimings(u"2", u"a"));
}

TEST(TimingsVersesTest, NextTimingByPosition) {
    auto timings = timingsOf({u"1", u"2", u"3"});
    EXPECT_EQ(timings->getNextTiming(0), timings->get(1));
    EXPECT_EQ(timings->getNextTiming(1), timings->get(2));
    EXPECT_EQ(timings->getNextTiming(2), nullptr);
    // Position -1 is rejected and does not lead to the first timing. The largest position is
    // refused as well, since adding one to it would overflow.
    EXPECT_EQ(timings->getNextTiming(-1), nullptr);
    EXPECT_EQ(timings->getNextTiming(std::numeric_limits<std::int32_t>::max()), nullptr);
    EXPECT_EQ(Timings().getNextTiming(0), nullptr);
}

TEST(TimingsVersesTest, StoryBookPagesWhereverTheirTimingsLie) {
    // Verses hold page numbers; page 2's timings are split by one of page 3.
    auto timings = std::make_shared<Timings>();
    const struct {
        std::int32_t start;
        std::int32_t end;
        const char16_t* page;
    } rows[] = {{0, 1000, u"2"}, {1000, 2500, u"3"}, {2500, 4000, u"2"}, {4000, 4000, u"4"}};
    for (const auto& row : rows) timings->add(row.start, row.end)->setVerse(row.page);
    // The duration is the span from the page's first start to its last end, 4000 - 0, so page 3's
    // 1500 ms in between is included. Adding up page 2's own timings would give 1000 + 1500 =
    // 2500.
    EXPECT_EQ(timings->getDurationForStoryBookPage(2), 4000);
    EXPECT_EQ(timings->getDurationForStoryBookPage(3), 1500);
    EXPECT_EQ(timings->getDurationForStoryBookPage(4), 0);
    EXPECT_EQ(timings->getDurationForStoryBookPage(9), 0);
    EXPECT_EQ(timings->getFirstTimingForPageNumber(2), timings->get(0));
    EXPECT_EQ(Timings().getDurationForStoryBookPage(1), 0);
}

TEST(TimingsVersesTest, TimesFromAFileNeverOverflow) {
    Timing wide;
    wide.setStart(std::numeric_limits<std::int32_t>::min());
    wide.setEnd(std::numeric_limits<std::int32_t>::max());
    // The true difference is 2^32 - 1, which does not fit in 32 bits, so it is capped at the
    // maximum.
    EXPECT_EQ(wide.getDuration(), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(wide.hasDuration());
    // Each end is clamped on its own: the start already sits at the minimum and stays, while the
    // end still moves by one.
    wide.shiftByOffset(-1);
    EXPECT_EQ(wide.getStart(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(wide.getEnd(), std::numeric_limits<std::int32_t>::max() - 1);
}

TEST(TimingsOutputTest, SecondsAsWritten) {
    // Trailing zeros and an unneeded point are dropped, so 1230 gives 1.23 and 2000 gives 2. For
    // -500 the sign has to be written separately, because the whole part is 0 and carries none.
    const std::pair<std::int32_t, const char16_t*> cases[] = {
        {2000, u"2"},     {-2000, u"-2"}, {0, u"0"},         {1500, u"1.5"},   {1230, u"1.23"},
        {1001, u"1.001"}, {-500, u"-0.5"}, {61000, u"61"},   {61001, u"61.001"},
        {std::numeric_limits<std::int32_t>::max(), u"2147483.647"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(Timings::formatAsSeconds(ms), String(text)) << ms;
}

TEST(TimingsOutputTest, LinesAndMediaOverlayCarryEveryTiming) {
    auto timings = timingsOf({u"1", u"2b", u"s1"});
    timings->get(0)->setExtraPhraseEndChars(u",");
    timings->get(0)->setText(u"never written");
    timings->get(1)->setWordIndex(3);
    // Each line is start, end and label parted by tabs, with times in seconds. The comma and the
    // text set above do not appear, whereas the word index does, as part of the label.
    EXPECT_EQ(timings->getLinesForTimingFile(),
              (common::StringList{u"0\t1\t1", u"1\t2\t2b_3", u"2\t3\ts1"}));
    EXPECT_TRUE(Timings().getLinesForTimingFile().empty());

    const common::EpubSmil smil = timings->getEpubSmil(u"c01.xhtml", u"c01.mp3");
    EXPECT_EQ(smil.getTextFilename(), u"c01.xhtml");
    ASSERT_EQ(smil.getSmilItems().size(), 3);
    const auto& second = smil.getSmilItems().get(1);
    // The label doubles as the fragment that points into the text file, while clip times stay in
    // milliseconds.
    EXPECT_EQ(second->getTextSource(), u"c01.xhtml#2b_3");
    EXPECT_EQ(second->getAudioSource(), u"c01.mp3");
    EXPECT_EQ(second->getClipBegin(), 1000);
    EXPECT_EQ(second->getClipEnd(), 2000);
}

} // namespace
} // namespace rizezivor
