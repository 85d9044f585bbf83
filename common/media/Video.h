#pragma once

#include "common/files/FileVisitor.h"
#include "common/media/Placements.h"
#include "common/media/VideoType.h"
#include "common/text/Regex.h"
#include "common/text/String.h"

#include <memory>

namespace common {

class Features;

/// One video of the app: a local file (packaged, taken from a media source or downloaded),
/// an online address, or both.
class Video {
public:
    Video() = default;
    /// A video with every field of the other (see copyFrom).
    Video(const Video& other) { copyFrom(&other); }
    Video& operator=(const Video& other);

    /// Copies every field; the placements become a copy of the other's (captions kept) when it
    /// has any, else this video's list goes. Nothing for a null video.
    void copyFrom(const Video* other);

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
    /// The obfuscated file name when the flag is set, else the plain one.
    const String& getVideoFilename(bool obfuscated) const noexcept {
        return obfuscated ? mObfVideoFilename : mVideoFilename;
    }
    /// Sets the obfuscated file name when the flag is set, else the plain one.
    void setVideoFilename(const String& filename, bool obfuscated) {
        (obfuscated ? mObfVideoFilename : mVideoFilename) = filename;
    }
    bool hasVideoFilename() const noexcept;
    /// Whether the video is a local file, which a media source must supply.
    bool needsSource() const noexcept { return hasVideoFilename(); }

    /// Path of the file outside the packaged assets (a downloaded file).
    const String& getExternalFilePath() const noexcept { return mExternalFilePath; }
    void setExternalFilePath(const String& path) { mExternalFilePath = path; }

    const String& getDownloadUrl() const noexcept { return mDownloadUrl; }
    void setDownloadUrl(const String& url) { mDownloadUrl = url; }
    bool hasDownloadUrl() const noexcept;

    bool isFound() const noexcept { return mFound; }
    void setFound(bool found) noexcept { mFound = found; }
    bool isSaved() const noexcept { return mSaved; }
    void setSaved(bool saved) noexcept { mSaved = saved; }

    const String& getOnlineVideoUrl() const noexcept { return mOnlineVideoUrl; }
    void setOnlineVideoUrl(const String& url) { mOnlineVideoUrl = url; }
    bool hasOnlineVideoUrl() const noexcept;

    /// File name of the thumbnail picture; may carry a folder path.
    const String& getThumbnailFilename() const noexcept { return mThumbnailFilename; }
    void setThumbnailFilename(const String& filename) { mThumbnailFilename = filename; }
    bool hasThumbnailFilename() const noexcept;

    /// The frame of the video shown as its thumbnail; -1 for none.
    int getThumbnailFrameNumber() const noexcept { return mThumbnailFrameNumber; }
    void setThumbnailFrameNumber(int frame) noexcept { mThumbnailFrameNumber = frame; }

    /// Size in pixels; 0 when not given.
    int getWidth() const noexcept { return mWidth; }
    void setWidth(int width) noexcept { mWidth = width; }
    int getHeight() const noexcept { return mHeight; }
    void setHeight(int height) noexcept { mHeight = height; }
    /// Width divided by height; 0 when the height is 0 or less.
    float getWidthHeightRatio() const noexcept;

    /// The id in lower case with every space replaced by "_".
    String getRawResourceId() const;

    /// The places in the text where the video is shown; made on first use.
    Placements& getPlacements();
    /// The placements, or an empty list when none were ever made.
    const Placements& getPlacements() const;
    /// True only when the list exists and is not empty.
    bool hasPlacements() const noexcept { return mPlacements && !mPlacements->isEmpty(); }

    /// The kind of this video's online address (NONE without one).
    VideoType getOnlineVideoType() const { return getOnlineVideoType(mOnlineVideoUrl); }
    bool isOnlineMp4Video() const { return getOnlineVideoType() == VideoType::MP4; }
    bool isYouTubeVideo() const { return getOnlineVideoType() == VideoType::YOUTUBE; }
    bool isVimeoVideo() const { return getOnlineVideoType() == VideoType::VIMEO; }
    bool isJesusFilmVideo() const { return getOnlineVideoType() == VideoType::JESUS; }
    bool isGospelFilmVideo() const { return getOnlineVideoType() == VideoType::GOSPEL_FILM; }
    bool isOnlineHlsVideo() const { return getOnlineVideoType() == VideoType::HLS_PLAYLIST; }
    /// An online address of any kind but MP4 (so also one of no known kind) plays in a frame.
    bool isOnlineIframeVideo() const { return hasOnlineVideoUrl() && !isOnlineMp4Video(); }
    /// The YouTube id of this video's address; "" when it has none.
    String getYouTubeVideoId() const { return getYouTubeVideoId(mOnlineVideoUrl); }
    /// The address of a picture of a YouTube video on the YouTube picture host; "" for other videos.
    String getYouTubeVideoImageUrlForFilename(const String& filename) const;
    String getYouTubeVideoImageUrl() const { return getYouTubeVideoImageUrlForFilename(String(u"maxresdefault.jpg")); }
    String getYouTubeVideoSdImageUrl() const { return getYouTubeVideoImageUrlForFilename(String(u"sddefault.jpg")); }

    /// The kind of an online address; NONE for an absent or blank one.
    static VideoType getOnlineVideoType(const String& url);
    /// The YouTube id of a watch or short link; "" when the address is neither.
    static String getYouTubeVideoId(const String& url);
    /// The address of the embeddable player of an online video; other addresses unchanged.
    /// `features` may be null.
    static String getEmbeddedVideoUrl(const String& url, bool autoplay, const Features* features);
    /// A regular expression compiled with no flags.
    static Regex createPattern(const String& pattern) { return Regex::compile(pattern); }

    /// Hands this video to the visitor (see visitMediaFile).
    FileVisitResult visit(FileVisitor<Video>& visitor, FilePathResolver& resolver);

private:
    String mId = String(u"");
    String mTitle;
    String mSourceId;
    String mVideoFilename;
    String mOnlineVideoUrl;
    String mThumbnailFilename;
    String mObfVideoFilename;
    String mExternalFilePath;
    int mThumbnailFrameNumber = -1;
    int mWidth = 0;
    int mHeight = 0;
    std::shared_ptr<Placements> mPlacements;
    String mDownloadUrl;
    bool mFound = false;
    bool mSaved = true;
};

} // namespace common
