#pragma once

#include "common/text/String.h"
#include "common/writer/epub/EpubMediaType.h"

#include <cstdint>
#include <optional>

namespace common {

/// One file of an EPUB package: its place, manifest id and media type, and either its text
/// or the path of a file whose bytes make it.
class EpubContentItem {
public:
    const String& getParentDir() const { return mParentDir; }
    void setParentDir(const String& parentDir) { mParentDir = parentDir; }
    const String& getFilename() const { return mFilename; }
    void setFilename(const String& filename) { mFilename = filename; }
    const String& getId() const { return mId; }
    void setId(const String& id) { mId = id; }
    /// None when a package document names a type outside the known ones.
    const std::optional<EpubMediaType>& getMediaType() const { return mMediaType; }
    void setMediaType(std::optional<EpubMediaType> mediaType) { mMediaType = mediaType; }
    const String& getMediaOverlayId() const { return mMediaOverlay; }
    void setMediaOverlay(const String& mediaOverlay) { mMediaOverlay = mediaOverlay; }
    const String& getContent() const { return mContent; }
    void setContent(const String& content) { mContent = content; }
    int32_t getAudioDuration() const { return mAudioDuration; }
    void setAudioDuration(int32_t audioDuration) { mAudioDuration = audioDuration; }
    const String& getFileToCopy() const { return mFileToCopy; }
    void setFileToCopy(const String& fileToCopy) { mFileToCopy = fileToCopy; }
    const String& getProperties() const { return mProperties; }
    void setProperties(const String& properties) { mProperties = properties; }

    bool hasMediaType() const { return mMediaType.has_value() && *mMediaType != EpubMediaType::NONE; }
    bool isXhtml() const { return hasMediaType() && *mMediaType == EpubMediaType::XHTML; }
    bool hasMediaOverlay() const;
    bool hasContent() const;
    bool hasFileToCopy() const;

private:
    String mParentDir;
    String mFilename;
    String mId;
    std::optional<EpubMediaType> mMediaType = EpubMediaType::NONE;
    String mMediaOverlay;
    String mContent;
    int32_t mAudioDuration = 0;
    String mFileToCopy;
    String mProperties{u""};
};

} // namespace common
