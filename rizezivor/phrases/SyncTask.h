#pragma once

#include "common/text/String.h"
#include "rizezivor/phrases/SyncTaskAdjustBoundaryAlgorithm.h"
#include "rizezivor/phrases/SyncTaskDetect.h"

#include <cstdint>

namespace rizezivor {

/// One text-audio synchronisation task, normally one chapter: its phrase file and audio file,
/// the timing file the alignment tool is to write, and the settings the tool is given. The
/// head and tail detection belong to the task and are changed in place.
class SyncTask {
public:
    SyncTask() = default;

    const common::String& getBookId() const noexcept { return mBookId; }
    void setBookId(const common::String& id) { mBookId = id; }
    std::int32_t getChapterNumber() const noexcept { return mChapterNumber; }
    void setChapterNumber(std::int32_t number) noexcept { mChapterNumber = number; }
    const common::String& getTaskDescription() const noexcept { return mTaskDescription; }
    void setTaskDescription(const common::String& description) { mTaskDescription = description; }
    const common::String& getPhrasesFilename() const noexcept { return mPhrasesFilename; }
    void setPhrasesFilename(const common::String& filename) { mPhrasesFilename = filename; }
    /// A task without an audio file name is left out of a job.
    const common::String& getAudioFilename() const noexcept { return mAudioFilename; }
    void setAudioFilename(const common::String& filename) { mAudioFilename = filename; }
    const common::String& getOutputFilename() const noexcept { return mOutputFilename; }
    void setOutputFilename(const common::String& filename) { mOutputFilename = filename; }
    /// Up to three numbers separated by points; it decides one key of the task string.
    const common::String& getZudureVersion() const noexcept { return mZudureVersion; }
    void setZudureVersion(const common::String& version) { mZudureVersion = version; }
    const common::String& getLangCode() const noexcept { return mLangCode; }
    void setLangCode(const common::String& code) { mLangCode = code; }
    /// Seconds.
    double getAudioDuration() const noexcept { return mAudioDuration; }
    void setAudioDuration(double seconds) noexcept { mAudioDuration = seconds; }
    SyncTaskDetect& getDetectHead() noexcept { return mDetectHead; }
    const SyncTaskDetect& getDetectHead() const noexcept { return mDetectHead; }
    SyncTaskDetect& getDetectTail() noexcept { return mDetectTail; }
    const SyncTaskDetect& getDetectTail() const noexcept { return mDetectTail; }
    const SyncTaskAdjustBoundaryAlgorithm& getAdjustBoundaryAlgorithm() const noexcept { return mAdjustBoundaryAlgorithm; }
    void setAdjustBoundaryAlgorithm(const SyncTaskAdjustBoundaryAlgorithm& algorithm) noexcept {
        mAdjustBoundaryAlgorithm = algorithm;
    }
    bool hasAdjustBoundaryAlgorithm() const noexcept {
        return !(mAdjustBoundaryAlgorithm == SyncTaskAdjustBoundaryAlgorithm::NONE);
    }
    /// The algorithm's parameter; setting an algorithm leaves it as it is.
    double getAdjustBoundaryValue() const noexcept { return mAdjustBoundaryValue; }
    void setAdjustBoundaryValue(double value) noexcept { mAdjustBoundaryValue = value; }

    /// The value an algorithm takes when none is chosen (PERCENT 50, RATE 20, ...).
    static double getDefaultAdjustBoundaryValue(const SyncTaskAdjustBoundaryAlgorithm& algorithm) noexcept;
    /// Whether the algorithm takes a value of its own (PERCENT_50 does not).
    static bool needsAdjustBoundaryValue(const SyncTaskAdjustBoundaryAlgorithm& algorithm) noexcept;

private:
    common::String mBookId;
    std::int32_t mChapterNumber = 0;
    common::String mTaskDescription;
    common::String mPhrasesFilename;
    common::String mAudioFilename;
    common::String mOutputFilename;
    common::String mZudureVersion{u""};
    common::String mLangCode;
    double mAudioDuration = 0.0;
    SyncTaskDetect mDetectHead;
    SyncTaskDetect mDetectTail;
    SyncTaskAdjustBoundaryAlgorithm mAdjustBoundaryAlgorithm = SyncTaskAdjustBoundaryAlgorithm::NONE;
    double mAdjustBoundaryValue = 0.0;
};

} // namespace rizezivor
