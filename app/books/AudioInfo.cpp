/*
 * Presents one piece of audio to the app, whether a chapter, a background track or a clip, through
 * a single current file. The constructors choose that file, and getNextAudioFile moves it along
 * when a chapter has several. Names, id, path, size and found flag come from the current file, so
 * their answers change with each step; timings, chapter number and durations come from the library
 * audio and do not. Where either source is absent, most queries answer with a fallback value. The
 * length sums use the same index as the stepping.
 */
#include "books/AudioInfo.h"

#include "common/media/AudioFileInfo.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <algorithm>
#include <stdexcept>

namespace app {

AudioInfo::AudioInfo(std::shared_ptr<rizezivor::AudioInfo> audioInfo, AudioType audioType)
    : mAudioInfo(std::move(audioInfo)), mAudioType(audioType) {
    if (!mAudioInfo) return;
    if (mAudioType == AudioType::background) {
        mAudioFileInfo = mAudioInfo->getBackgroundAudioFile();
        // Returning here leaves mMultipleAudioFiles false, so a background audio never steps on to
        // the chapter's own files.
        return;
    }
    if (mAudioInfo->hasAudioFiles()) {
        mMultipleAudioFiles = true;
        const auto& files = mAudioInfo->getAudioFiles();
        mAudioFiles.assign(files.begin(), files.end());
        // Makes the first file current and leaves mCurrentIndex at 1, which the length sums below
        // rely on.
        getNextAudioFile();
    } else if (mAudioInfo->hasAudioFile()) {
        mAudioFileInfo = mAudioInfo->getAudioFile();
    }
}

// mAudioInfo stays null for a clip, so the library queries take their fallbacks: chapter 1, no
// timings, 5000 ms.
AudioInfo::AudioInfo(std::shared_ptr<common::AudioFileInfo> audioFile)
    : mAudioFileInfo(std::move(audioFile)), mAudioType(AudioType::clip) {}

// mCurrentIndex is one ahead of the current file. With three files it is 1 after construction; two
// more calls succeed and bring it to 3, and the next returns false with the third file still
// current.
bool AudioInfo::getNextAudioFile() {
    if (!mMultipleAudioFiles || mCurrentIndex >= static_cast<std::int64_t>(mAudioFiles.size())) return false;
    mAudioFileInfo = mAudioFiles[static_cast<std::size_t>(mCurrentIndex)];
    ++mCurrentIndex;
    return true;
}

bool AudioInfo::hasTimings() const noexcept { return mAudioInfo && mAudioInfo->hasTimings(); }

const std::shared_ptr<rizezivor::Timings>& AudioInfo::getTimings() const {
    // The result is a reference into the library audio, so there is nothing to return without one.
    // hasTimings is false in that case and can be asked first.
    if (!mAudioInfo) throw std::logic_error("AudioInfo::getTimings: no library audio");
    return mAudioInfo->getTimings();
}

bool AudioInfo::hasFilename() const noexcept { return mAudioFileInfo && mAudioFileInfo->hasFilename(); }

bool AudioInfo::hasObfuscatedFilename() const noexcept {
    return mAudioFileInfo && mAudioFileInfo->hasObfuscatedFilename();
}

common::String AudioInfo::getFilename(bool obfuscated) const {
    if (!mAudioFileInfo) return u"";
    const common::String& name = mAudioFileInfo->getFilename(obfuscated && mAudioFileInfo->hasObfuscatedFilename());
    return name.isNull() ? common::String(u"") : name;
}

common::String AudioInfo::getElementId() const {
    if (!mAudioFileInfo || mAudioFileInfo->getId().isNull()) return u"";
    return mAudioFileInfo->getId();
}

common::String AudioInfo::getDownloadFilename() const {
    if (!mAudioFileInfo) return u"";
    const common::String& source = mAudioFileInfo->getAudioSourceId();
    // The name part is always the clear one. A null source id counts as empty, so the result then
    // starts with "_".
    return (source.isNull() ? common::String(u"") : source) + u"_" + getFilename();
}

std::int32_t AudioInfo::getChapterNumber() const { return mAudioInfo ? mAudioInfo->getChapterNumber() : 1; }

bool AudioInfo::isDurationAuto() const { return mAudioInfo && mAudioInfo->isDurationAuto(); }

double AudioInfo::getDuration() const {
    return mAudioInfo ? static_cast<double>(mAudioInfo->getDuration()) : 5000.0;
}

// Seconds, where getDuration gives milliseconds: a total of 65500 gives 65.5.
double AudioInfo::getAudioFileDuration() const {
    if (!mAudioInfo) return 5.0;
    const std::int64_t total = mAudioInfo->getTotalDuration();
    return total > 0 ? static_cast<double>(total) / 1000.0 : 5.0;
}

std::optional<std::int64_t> AudioInfo::getKnownLength() const {
    if (!mAudioInfo) return std::nullopt;
    // A total made of the default alone (no duration given, no file's length) says nothing.
    if (!mAudioInfo->isDurationAuto() || mAudioInfo->getDurationOfAudioFiles() > 0) {
        // A total of 0 or less is not returned; the search goes on to the timings.
        if (const std::int64_t total = mAudioInfo->getTotalDuration(); total > 0) return total;
    }
    if (!mAudioInfo->hasTimings()) return std::nullopt;
    const auto last = mAudioInfo->getTimings()->getLastTiming();
    if (!last || last->getEnd() <= 0) return std::nullopt;
    return last->getEnd();
}

bool AudioInfo::hasBackgroundAudioFilename() const { return mAudioInfo && mAudioInfo->hasBackgroundAudioFile(); }

// Asks the library audio and not the current file, so a chapter can find its background while its
// own recording is current.
std::shared_ptr<common::AudioFileInfo> AudioInfo::getBackgroundAudioFileInfo() const {
    return mAudioInfo ? mAudioInfo->findBackgroundAudioFile() : nullptr;
}

std::int32_t AudioInfo::getBackgroundAudioVolume() const {
    const auto file = getBackgroundAudioFileInfo();
    return file ? file->getVolume() : 0;
}

// The setters change the AudioFileInfo that this object shares with the library, so other holders
// of that file see the change. After getNextAudioFile they act on the new file.
void AudioInfo::setExternalFilePath(const common::String& path) {
    if (mAudioFileInfo) mAudioFileInfo->setExternalFilePath(path);
}

common::String AudioInfo::getExternalFilePath() const {
    if (!mAudioFileInfo || mAudioFileInfo->getExternalFilePath().isNull()) return u"";
    return mAudioFileInfo->getExternalFilePath();
}

bool AudioInfo::hasAudioFileSize() const { return mAudioFileInfo && mAudioFileInfo->hasAudioFileSize(); }

std::int64_t AudioInfo::getAudioFileSize() const { return mAudioFileInfo ? mAudioFileInfo->getAudioFileSize() : 0; }

void AudioInfo::setAudioFileSize(std::int64_t bytes) {
    if (mAudioFileInfo) mAudioFileInfo->setAudioFileSize(bytes);
}

void AudioInfo::setFound(bool found) {
    if (mAudioFileInfo) mAudioFileInfo->setFound(found);
}

std::int64_t AudioInfo::getDurationOfCompletedAudioFiles() const {
    if (!mMultipleAudioFiles || mCurrentIndex <= 1) return 0;
    double total = 0;
    // The file before the current one is at mCurrentIndex - 2. With the third file current the
    // index is 3, so files 0 and 1 are summed. The current file is not counted, even when it has
    // played to its end.
    const auto last = std::min<std::int64_t>(mCurrentIndex - 2, static_cast<std::int64_t>(mAudioFiles.size()) - 1);
    for (std::int64_t i = 0; i <= last; ++i) {
        const auto& file = mAudioFiles[static_cast<std::size_t>(i)];
        if (file) total += static_cast<double>(file->getDuration());
    }
    return static_cast<std::int64_t>(total);
}

std::optional<AudioInfo::FilesLength> AudioInfo::getLengthOfAudioFiles(const LengthReader& read) {
    if (!mMultipleAudioFiles || mAudioFiles.empty()) return std::nullopt;
    if (!mFileLengthsFound) {
        // Set before the reading, so an unknown length is kept as an answer too and is not asked
        // for again. Later calls use the kept lengths whatever reader they pass.
        mFileLengthsFound = true;
        for (const auto& file : mAudioFiles) {
            std::optional<std::int64_t> length;
            if (file && file->hasDuration()) {
                length = file->getDuration();
            } else if (file && read) {
                length = read(*file);
            }
            // A missing file or failed reading still adds an entry, which keeps mFileLengths in
            // step with mAudioFiles.
            mFileLengths.push_back(length);
        }
    }
    FilesLength result;
    for (std::size_t i = 0; i < mFileLengths.size(); ++i) {
        // One unknown length makes the whole result none, since a partial total would pass for a
        // shorter audio.
        if (!mFileLengths[i]) return std::nullopt;
        result.total += *mFileLengths[i];
        // Lengths of 60000, 45000 and 30000 with the second file current (index 2) give a total of
        // 135000 and 60000 before the current one.
        if (static_cast<std::int64_t>(i) + 1 < mCurrentIndex) result.beforeCurrent += *mFileLengths[i];
    }
    return result;
}

}  // namespace app
