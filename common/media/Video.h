#pragma once

#include "common/files/FileVisitor.h"
#include "common/text/String.h"

namespace common {

/// One video of the app: a local file (packaged, taken from a media source or downloaded),
/// an online address, or both.
class Video {
public:
    Video() = default;

    /// Id of the media source from which the video file is obtained.
    const String& getSourceId() const noexcept { return mSourceId; }
    void setSourceId(const String& sourceId) { mSourceId = sourceId; }
    bool hasSourceId() const noexcept;

    /// File name of the local video file; may carry a folder path.
    const String& getVideoFilename() const noexcept { return mVideoFilename; }
    void setVideoFilename(const String& filename) { mVideoFilename = filename; }
    bool hasVideoFilename() const noexcept;

    const String& getOnlineVideoUrl() const noexcept { return mOnlineVideoUrl; }
    void setOnlineVideoUrl(const String& url) { mOnlineVideoUrl = url; }
    bool hasOnlineVideoUrl() const noexcept;

    /// Hands this video to the visitor (see visitMediaFile).
    FileVisitResult visit(FileVisitor<Video>& visitor, FilePathResolver& resolver);

private:
    String mSourceId;
    String mVideoFilename;
    String mOnlineVideoUrl;
};

} // namespace common
