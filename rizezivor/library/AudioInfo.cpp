/*
 * Holds the audio settings of a chapter or page and works out which file and duration apply. The
 * main file comes from the audio section when one is set, else from the object's own slot; a
 * non-empty file list goes before both in getFirstAudioFile, hasAudioFilename and the durations.
 * Getters of files and timings may create an empty object, so the queries use the has and find
 * methods first to avoid filling slots just by asking.
 */
#include "rizezivor/library/AudioInfo.h"

#include "common/text/StringUtils.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/library/Timings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace rizezivor {

using common::AudioFileInfo;
using common::String;
using common::StringUtils;

AudioInfo::AudioInfo()
    : mBackgroundAudioMode(BackgroundAudioMode::NONE), mTimingSourceType(common::AudioSourceType::ASSETS) {}

const String& AudioInfo::getTimingFilename(bool obfuscated) const noexcept {
    return obfuscated ? mObfTimingFilename : mTimingFilename;
}

void AudioInfo::setTimingFilename(const String& filename, bool obfuscated) {
    (obfuscated ? mObfTimingFilename : mTimingFilename) = filename;
}

bool AudioInfo::hasTimingFilename() const noexcept { return StringUtils::isNotBlank(mTimingFilename); }

const std::shared_ptr<Timings>& AudioInfo::getTimings() {
    if (!mTimings) mTimings = std::make_shared<Timings>();
    return mTimings;
}

// A list that getTimings made but nobody filled still counts as none.
bool AudioInfo::hasTimings() const noexcept { return mTimings && !mTimings->isEmpty(); }

std::shared_ptr<AudioFileInfo> AudioInfo::getAudioFile() {
    // While a section is set, the own file is neither made nor changed, and it shows again once
    // the section is cleared.
    if (mAudioSection) return mAudioSection->getAudioFile();
    if (!mAudioFile) mAudioFile = std::make_shared<AudioFileInfo>();
    return mAudioFile;
}

bool AudioInfo::hasAudioFile() const {
    // Uses findAudioFile because getAudioFile would create a file; one without a filename counts
    // as no audio file.
    auto file = findAudioFile();
    return file && file->hasFilename();
}

std::shared_ptr<AudioFileInfo> AudioInfo::findAudioFile() const {
    return mAudioSection ? mAudioSection->getAudioFile() : mAudioFile;
}

common::ObjectList<AudioFileInfo>& AudioInfo::getAudioFiles() {
    if (!mAudioFiles) mAudioFiles = std::make_unique<common::ObjectList<AudioFileInfo>>();
    return *mAudioFiles;
}

bool AudioInfo::hasAudioFiles() const noexcept { return mAudioFiles && !mAudioFiles->isEmpty(); }

std::shared_ptr<AudioFileInfo> AudioInfo::getFirstAudioFile() {
    // Without a list this can create the own file, so the result may have no filename.
    return hasAudioFiles() ? mAudioFiles->get(0) : getAudioFile();
}

std::shared_ptr<AudioFileInfo> AudioInfo::addAudioFile(const String& filename) {
    auto file = addAudioFile();
    file->setFilename(filename);
    return file;
}

std::shared_ptr<AudioFileInfo> AudioInfo::addAudioFile() {
    auto file = std::make_shared<AudioFileInfo>();
    getAudioFiles().add(file);
    return file;
}

bool AudioInfo::hasAudioFilename() const {
    // The first file answers for the whole list, whatever the later ones hold.
    if (hasAudioFiles()) return mAudioFiles->get(0)->hasFilename();
    return hasAudioFile();
}

std::shared_ptr<AudioFileInfo> AudioInfo::getBackgroundAudioFile() {
    if (!mBackgroundAudioFile) mBackgroundAudioFile = std::make_shared<AudioFileInfo>();
    return mBackgroundAudioFile;
}

bool AudioInfo::hasBackgroundAudioFilename() const noexcept {
    return mBackgroundAudioFile && mBackgroundAudioFile->hasFilename();
}

