#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSourceType.h"
#include "common/text/String.h"
#include "rizezivor/library/BackgroundAudioMode.h"

#include <cstdint>
#include <memory>

namespace rizezivor {

class AudioSection;
class Timing;
class Timings;

/// The audio of one chapter or story-book page: its audio file (or several played in turn),
/// an optional audio section that supplies the file instead, a background audio file, the
/// timing file and its timings, a duration and a picture. Plain data, one thread at a time;
/// shared by the book's audio list, its audio lookup and the chapter.
class AudioInfo {
public:
    /// Length of audio that has neither a set duration nor any audio file.
    static constexpr std::int64_t DEFAULT_DURATION_MS = 5000;

    AudioInfo();

    std::int32_t getChapterNumber() const noexcept { return mChapterNumber; }
    void setChapterNumber(std::int32_t chapterNumber) noexcept { mChapterNumber = chapterNumber; }
    std::int32_t getPageNumber() const noexcept { return mChapterNumber; }

    const common::String& getTimingFilename() const noexcept { return mTimingFilename; }
    const common::String& getTimingFilename(bool obfuscated) const noexcept;
    void setTimingFilename(const common::String& filename) { mTimingFilename = filename; }
    void setTimingFilename(const common::String& filename, bool obfuscated);
    bool hasTimingFilename() const noexcept;
    const common::AudioSourceType& getTimingSourceType() const noexcept { return mTimingSourceType; }
    void setTimingSourceType(const common::AudioSourceType& type) noexcept { mTimingSourceType = type; }

    /// The timing list, made empty on first call.
    const std::shared_ptr<Timings>& getTimings();
    bool hasTimings() const noexcept;
    /// Appends a timing made from start and end texts in seconds (the 10 ms rule applies).
    std::shared_ptr<Timing> addTiming(const common::String& start, const common::String& end);

    /// The section's audio file when a section is set, else the own file (made on first call).
    std::shared_ptr<common::AudioFileInfo> getAudioFile();
    bool hasAudioFile() const;
    /// True when the file getAudioFile gives is found on the device; makes no file.
    bool isAudioFileFound() const;
    /// The file getAudioFile gives, without making one; null when there is none.
    std::shared_ptr<common::AudioFileInfo> findAudioFile() const;
    /// The list of files, without making it; null when there is none.
    const common::ObjectList<common::AudioFileInfo>* findAudioFiles() const noexcept { return mAudioFiles.get(); }
    common::ObjectList<common::AudioFileInfo>& getAudioFiles();
    bool hasAudioFiles() const noexcept;
    std::shared_ptr<common::AudioFileInfo> getFirstAudioFile();
    std::shared_ptr<common::AudioFileInfo> addAudioFile(const common::String& filename);
    std::shared_ptr<common::AudioFileInfo> addAudioFile();
    bool hasAudioFilename() const;

    const std::shared_ptr<AudioSection>& getAudioSection() const noexcept { return mAudioSection; }
    void setAudioSection(const std::shared_ptr<AudioSection>& section) { mAudioSection = section; }
    bool hasAudioSection() const noexcept { return mAudioSection != nullptr; }

    /// The background file, made empty on first call.
    std::shared_ptr<common::AudioFileInfo> getBackgroundAudioFile();
    bool hasBackgroundAudioFile() const noexcept { return mBackgroundAudioFile != nullptr; }
    /// The background file, without making one; null when there is none.
    const std::shared_ptr<common::AudioFileInfo>& findBackgroundAudioFile() const noexcept { return mBackgroundAudioFile; }
    bool hasBackgroundAudioFilename() const noexcept;
    void removeBackgroundAudioFile() { mBackgroundAudioFile.reset(); }
    const BackgroundAudioMode& getBackgroundAudioMode() const noexcept { return mBackgroundAudioMode; }
    void setBackgroundAudioMode(const BackgroundAudioMode& mode) noexcept { mBackgroundAudioMode = mode; }

    bool isAudioSourceUsed(const common::String& sourceId);
    void updateAudioSourceId(const common::String& oldId, const common::String& newId);
    bool hasAudioSourceType(const common::AudioSourceType& type);

    std::int64_t getDuration() const noexcept { return mDuration; }
    void setDuration(std::int64_t milliseconds) noexcept { mDuration = milliseconds; }
    bool isDurationAuto() const noexcept { return mDuration <= 0; }
    void setDurationAsAuto() noexcept { mDuration = 0; }
    /// The duration in seconds, with its fraction.
    double getDurationSeconds() const noexcept { return static_cast<double>(mDuration) / 1000.0; }
    /// Seconds times 1000, cut toward zero and held at the 32-bit limits; not a number gives 0.
    void setDurationSeconds(double seconds);
    /// A seconds text: with a comma it is read as French numbers are written (decimal comma),
    /// else as British ones; the number at the start of the text counts (12.5s is 12.5), and a
    /// text that does not start with one gives 0 (automatic).
    void setDurationSeconds(const common::String& text);
    std::int64_t getDurationOfAudioFiles();
    std::int64_t getTotalDuration();

    /// The audio file's DAM id when there is an audio file; null otherwise.
    common::String getDamId();

    const common::String& getImageFilename() const noexcept { return mImageFilename; }
    void setImageFilename(const common::String& filename) { mImageFilename = filename; }
    bool hasImageFilename() const noexcept;

private:
    std::int32_t mChapterNumber = 0;
    std::shared_ptr<common::AudioFileInfo> mAudioFile;
    std::unique_ptr<common::ObjectList<common::AudioFileInfo>> mAudioFiles;
    std::shared_ptr<AudioSection> mAudioSection;
    std::shared_ptr<common::AudioFileInfo> mBackgroundAudioFile;
    BackgroundAudioMode mBackgroundAudioMode;
    common::String mTimingFilename;
    common::String mObfTimingFilename;
    std::shared_ptr<Timings> mTimings;
    common::AudioSourceType mTimingSourceType;
    std::int64_t mDuration = 0;
    common::String mImageFilename;
};

} // namespace rizezivor
