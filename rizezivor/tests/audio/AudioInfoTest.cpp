/*
 * Checks AudioInfo together with the section and timing types it works with. The tests settle
 * which file record counts as the audio file, how the total duration is worked out, how seconds
 * become milliseconds, and how source ids are renamed. Several of them call a getter before or
 * after a "has" method, since an object that can be fetched does not yet count as present. The
 * last tests use Timing, Timings and AudioSections on their own.
 */
#include "rizezivor/library/AudioInfo.h"

#include "common/text/String.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/audio/AudioSections.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace rizezivor {
namespace {

using common::String;

TEST(AudioInfoTest, NewAudioInfoHasDefaultsAndNoAudio) {
    AudioInfo info;
    EXPECT_EQ(info.getChapterNumber(), 0);
    EXPECT_EQ(info.getBackgroundAudioMode(), BackgroundAudioMode::NONE);
    EXPECT_EQ(info.getTimingSourceType(), common::AudioSourceType::ASSETS);
    EXPECT_TRUE(info.isDurationAuto());
    // With no files and no duration set, the total falls back to 5000 milliseconds.
    EXPECT_EQ(info.getTotalDuration(), 5000);
    EXPECT_FALSE(info.hasAudioFile());
    EXPECT_FALSE(info.hasAudioFiles());
    EXPECT_FALSE(info.hasTimings());
    EXPECT_FALSE(info.hasBackgroundAudioFile());
    EXPECT_FALSE(info.hasAudioSection());
    // Fetching the list is not enough to count as having timings; it must hold at least one.
    info.getTimings();
    EXPECT_FALSE(info.hasTimings());
    info.getTimings()->add(std::make_shared<Timing>(u"0", u"1.5"));
    EXPECT_TRUE(info.hasTimings());
}

TEST(AudioInfoTest, SectionSuppliesTheAudioFileWithoutMakingTheOwnOne) {
    AudioInfo info;
    auto section = std::make_shared<AudioSection>();
    info.setAudioSection(section);
    // While a section is set, its record is returned. Once it is removed, the AudioInfo supplies a
    // record of its own, different from the section's.
    EXPECT_EQ(info.getAudioFile(), section->getAudioFile());
    info.setAudioSection(nullptr);
    auto own = info.getAudioFile();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, section->getAudioFile());
    EXPECT_FALSE(own->hasFilename());
}

struct DurationCase {
    std::int64_t setDuration;
    std::vector<std::int64_t> files;
    std::int64_t expected;
};

TEST(AudioInfoTest, TotalDurationTable) {
    // The total is the larger of the set duration and the sum of the files. The files add up to
    // 75000, which beats 60000 but loses to 90000. With neither, the default of 5000 applies.
    const DurationCase cases[] = {
        {0, {30000, 45000}, 75000},
        {60000, {30000, 45000}, 75000},
        {90000, {30000, 45000}, 90000},
        {0, {}, 5000},
    };
    for (const auto& c : cases) {
        AudioInfo info;
        info.setDuration(c.setDuration);
        for (auto ms : c.files) info.addAudioFile(u"part.mp3")->setDuration(ms);
        EXPECT_EQ(info.getTotalDuration(), c.expected);
    }
    AudioInfo named;
    named.getAudioFile()->setFilename(u"c01.mp3");
    EXPECT_EQ(named.getTotalDuration(), 0) << "a named file without duration is not the default";
}

TEST(AudioInfoTest, DurationInSeconds) {
    struct Case {
        const char16_t* text;
        std::int64_t ms;
    };
    // Comma and point both serve as the decimal sign, and a trailing "s" is accepted. Text that is
    // no number gives 0. 3000000 seconds would be 3000000000 milliseconds, so the result stops at
    // the largest signed 32-bit value.
    const Case cases[] = {
        {u"12,5", 12500},  {u"12.5", 12500},        {u"12.5s", 12500}, {u"abc", 0},
        {u"-3", -3000},    {u"3000000.0", 2147483647}, {u"0,001", 1},   {u"", 0},
    };
    for (const Case& c : cases) {
        AudioInfo info;
        // A starting value no row expects, so a result of 0 must have been written by the call
        // below.
        info.setDuration(777);
        info.setDurationSeconds(String(c.text));
        EXPECT_EQ(info.getDuration(), c.ms) << String(c.text).toUtf8();
    }
    AudioInfo info;
    // Null text means an automatic duration, where the empty text above gives 0.
    info.setDurationSeconds(String());
    EXPECT_TRUE(info.isDurationAuto());
    // The lower limit is the smallest signed 32-bit value, and a value that is not a number
    // becomes 0.
    info.setDurationSeconds(-3e9);
    EXPECT_EQ(info.getDuration(), -2147483648LL);
    info.setDurationSeconds(std::nan(""));
    EXPECT_EQ(info.getDuration(), 0);
    info.setDurationSeconds(1.2345);
    EXPECT_EQ(info.getDuration(), 1234) << "cut toward zero";
    EXPECT_DOUBLE_EQ(info.getDurationSeconds(), 1.234);
}

