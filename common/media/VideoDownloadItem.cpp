/*
 * Forwards each download request to the wrapped video, so nothing is stored here and a changed
 * address shows at once to other holders of that video.
 */
#include "common/media/VideoDownloadItem.h"

#include "common/media/Video.h"
#include "common/text/Exceptions.h"

namespace common {

VideoDownloadItem::VideoDownloadItem(std::shared_ptr<Video> video) : mVideo(std::move(video)) {
    // Checked once here because the methods below use mVideo without testing it.
    if (!mVideo) throw InvalidArgumentException("video must not be null");
}

String VideoDownloadItem::getDownloadUrl() const { return mVideo->getDownloadUrl(); }
bool VideoDownloadItem::hasDownloadUrl() const { return mVideo->hasDownloadUrl(); }
void VideoDownloadItem::setDownloadUrl(const String& url) { mVideo->setDownloadUrl(url); }
String VideoDownloadItem::getFilename() const { return mVideo->getVideoFilename(); }
String VideoDownloadItem::getSourceId() const { return mVideo->getSourceId(); }

} // namespace common
