/*
 * Keeps the data of one audio file and derives further values from its names and ids. The DAM id
 * is searched for in the file name on first request, and the audio type and fileset id are then
 * cut from it by position. Download dates pass through a fixed text format, and text that cannot
 * be read leaves the stored date as it was.
 */
#include "common/media/AudioFileInfo.h"

#include "common/media/MediaFileVisit.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

#include <unicode/locid.h>
#include <unicode/parsepos.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <chrono>

namespace common {

namespace {

// Six characters, one letter, one digit and "DA" make ten; the optional "16" or "-opus16" of the
// pattern lies beyond them.
constexpr int kDamIdLength = 10;

const Regex& damIdPattern() {
    static const Regex pattern =
        Regex::compile(String(AudioFileInfo::VOZO_FILESET_ID_PATTERN), Regex::CaseInsensitive);
    return pattern;
}

} // namespace

bool AudioFileInfo::hasId() const noexcept {
    return StringUtils::isNotBlank(mId);
}

bool AudioFileInfo::hasAudioSourceId() const noexcept {
    return StringUtils::isNotBlank(mAudioSourceId);
}

void AudioFileInfo::setFilename(const String& filename, bool obfuscated) {
    if (obfuscated) {
        // The DAM id search ignores this name, so its state is not reset here.
        mObfAudioFilename = filename;
    } else {
        setFilename(filename);
    }
}

bool AudioFileInfo::hasFilename() const noexcept {
    return StringUtils::isNotBlank(mAudioFilename);
}

bool AudioFileInfo::hasObfuscatedFilename() const noexcept {
    return StringUtils::isNotBlank(mObfAudioFilename);
}

bool AudioFileInfo::hasDownloadUrl() const noexcept {
    return StringUtils::isNotBlank(mDownloadUrl);
}

void AudioFileInfo::setVolume(std::int32_t percent) noexcept {
    // 150 is stored as 100, while -5 stays -5.
    mVolume = std::min(percent, MAX_VOLUME);
}

void AudioFileInfo::setDateDownloaded(const String& text) {
    if (auto date = dateFromString(text)) mDateDownloaded = *date;
}

std::optional<AudioSourceType> AudioFileInfo::getAudioSourceType() const {
    if (mAudioSourceId.isEmpty()) return AudioSourceType::NONE;
    return AudioSourceType::fromString(mAudioSourceId.substring(0, 1));
}

const String& AudioFileInfo::getDamId() {
    // A failed search is remembered too, so a name without an id is not matched again until
    // setFilename is called.
    if (!mDamId.isNull() || mDamIdSearched) return mDamId;
    Matcher matcher = damIdPattern().matcher(StringUtils::filenameWithoutPathAndExt(mAudioFilename));
    // The id may stand anywhere in the base name: "01_ENGESVN2DA" gives "ENGESVN2DA".
    if (matcher.find()) {
        mDamId = matcher.group();
    } else {
        mDamIdSearched = true;
    }
    return mDamId;
}

String AudioFileInfo::getDBPAudioType() {
    const String& damId = getDamId();
    if (StringUtils::isBlank(damId) || damId.length() < kDamIdLength) return String();
    // Characters 7 to 9 are the digit and "DA": "ENGESVN2DA" gives "2DA", hence "audio_drama".
    // Case is ignored because the pattern also accepts lower case.
    const String dramaCode = damId.substring(7, kDamIdLength);
    if (dramaCode.equalsIgnoreCase(String(u"1DA"))) return String(u"audio");
    if (dramaCode.equalsIgnoreCase(String(u"2DA"))) return String(u"audio_drama");
    return String();
}

String AudioFileInfo::getDBPFilesetId(const String& codec, const String& bitrate) {
    return getDBPFilesetId(getDamId(), codec, bitrate);
}

String AudioFileInfo::getDBPFilesetId(const String& damId, const String& codec, const String& bitrate) {
    if (StringUtils::isBlank(damId) || damId.length() < kDamIdLength) return String();
    String filesetId = damId.substring(0, kDamIdLength);
    // "ENGESVN2DA16" with "opus" and "16" gives "ENGESVN2DA-opus16"; with mp3, or when codec or
    // bitrate is blank, it gives "ENGESVN2DA".
    if (StringUtils::isNotBlank(codec) && StringUtils::isNotBlank(bitrate) && !codec.equalsIgnoreCase(String(u"mp3"))) {
        filesetId += u"-";
        filesetId += codec.toLowerCase();
        filesetId += bitrate;
    }
    return filesetId;
}

std::optional<Date> AudioFileInfo::dateFromString(const String& text) {
    if (StringUtils::isBlank(text)) return std::nullopt;
    auto format = getDateFormat();
    icu::ParsePosition position(0);
    const UDate millis = format->parse(icu::UnicodeString(text.data(), text.length()), position);
    // ICU leaves the position at 0 when parsing fails. Text after a readable date is not rejected.
    if (position.getIndex() == 0) return std::nullopt;
    return Date(std::chrono::milliseconds(static_cast<std::int64_t>(millis)));
}

std::unique_ptr<icu::SimpleDateFormat> AudioFileInfo::getDateFormat() {
    UErrorCode status = U_ZERO_ERROR;
    // The fixed US locale keeps the text independent of the device's language. A formatter changes
    // its own state while parsing, so a separate one for each call avoids sharing it between
    // threads.
    auto format = std::make_unique<icu::SimpleDateFormat>(
        icu::UnicodeString(DATE_FORMAT.data(), static_cast<int32_t>(DATE_FORMAT.size())), icu::Locale::getUS(),
        status);
    // ICU constructors report failure through the status, so the object must not be used before
    // this test.
    if (U_FAILURE(status)) throw Exception(std::string("date format unavailable: ") + u_errorName(status));
    return format;
}

FileVisitResult AudioFileInfo::visit(FileVisitor<AudioFileInfo>& visitor, FilePathResolver& resolver) {
    return visitMediaFile(*this, visitor, resolver, "AudioFileInfo::visit");
}

} // namespace common
