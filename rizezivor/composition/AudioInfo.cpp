/*
 * Holds the audio of one chapter and answers questions about it: which file to play, where its
 * timings are, which sources it uses and how long it lasts. The main file comes from an attached
 * audio section if there is one, and otherwise from the object's own file. A separate file list,
 * once it has entries, takes precedence for the first file and for the duration. Getters create
 * missing records on demand, while the has... and find... methods only look, so a query never
 * makes an empty record count as content.
 */
#include "rizezivor/library/AudioInfo.h"

#include "common/text/StringUtils.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/library/Timings.h"

#include <unicode/fmtable.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>

#include <algorithm>
#include <cmath>
#include <memory>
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

// Creates an empty list on first use; hasTimings() still answers false until an entry is added.
const std::shared_ptr<Timings>& AudioInfo::getTimings() {
    if (!mTimings) mTimings = std::make_shared<Timings>();
    return mTimings;
}

bool AudioInfo::hasTimings() const noexcept { return mTimings && !mTimings->isEmpty(); }

// With a section attached its file is returned as it is, which can be null; without one an empty
// file is created, so the result is then never null.
std::shared_ptr<AudioFileInfo> AudioInfo::getAudioFile() {
    if (mAudioSection) return mAudioSection->getAudioFile();
    if (!mAudioFile) mAudioFile = std::make_shared<AudioFileInfo>();
    return mAudioFile;
}

bool AudioInfo::hasAudioFile() const {
    // By reference: the download page counts files on every progress event.
    const auto& file = mAudioSection ? mAudioSection->getAudioFile() : mAudioFile;
    return file && file->hasFilename();
}

bool AudioInfo::isAudioFileFound() const {
    const auto& file = mAudioSection ? mAudioSection->getAudioFile() : mAudioFile;
    return file && file->isFound();
}

// Unlike getAudioFile() this creates nothing: the result can be null, or a file without a
// filename.
std::shared_ptr<AudioFileInfo> AudioInfo::findAudioFile() const {
    return mAudioSection ? mAudioSection->getAudioFile() : mAudioFile;
}

common::ObjectList<AudioFileInfo>& AudioInfo::getAudioFiles() {
    if (!mAudioFiles) mAudioFiles = std::make_unique<common::ObjectList<AudioFileInfo>>();
    return *mAudioFiles;
}

bool AudioInfo::hasAudioFiles() const noexcept { return mAudioFiles && !mAudioFiles->isEmpty(); }

std::shared_ptr<AudioFileInfo> AudioInfo::getFirstAudioFile() {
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

// When the list has entries only its first one decides; a name further down does not count.
bool AudioInfo::hasAudioFilename() const {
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

// The main file counts only once it has a filename, the background file as soon as it has a source
// id.
bool AudioInfo::isAudioSourceUsed(const String& sourceId) {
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
    if (hasAudioFiles()) {
        std::int64_t total = 0;
        for (const auto& file : *mAudioFiles) total += file->getDuration();
        return total;
    }
    return hasAudioFile() ? getAudioFile()->getDuration() : 0;
}

// In automatic mode the files set the length, with a default when there are none. Otherwise the
// stored duration is a minimum: with 5000 stored and files of 7000 the result is 7000, with files
// of 3000 it is 5000.
std::int64_t AudioInfo::getTotalDuration() {
    if (isDurationAuto()) {
        return (hasAudioFiles() || hasAudioFile()) ? getDurationOfAudioFiles() : DEFAULT_DURATION_MS;
    }
    return std::max(mDuration, getDurationOfAudioFiles());
}

bool AudioInfo::hasImageFilename() const noexcept { return StringUtils::isNotBlank(mImageFilename); }

namespace {

// The number at the start of the text, read with the French locale's symbols when the text
// holds a comma and with the British locale's otherwise; 0 when it starts with none.
double readDurationNumber(const String& text) {
    if (text.isNull()) return 0;
    const bool decimalComma = text.indexOf(u',') >= 0;
    // Each thread keeps its own pair of formatters, built on first use, so parsing needs no lock.
    // A failed build leaves the slot empty and is tried again on the next call.
    thread_local std::unique_ptr<icu::NumberFormat> formats[2];
    std::unique_ptr<icu::NumberFormat>& format = formats[decimalComma ? 1 : 0];
    if (!format) {
        UErrorCode status = U_ZERO_ERROR;
        format.reset(icu::NumberFormat::createInstance(icu::Locale(decimalComma ? "fr" : "en_GB"), status));
        if (U_FAILURE(status)) format.reset();
        if (!format) return 0;
    }
    const std::u16string_view view = text.view();
    icu::Formattable number;
    icu::ParsePosition position(0);
    format->parse(icu::UnicodeString(view.data(), static_cast<std::int32_t>(view.size())), number, position);
    // Index 0 means that nothing was read. Trailing text is accepted: "12.5 s" gives 12.5, and
    // "2,5" gives 2.5 through the French format.
    if (position.getIndex() == 0) return 0;
    UErrorCode status = U_ZERO_ERROR;
    const double value = number.getDouble(status);
    return U_SUCCESS(status) ? value : 0;
}

} // namespace

void AudioInfo::setDurationSeconds(double seconds) {
    const double milliseconds = std::trunc(seconds * 1000.0);
    // NaN has to be caught here, because clamp() lets it through and converting it to an integer
    // is undefined.
    if (std::isnan(milliseconds)) {
        mDuration = 0;
        return;
    }
    // The fraction of a millisecond is dropped and the result kept within 32-bit range: 2.5
    // seconds give 2500, while 3000000 seconds would be 3000000000 and end as 2147483647.
    mDuration = static_cast<std::int64_t>(std::clamp(milliseconds, double(std::numeric_limits<std::int32_t>::min()),
                                                     double(std::numeric_limits<std::int32_t>::max())));
}

void AudioInfo::setDurationSeconds(const String& text) { setDurationSeconds(readDurationNumber(text)); }

String AudioInfo::getDamId() { return hasAudioFile() ? getAudioFile()->getDamId() : String(); }

} // namespace rizezivor
