#pragma once

#include "common/files/FileVisitor.h"
#include "common/media/VideoType.h"
#include "common/text/String.h"

namespace common {

class Features;

/// One video of the app: a local file (packaged, taken from a media source or downloaded),
/// an online address, or both.
class Video {
public:
    Video() = default;

    const String& getId() const noexcept { return mId; }
    void setId(const String& id) { mId = id; }
    bool hasId() const noexcept;

    const String& getTitle() const noexcept { return mTitle; }
    void setTitle(const String& title) { mTitle = title; }
    bool hasTitle() const noexcept;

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

    /// File name of the thumbnail picture; may carry a folder path.
    const String& getThumbnailFilename() const noexcept { return mThumbnailFilename; }
    void setThumbnailFilename(const String& filename) { mThumbnailFilename = filename; }
    bool hasThumbnailFilename() const noexcept;

    /// The kind of this video's online address (NONE without one).
    VideoType getOnlineVideoType() const { return getOnlineVideoType(mOnlineVideoUrl); }
    bool isOnlineMp4Video() const { return getOnlineVideoType() == VideoType::MP4; }

    /// The kind of an online address; NONE for an absent or blank one.
    static VideoType getOnlineVideoType(const String& url);
    /// The YouTube id of a watch or short link; "" when the address is neither.
    static String getYouTubeVideoId(const String& url);
    /// The address of the embeddable player of an online video; other addresses unchanged.
    /// `features` may be null.
    static String getEmbeddedVideoUrl(const String& url, bool autoplay, const Features* features);

    /// Hands this video to the visitor (see visitMediaFile).
    FileVisitResult visit(FileVisitor<Video>& visitor, FilePathResolver& resolver);

private:
    String mId = String(u"");
    String mTitle;
    String mSourceId;
    String mVideoFilename;
    String mOnlineVideoUrl;
    String mThumbnailFilename;
};

} // namespace common
