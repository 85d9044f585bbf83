#pragma once

#include "common/dates/DateUtils.h"
#include "common/files/FileType.h"
#include "common/files/FileVisitor.h"
#include "common/media/AudioSourceType.h"
#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <optional>

#include <unicode/smpdtfmt.h>

namespace common {

/// One audio file of the publication (a chapter's or story page's recording, or a short
/// clip): its source, stored names, download address, size, length, volume, where the app
/// found it, when it was downloaded and its Faith Comes By Hearing DAM id.
/// getDamId keeps the id it derives, so even that read changes the record.
class AudioFileInfo {
public:
    static constexpr std::int32_t MAX_VOLUME = 100;
    /// Date text of the download date: local time, US digits.
    static constexpr std::u16string_view DATE_FORMAT = u"yyyy-MM-dd HH:mm:ss";
    /// A Faith Comes By Hearing DAM id (fileset id) inside a file name; matched ignoring case.
    static constexpr std::u16string_view VOZO_FILESET_ID_PATTERN = u"[A-Z0-9]{6}[CONPS][12]DA(16|-opus16)?";

    AudioFileInfo() = default;

    const String& getId() const noexcept { return mId; }
    void setId(const String& id) { mId = id; }
    bool hasId() const noexcept;

    const String& getAudioSourceId() const noexcept { return mAudioSourceId; }
    void setAudioSourceId(const String& audioSourceId) { mAudioSourceId = audioSourceId; }
    bool hasAudioSourceId() const noexcept;

    const String& getFilename() const noexcept { return mAudioFilename; }
    /// The obfuscated name when the flag is set, else the file name.
    const String& getFilename(bool obfuscated) const noexcept { return obfuscated ? mObfAudioFilename : mAudioFilename; }
    void setFilename(const String& filename) {
        mAudioFilename = filename;
        mDamIdSearched = false;
    }
    void setFilename(const String& filename, bool obfuscated);
    bool hasFilename() const noexcept;

    const String& getObfuscatedFilename() const noexcept { return mObfAudioFilename; }
    bool hasObfuscatedFilename() const noexcept;
    void clearObfuscatedFilename() { mObfAudioFilename = String(); }

    const String& getDownloadUrl() const noexcept { return mDownloadUrl; }
    void setDownloadUrl(const String& downloadUrl) { mDownloadUrl = downloadUrl; }
    bool hasDownloadUrl() const noexcept;

    /// Size in bytes.
    std::int64_t getAudioFileSize() const noexcept { return mAudioFileSize; }
    void setAudioFileSize(std::int64_t bytes) noexcept { mAudioFileSize = bytes; }
    bool hasAudioFileSize() const noexcept { return mAudioFileSize > 0; }
    /// Whole kilobytes (1024 bytes), the remainder dropped.
    std::int64_t getAudioFileSizeKb() const noexcept { return mAudioFileSize / 1024; }

    /// Duration in milliseconds.
    std::int64_t getDuration() const noexcept { return mDurationMs; }
    void setDuration(std::int64_t milliseconds) noexcept { mDurationMs = milliseconds; }
    bool hasDuration() const noexcept { return mDurationMs > 0; }

    std::int32_t getVolume() const noexcept { return mVolume; }
    /// Stores the volume in percent, capped at MAX_VOLUME; there is no lower bound.
    void setVolume(std::int32_t percent) noexcept;

    bool isFound() const noexcept { return mFound; }
    void setFound(bool found) noexcept { mFound = found; }

    /// Full path of a file outside the packaged assets (a downloaded file).
    const String& getExternalFilePath() const noexcept { return mExternalFilePath; }
    void setExternalFilePath(const String& path) { mExternalFilePath = path; }

    const std::optional<Date>& getDateDownloaded() const noexcept { return mDateDownloaded; }
    bool hasDateDownloaded() const noexcept { return mDateDownloaded.has_value(); }
    void setDateDownloaded(Date date) noexcept { mDateDownloaded = date; }
    /// Sets the date read from a DATE_FORMAT text; blank or unreadable text changes nothing.
    void setDateDownloaded(const String& text);
    void clearDateDownloaded() noexcept { mDateDownloaded.reset(); }

    /// The kind of the file's source from the first letter of its source id: NONE for an
    /// empty id, none when that letter is no prefix.
    std::optional<AudioSourceType> getAudioSourceType() const;
    /// The file type by the file name's extension.
    FileType getFileType() const { return FileType::getFromFileExt(mAudioFilename); }

    /// The DAM id found in the file name (never the obfuscated one), kept once found; null
    /// when the name holds none.
    const String& getDamId();
    /// "audio" or "audio_drama" from the DAM id's drama digit; null otherwise.
    String getDBPAudioType();
    /// getDBPFilesetId of this file's DAM id.
    String getDBPFilesetId(const String& codec, const String& bitrate);
    /// The first ten characters of the DAM id, with "-", the codec in lower case and the
    /// bitrate added for a codec other than mp3; null for a DAM id shorter than ten.
    static String getDBPFilesetId(const String& damId, const String& codec, const String& bitrate);

    /// The point in time of a DATE_FORMAT text in the device's time zone; none for blank
    /// or unreadable text.
    static std::optional<Date> dateFromString(const String& text);
    /// A new formatter for DATE_FORMAT (US symbols, device time zone) on every call.
    static std::unique_ptr<icu::SimpleDateFormat> getDateFormat();

    /// Hands this record to the visitor (see visitMediaFile).
    FileVisitResult visit(FileVisitor<AudioFileInfo>& visitor, FilePathResolver& resolver);

private:
    String mId;
    String mAudioSourceId{u""};
    String mAudioFilename;
    String mObfAudioFilename;
    String mDownloadUrl;
    std::int64_t mAudioFileSize = 0;
    std::int32_t mVolume = MAX_VOLUME;
    std::int64_t mDurationMs = 0;
    bool mFound = false;
    String mExternalFilePath;
    String mDamId;
    // The file name was searched for a DAM id and held none; a new name searches again.
    bool mDamIdSearched = false;
    std::optional<Date> mDateDownloaded;
};

} // namespace common
