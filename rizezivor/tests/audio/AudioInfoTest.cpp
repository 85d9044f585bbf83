#include "rizezivor/library/AudioInfo.h"

#include "common/text/String.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/audio/AudioSections.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(info.getTotalDuration(), 5000);
    EXPECT_FALSE(info.hasAudioFile());
    EXPECT_FALSE(info.hasAudioFiles());
    EXPECT_FALSE(info.hasTimings());
    EXPECT_FALSE(info.hasBackgroundAudioFile());
    EXPECT_FALSE(info.hasAudioSection());
    info.getTimings();
    EXPECT_FALSE(info.hasTimings());
    info.getTimings()->add(std::make_shared<Timing>(u"0", u"1.5"));
    EXPECT_TRUE(info.hasTimings());
}

TEST(AudioInfoTest, SectionSuppliesTheAudioFileWithoutMakingTheOwnOne) {
    AudioInfo info;
    auto section = std::make_shared<AudioSection>();
    info.setAudioSection(section);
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

TEST(AudioInfoTest, AudioSourcesOfFileAndBackground) {
    AudioInfo info;
    info.getBackgroundAudioFile()->setAudioSourceId(u"F1");
    EXPECT_TRUE(info.hasBackgroundAudioFile());
    EXPECT_FALSE(info.hasBackgroundAudioFilename());
    EXPECT_TRUE(info.isAudioSourceUsed(u"F1"));
    info.getAudioFile()->setFilename(u"c01.mp3");
    info.getAudioFile()->setAudioSourceId(u"F1");
    info.updateAudioSourceId(u"F1", u"F2");
    EXPECT_EQ(info.getAudioFile()->getAudioSourceId(), u"F2");
    EXPECT_EQ(info.getBackgroundAudioFile()->getAudioSourceId(), u"F2");
    EXPECT_FALSE(info.isAudioSourceUsed(u"F1"));
}

TEST(AudioInfoTest, TimingFilenamesAndFirstAudioFile) {
    AudioInfo info;
    info.setTimingFilename(u"c01.txt");
    EXPECT_TRUE(info.getTimingFilename(true).isNull());
    EXPECT_EQ(info.getTimingFilename(false), u"c01.txt");
    EXPECT_TRUE(info.hasTimingFilename());
    info.getAudioFile()->setFilename(u"single.mp3");
    info.addAudioFile();
    EXPECT_FALSE(info.hasAudioFilename()) << "the first listed file has no name";
    EXPECT_EQ(info.getFirstAudioFile(), info.getAudioFiles().get(0));
}

TEST(TimingsTest, ShortTimingsGetZeroLengthAndVerseNumbersComeFromFirstDigits) {
    Timing shortTiming(u"1.000", u"1.005");
    EXPECT_EQ(shortTiming.getStart(), 1000);
    EXPECT_EQ(shortTiming.getEnd(), 1000);
    Timing backwards(u"2", u"1");
    EXPECT_EQ(backwards.getDuration(), 0);

    Timings timings;
    EXPECT_EQ(timings.getFirstVerseNumber(), 0);
    EXPECT_EQ(timings.getLastVerseNumber(), 0);
    for (const auto* verse : {u"", u"3a", u"5-7", u" "}) {
        auto timing = std::make_shared<Timing>();
        timing->setVerse(verse);
        timings.add(timing);
    }
    EXPECT_EQ(timings.getFirstVerseNumber(), 3);
    EXPECT_EQ(timings.getLastVerseNumber(), 5);
    EXPECT_EQ(timings.getFirstTimingForPageNumber(57), timings.get(2));
    EXPECT_EQ(timings.getFirstTimingForPageNumber(99), nullptr);
}

TEST(AudioSectionsTest, ANewSectionHasAnUnnamedFileAndNoReferenceHasNoKey) {
    AudioSection section;
    EXPECT_FALSE(section.getAudioFile()->hasFilename());
    EXPECT_FALSE(section.hasReference());
    AudioSections sections;
    EXPECT_EQ(sections.getAudioSection(nullptr), nullptr);
    EXPECT_EQ(AudioSections::getReferenceString(nullptr), u"");
}

} // namespace
} // namespace rizezivor
