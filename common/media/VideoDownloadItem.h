#pragma once

#include "common/media/DownloadItem.h"

#include <memory>

namespace common {

class Video;

/// The download of one video file: the download address, file name and source id are the
/// video's own, so setting the address changes the video. The video is shared with its owner.
class VideoDownloadItem : public DownloadItem {
public:
    /// The video must be present; none is an invalid-argument error.
    explicit VideoDownloadItem(std::shared_ptr<Video> video);

    String getDownloadUrl() const override;
    bool hasDownloadUrl() const override;
    void setDownloadUrl(const String& url) override;
    String getFilename() const override;
    String getSourceId() const override;

private:
    std::shared_ptr<Video> mVideo;
};

} // namespace common
