#pragma once

#include "books/AudioType.h"
#include "common/text/String.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace common {
class AudioFileInfo;
}
namespace rizezivor {
class AudioInfo;
class Timings;
}  // namespace rizezivor

namespace app {

/// The app's description of one piece of audio to play: it wraps the library's audio of a
/// chapter (none for a clip) and points at the one audio file now current. A chapter whose
/// audio is split into several files is played file by file; this object keeps the place.
/// Shared by reference; main thread only.
class AudioInfo {
public:
    /// Over the library's audio: a background audio takes the background file; otherwise the
    /// first of several files, or the single file, or none.
    AudioInfo(std::shared_ptr<rizezivor::AudioInfo> audioInfo, AudioType audioType);
    /// A clip of one file.
    explicit AudioInfo(std::shared_ptr<common::AudioFileInfo> audioFile);

    /// Makes the next file of a several-file audio current; false (nothing changed) at the end.
    bool getNextAudioFile();
    bool hasMultipleAudioFiles() const noexcept { return mMultipleAudioFiles; }
    /// False without library audio.
    bool hasTimings() const noexcept;
    /// The library audio's timings (made empty on first use). Requires library audio.
    const std::shared_ptr<rizezivor::Timings>& getTimings() const;
    /// Whether the current file has a name that is not blank.
    bool hasFilename() const noexcept;
    bool hasObfuscatedFilename() const noexcept;
    /// The current file's clear name (its obfuscated name when asked and it has one). Empty
    /// without a file.
    common::String getFilename(bool obfuscated = false) const;
    /// The current file's id; empty without a file.
    common::String getElementId() const;
    /// The name a downloaded copy is stored under: the file's audio source id, "_" and its clear
    /// name; empty without a file.
    common::String getDownloadFilename() const;
    /// 1 without library audio, else the library audio's chapter number.
    std::int32_t getChapterNumber() const;
    bool isDurationAuto() const;
    /// Milliseconds: 5000 without library audio, else the library audio's duration.
    double getDuration() const;
    /// Seconds: the library audio's total duration; 5 without library audio or without a total.
    double getAudioFileDuration() const;
    /// The milliseconds the audio lasts as far as is known before its recording is read: the
    /// duration the publication gives, else the end of its last timing; none when neither says.
    std::optional<std::int64_t> getKnownLength() const;
    bool hasBackgroundAudioFilename() const;
    std::shared_ptr<common::AudioFileInfo> getBackgroundAudioFileInfo() const;
    /// The background file's volume in percent; 0 without one.
    std::int32_t getBackgroundAudioVolume() const;
    /// The current file's external path, size and found flag; nothing (empty, 0) without a file.
    void setExternalFilePath(const common::String& path);
    common::String getExternalFilePath() const;
    bool hasAudioFileSize() const;
    std::int64_t getAudioFileSize() const;
    void setAudioFileSize(std::int64_t bytes);
    void setFound(bool found);
    /// Whole milliseconds of the files before the current one of a several-file audio; else 0.
    std::int64_t getDurationOfCompletedAudioFiles() const;
    /// A file's length in milliseconds read from the recording itself; none when unknown.
    using LengthReader = std::function<std::optional<std::int64_t>(const common::AudioFileInfo& file)>;
    struct FilesLength {
        std::int64_t total = 0;
        std::int64_t beforeCurrent = 0;
    };
    /// For a several-file audio: the length of all its files and of those before the current
    /// one, in milliseconds; each file counts with the duration the configuration gives it or,
    /// where it gives none, with what `read` finds (asked once per such file on the first call,
    /// the answers kept). None for other audio, or when a file's length stays unknown.
    std::optional<FilesLength> getLengthOfAudioFiles(const LengthReader& read);
    bool isBackground() const noexcept { return mAudioType == AudioType::background; }
    AudioType getAudioType() const noexcept { return mAudioType; }
    const std::shared_ptr<rizezivor::AudioInfo>& getLibraryAudioInfo() const noexcept { return mAudioInfo; }
    const std::shared_ptr<common::AudioFileInfo>& getAudioFileInfo() const noexcept { return mAudioFileInfo; }

private:
    std::shared_ptr<rizezivor::AudioInfo> mAudioInfo;
    std::shared_ptr<common::AudioFileInfo> mAudioFileInfo;
    std::vector<std::shared_ptr<common::AudioFileInfo>> mAudioFiles;
    bool mMultipleAudioFiles = false;
    /// Position in mAudioFiles of the next file to take; 1 once the first is current.
    std::int64_t mCurrentIndex = 0;
    /// Each file's length for getLengthOfAudioFiles, found on its first call.
    std::vector<std::optional<std::int64_t>> mFileLengths;
    bool mFileLengthsFound = false;
    AudioType mAudioType;
};

}  // namespace app