TEST(AudioInfoTest, DamIdOnlyWithAnAudioFile) {
    AudioInfo info;
    // Null, and not empty, as long as no file has been named.
    EXPECT_TRUE(info.getDamId().isNull());
    info.getAudioFile()->setFilename(u"B01___01_Matthew_____ENGESVN2DA.mp3");
    // In this name the id is the part after the last underscore and before the extension.
    EXPECT_EQ(info.getDamId(), u"ENGESVN2DA");
}

TEST(AudioInfoTest, AudioSourcesOfFileAndBackground) {
    AudioInfo info;
    info.getBackgroundAudioFile()->setAudioSourceId(u"F1");
    // A source id alone makes the background file count as present, even without a filename.
    EXPECT_TRUE(info.hasBackgroundAudioFile());
    EXPECT_FALSE(info.hasBackgroundAudioFilename());
    EXPECT_TRUE(info.isAudioSourceUsed(u"F1"));
    info.getAudioFile()->setFilename(u"c01.mp3");
    info.getAudioFile()->setAudioSourceId(u"F1");
    // The rename reaches the audio file and the background file alike, which is why F1 is no
    // longer in use afterwards.
    info.updateAudioSourceId(u"F1", u"F2");
    EXPECT_EQ(info.getAudioFile()->getAudioSourceId(), u"F2");
    EXPECT_EQ(info.getBackgroundAudioFile()->getAudioSourceId(), u"F2");
    EXPECT_FALSE(info.isAudioSourceUsed(u"F1"));
}

TEST(AudioInfoTest, TimingFilenamesAndFirstAudioFile) {
    AudioInfo info;
    info.setTimingFilename(u"c01.txt");
    // The argument decides whether the stored name is given out: null for true, "c01.txt" for
    // false.
    EXPECT_TRUE(info.getTimingFilename(true).isNull());
    EXPECT_EQ(info.getTimingFilename(false), u"c01.txt");
    EXPECT_TRUE(info.hasTimingFilename());
    info.getAudioFile()->setFilename(u"single.mp3");
    // Once the list has an entry, that entry goes before the single record, so "single.mp3" no
    // longer counts.
    info.addAudioFile();
    EXPECT_FALSE(info.hasAudioFilename()) << "the first listed file has no name";
    EXPECT_EQ(info.getFirstAudioFile(), info.getAudioFiles().get(0));
}

TEST(TimingsTest, ShortTimingsGetZeroLengthAndVerseNumbersComeFromFirstDigits) {
    // A timing of 5 milliseconds is too short, and its end is moved back to its start.
    Timing shortTiming(u"1.000", u"1.005");
    EXPECT_EQ(shortTiming.getStart(), 1000);
    EXPECT_EQ(shortTiming.getEnd(), 1000);
    Timing backwards(u"2", u"1");
    EXPECT_EQ(backwards.getDuration(), 0);

    Timings timings;
    EXPECT_EQ(timings.getFirstVerseNumber(), 0);
    EXPECT_EQ(timings.getLastVerseNumber(), 0);
    // Verses without digits are passed over. The first number comes from "3a"; the last is 5 and
    // not 7, as only the first digits of "5-7" are read.
    for (const auto* verse : {u"", u"3a", u"5-7", u" "}) {
        auto timing = std::make_shared<Timing>();
        timing->setVerse(verse);
        timings.add(timing);
    }
    EXPECT_EQ(timings.getFirstVerseNumber(), 3);
    EXPECT_EQ(timings.getLastVerseNumber(), 5);
    // Page 57 finds the timing with verse "5-7", while 99 matches none and gives null.
    EXPECT_EQ(timings.getFirstTimingForPageNumber(57), timings.get(2));
    EXPECT_EQ(timings.getFirstTimingForPageNumber(99), nullptr);
}

TEST(AudioSectionsTest, ANewSectionHasAnUnnamedFileAndNoReferenceHasNoKey) {
    AudioSection section;
    EXPECT_FALSE(section.getAudioFile()->hasFilename());
    EXPECT_FALSE(section.hasReference());
    AudioSections sections;
    // A null reference is allowed in both calls: the lookup finds nothing, and the key is empty
    // text.
    EXPECT_EQ(sections.getAudioSection(nullptr), nullptr);
    EXPECT_EQ(AudioSections::getReferenceString(nullptr), u"");
}

} // namespace
} // namespace rizezivor
