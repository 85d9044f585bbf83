#include "rizezivor/phrases/PhrasesInfo.h"

#include "common/build/TomewrightProgram.h"
#include "common/lang/Create.h"
#include "common/text/Exceptions.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/phrases/SyncTask.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using Algorithm = SyncTaskAdjustBoundaryAlgorithm;

TEST(PhrasesInfoTest, NewSettingsHaveTheirDefaults) {
    PhrasesInfo info;
    EXPECT_EQ(info.getExportType(), PhrasesExportType::NONE);
    EXPECT_FALSE(info.isIncludeAbcInPhraseMarkers());
    EXPECT_FALSE(info.isIncludeSectionHeadings());
    EXPECT_FALSE(info.isZudure());
    EXPECT_EQ(info.getTimingLevel(), TimingLevel::PHRASE_LEVEL);
    EXPECT_EQ(info.getLanguageCode(), u"eo");
    EXPECT_TRUE(info.hasLanguageCode());
    EXPECT_FALSE(info.hasEspeakDataFolder());
    EXPECT_EQ(info.getSyncChanges(), nullptr);
    EXPECT_EQ(info.getSyncTool(), SyncTool::ZUDURE);
    EXPECT_EQ(info.getProcessingMode(), SyncTaskProcessingMode::MULTIPLE_TASKS);
    EXPECT_EQ(info.getTimingsOutputFolderType(), TimingFolderType::APP_DATA);
    EXPECT_EQ(info.getAdjustBoundaryAlgorithm(), Algorithm::PERCENT_50);
    EXPECT_DOUBLE_EQ(info.getAdjustBoundaryValue(), 50.0);
    EXPECT_FALSE(info.hasBook());
    EXPECT_FALSE(info.hasBookCollection());
    EXPECT_EQ(info.getAudioList(), nullptr);

    struct Detect {
        SyncTaskDetect& detect;
        SyncTaskDetectMode mode;
        double min, max, fixed;
    };
    const Detect detects[] = {
        {info.getDetectHeadChapter1(), SyncTaskDetectMode::AUTO_DETECT, 6, 12, 6},
        {info.getDetectHeadChapter2(), SyncTaskDetectMode::AUTO_DETECT, 3, 6, 3},
        {info.getDetectTailChapter1(), SyncTaskDetectMode::NONE, 0, 0, 0},
        {info.getDetectTailChapter2(), SyncTaskDetectMode::NONE, 0, 0, 0},
    };
    for (const Detect& d : detects) {
        EXPECT_EQ(d.detect.getDetectMode(), d.mode);
        EXPECT_DOUBLE_EQ(d.detect.getAutoDetectMinSeconds(), d.min);
        EXPECT_DOUBLE_EQ(d.detect.getAutoDetectMaxSeconds(), d.max);
        EXPECT_DOUBLE_EQ(d.detect.getFixedSeconds(), d.fixed);
    }
    info.getDetectTailChapter1().setFixedSeconds(2.5);
    EXPECT_DOUBLE_EQ(info.getDetectTailChapter1().getFixedSeconds(), 2.5) << "the records are changed in place";
}

TEST(PhrasesInfoTest, LettersFollowTheFlagOrTheExportType) {
    struct Case {
        PhrasesExportType type;
        bool letters;
    };
    const Case cases[] = {{PhrasesExportType::TAB, true}, {PhrasesExportType::ZUDURE, true},
                          {PhrasesExportType::DOCX, false}, {PhrasesExportType::CSV, false}, {PhrasesExportType::NONE, false}};
    for (const Case& c : cases) {
        PhrasesInfo info;
        info.setExportType(c.type);
        EXPECT_EQ(info.isIncludeAbcInPhraseMarkers(), c.letters) << c.type.getText().toUtf8();
        EXPECT_EQ(info.isZudure(), c.type == PhrasesExportType::ZUDURE);
        info.setIncludeAbcInPhraseMarkers(true);
        EXPECT_TRUE(info.isIncludeAbcInPhraseMarkers());
    }
}

TEST(PhrasesInfoTest, SyncChangesAreTheLibrarysConfiguration) {
    PhrasesInfo info;
    auto library = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
    info.setLibrary(library);
    EXPECT_EQ(info.getSyncChanges(), &library->getConfig().getSyncChanges());
}

