#pragma once

#include "common/media/DownloadItem.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace common {
class AudioSource;
class AudioSources;
class Video;
}  // namespace common

namespace rizezivor {
class Links;
}

namespace app {

/// The download of one video of a page: the video, its source (the app's source with the
/// video's source id), the folder downloaded videos lie in and the file name one has there.
/// The download itself belongs to the download manager. Main thread only.
class VideoDownloadItem : public common::DownloadItem {
public:
    /// The sources are the app configuration's; they must outlive the item.
    VideoDownloadItem(std::shared_ptr<common::Video> video, common::AudioSources* sources);

    const std::shared_ptr<common::Video>& video() const { return mVideo; }
    common::String getSourceId() const override;
    /// The address set for the download, else the video's online address.
    common::String getDownloadUrl() const override;
    bool hasDownloadUrl() const override;
    void setDownloadUrl(const common::String& url) override { mDownloadUrl = url; }
    /// The downloaded file's name (getDownloadFilename).
    common::String getFilename() const override { return getDownloadFilename(); }
    /// The configured source of the video's source id; none when there is no such source.
    std::shared_ptr<common::AudioSource> getAudioSource() const;
    /// The folder "Video" of the app's support folder, made when missing and kept out of
    /// backups; none when it cannot be made.
    static std::optional<std::filesystem::path> getApplicationSupportUrl();
    /// The source id, "_" and the video's file name; null when that is not one plain file name.
    common::String getDownloadFilename() const;
    /// Where the video stands in the links' video list; -1 when it is not there.
    int getVideoIndex(rizezivor::Links& links) const;
    bool isOnlineMp4Video() const;
    /// The video's online address; empty when it has none.
    common::String getOnlineVideoUrl() const;

private:
    std::shared_ptr<common::Video> mVideo;
    common::AudioSources* mSources;
    common::String mDownloadUrl{u""};
};

}  // namespace app
