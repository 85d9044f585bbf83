/*
 * Answers a download's questions about one video from the video itself, the configured sources and
 * an address that may be set on the item. A missing video is allowed throughout and gives empty
 * texts, a null file name, -1 or false.
 */
#include "Downloads/VideoDownloadItem.h"

#include "ApplicationCommon/SupportFolders.h"
#include "context/Constants.h"
#include "common/io/ContainedPath.h"
#include "common/media/AudioSources.h"
#include "common/media/Video.h"
#include "rizezivor/library/Links.h"

namespace app {

using common::String;

VideoDownloadItem::VideoDownloadItem(std::shared_ptr<common::Video> video, common::AudioSources* sources)
    : mVideo(std::move(video)), mSources(sources) {}

String VideoDownloadItem::getSourceId() const {
    return mVideo && !mVideo->getSourceId().isNull() ? mVideo->getSourceId() : String(u"");
}

std::shared_ptr<common::AudioSource> VideoDownloadItem::getAudioSource() const {
    // A video without a source id is still looked up, with the empty id.
    return mSources ? mSources->getFromId(getSourceId()) : nullptr;
}

std::optional<std::filesystem::path> VideoDownloadItem::getApplicationSupportUrl() {
    return getCreateSupportDirectory(Constants::VideoDirectory, true);
}

String VideoDownloadItem::getDownloadFilename() const {
    if (!mVideo || mVideo->getVideoFilename().isNull()) return String::null();
    // The source id keeps equal file names of different sources apart: "news" and "a.mp4" give
    // "news_a.mp4".
    const String name = getSourceId() + u"_" + mVideo->getVideoFilename();
    // The joined name is what gets checked, so a separator in either part is caught.
    return common::ContainedPath::isPlainName(name) ? name : String::null();
}

int VideoDownloadItem::getVideoIndex(rizezivor::Links& links) const {
    // Looked up by the object's address, so the list is asked for this very video.
    return mVideo ? links.getVideos().indexOf(mVideo.get()) : -1;
}

bool VideoDownloadItem::isOnlineMp4Video() const { return mVideo && mVideo->isOnlineMp4Video(); }

String VideoDownloadItem::getOnlineVideoUrl() const {
    return mVideo && !mVideo->getOnlineVideoUrl().isNull() ? mVideo->getOnlineVideoUrl() : String(u"");
}

common::String VideoDownloadItem::getDownloadUrl() const {
    // Setting an empty address brings the video's online one back.
    return mDownloadUrl.isEmpty() ? getOnlineVideoUrl() : mDownloadUrl;
}

bool VideoDownloadItem::hasDownloadUrl() const { return !getDownloadUrl().isEmpty(); }

}  // namespace app