TEST(PhrasesInfoTest, EnumerationsByTextNameAndOrdinal) {
    EXPECT_EQ(PhrasesExportType::fromString(u"phrases"), PhrasesExportType::TAB);
    EXPECT_FALSE(PhrasesExportType::fromString(u"tab").has_value());
    EXPECT_FALSE(PhrasesExportType::fromString(u"Docx").has_value());
    EXPECT_EQ(PhrasesExportType::valueOf("TAB"), PhrasesExportType::TAB);
    EXPECT_THROW(PhrasesExportType::valueOf("phrases"), common::InvalidArgumentException);
    EXPECT_EQ(PhrasesExportType::fromOrdinal(4), PhrasesExportType::TAB);
    EXPECT_FALSE(PhrasesExportType::fromOrdinal(5).has_value());
    EXPECT_EQ(TimingFolderType::fromString(u"app-data"), TimingFolderType::APP_DATA);
    EXPECT_FALSE(TimingFolderType::fromOrdinal(2).has_value());

    EXPECT_EQ(SyncTaskDetectMode::fromString(u"fixed"), SyncTaskDetectMode::FIXED_LENGTH);
    EXPECT_FALSE(SyncTaskDetectMode::fromString(u"FIXED_LENGTH").has_value());
    EXPECT_FALSE(SyncTaskDetectMode::fromString(u"Fixed").has_value());
    EXPECT_EQ(SyncTaskDetectMode::valueOf("FIXED_LENGTH"), SyncTaskDetectMode::FIXED_LENGTH);
    EXPECT_EQ(Algorithm::fromOrdinal(5), Algorithm::RATE);
    EXPECT_FALSE(Algorithm::fromOrdinal(6).has_value());
    EXPECT_FALSE(Algorithm::fromOrdinal(-1).has_value());
    EXPECT_EQ(Algorithm::fromString(u"percent50"), Algorithm::PERCENT_50);
    EXPECT_EQ(SyncTaskProcessingMode::fromString(u"job"), SyncTaskProcessingMode::SINGLE_JOB);
    EXPECT_TRUE(SyncTool::ZUDURE.isZudure() && !SyncTool::ZUDURE.isAero());
    EXPECT_TRUE(SyncTool::fromString(u"aero")->isAero());
}

TEST(SyncTaskTest, NewTaskAndBoundaryDefaults) {
    SyncTask task;
    EXPECT_EQ(task.getZudureVersion(), u"");
    EXPECT_DOUBLE_EQ(task.getAudioDuration(), 0.0);
    EXPECT_EQ(task.getDetectHead().getDetectMode(), SyncTaskDetectMode::NONE);
    EXPECT_EQ(task.getDetectTail().getDetectMode(), SyncTaskDetectMode::NONE);
    EXPECT_DOUBLE_EQ(task.getDetectHead().getFixedSeconds(), 0.0);
    EXPECT_FALSE(task.hasAdjustBoundaryAlgorithm());
    task.setAdjustBoundaryAlgorithm(Algorithm::PERCENT);
    EXPECT_TRUE(task.hasAdjustBoundaryAlgorithm());
    EXPECT_DOUBLE_EQ(task.getAdjustBoundaryValue(), 0.0) << "only the caller copies a default in";

    task.getDetectHead().setDetectMode(SyncTaskDetectMode::AUTO_DETECT);
    EXPECT_TRUE(task.getDetectHead().isAutoDetect());
    EXPECT_FALSE(task.getDetectTail().isAutoDetect()) << "head and tail are two records";

    struct Case {
        Algorithm algorithm;
        double value;
        bool needsValue;
    };
    const Case cases[] = {{Algorithm::NONE, 0.0, false},          {Algorithm::PERCENT, 50.0, true},
                          {Algorithm::PERCENT_50, 50.0, false},   {Algorithm::AFTER_CURRENT, 0.2, true},
                          {Algorithm::BEFORE_NEXT, 0.2, true},    {Algorithm::RATE, 20.0, true}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(SyncTask::getDefaultAdjustBoundaryValue(c.algorithm), c.value) << c.algorithm.getText().toUtf8();
        EXPECT_EQ(SyncTask::needsAdjustBoundaryValue(c.algorithm), c.needsValue) << c.algorithm.getText().toUtf8();
    }
}

} // namespace
} // namespace rizezivor