bool AudioInfo::isAudioSourceUsed(const String& sourceId) {
    // The main file counts only if it has a filename, while the background file below is compared
    // even without one.
    if (hasAudioFile()) {
        auto file = getAudioFile();
        if (file->hasAudioSourceId() && file->getAudioSourceId() == sourceId) return true;
    }
    return mBackgroundAudioFile && mBackgroundAudioFile->hasAudioSourceId() &&
           mBackgroundAudioFile->getAudioSourceId() == sourceId;
}

void AudioInfo::updateAudioSourceId(const String& oldId, const String& newId) {
    if (hasAudioFile()) {
        auto file = getAudioFile();
        // A file whose source id is null is left alone, whatever oldId is.
        if (!file->getAudioSourceId().isNull() && file->getAudioSourceId() == oldId) file->setAudioSourceId(newId);
    }
    if (mBackgroundAudioFile && !mBackgroundAudioFile->getAudioSourceId().isNull() &&
        mBackgroundAudioFile->getAudioSourceId() == oldId) {
        mBackgroundAudioFile->setAudioSourceId(newId);
    }
}

bool AudioInfo::hasAudioSourceType(const common::AudioSourceType& type) {
    if (hasAudioFile()) {
        auto fileType = getAudioFile()->getAudioSourceType();
        if (fileType && *fileType == type) return true;
    }
    if (mBackgroundAudioFile) {
        auto backgroundType = mBackgroundAudioFile->getAudioSourceType();
        return backgroundType && *backgroundType == type;
    }
    return false;
}

std::int64_t AudioInfo::getDurationOfAudioFiles() {
    // A non-empty list replaces the single file in the sum; the two are not added together.
    if (hasAudioFiles()) {
        std::int64_t total = 0;
        for (const auto& file : *mAudioFiles) total += file->getDuration();
        return total;
    }
    return hasAudioFile() ? getAudioFile()->getDuration() : 0;
}

std::int64_t AudioInfo::getTotalDuration() {
    if (isDurationAuto()) {
        // The default is for having no file at all: files whose durations are 0 give 0, not 5000.
        return (hasAudioFiles() || hasAudioFile()) ? getDurationOfAudioFiles() : DEFAULT_DURATION_MS;
    }
    // A set duration can lengthen the audio but not cut it: 8000 with files of 3000 and 4000 gives
    // 8000, with one file of 12000 it gives 12000.
    return std::max(mDuration, getDurationOfAudioFiles());
}

bool AudioInfo::hasImageFilename() const noexcept { return StringUtils::isNotBlank(mImageFilename); }

void AudioInfo::setDurationSeconds(const String& text) {
    std::string ascii;
    // Decided from the whole text before the loop, since a point may come before the comma:
    // "1.234,5" becomes "1234.5" and gives 1234500 ms, while "1,234.5" becomes "1.2345" and gives
    // 1234 ms.
    const bool decimalComma = text.indexOf(u',') >= 0;
    for (char16_t c : text.view()) {
        // Stopping at the first character beyond ASCII keeps the number before it and makes the
        // cast to char exact.
        if (c > 0x7F) break;
        char a = static_cast<char>(c);
        if (decimalComma && a == ',') a = '.';
        else if (decimalComma && a == '.') continue;  // a grouping mark beside a decimal comma
        ascii.push_back(a);
    }
    double seconds = 0;
    // from_chars ignores the locale and leaves seconds at 0 when it fails, as for "abc", a leading
    // space or plus sign, or a number too large for a double.
    std::from_chars(ascii.data(), ascii.data() + ascii.size(), seconds);
    const double milliseconds = std::trunc(seconds * 1000.0);
    // from_chars also accepts "nan", which clamp would let through, and converting it to an
    // integer is undefined.
    if (std::isnan(milliseconds)) {
        mDuration = 0;
    } else {
        // Clamping comes before the cast so that huge values and "inf" fit: 3000000 seconds is
        // held at 2147483647 ms. A negative result is stored as it is and counts as automatic.
        mDuration = static_cast<std::int64_t>(std::clamp(milliseconds, double(std::numeric_limits<std::int32_t>::min()),
                                                         double(std::numeric_limits<std::int32_t>::max())));
    }
}

} // namespace rizezivor
