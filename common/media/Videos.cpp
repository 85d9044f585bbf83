#include "common/media/Videos.h"

#include "common/text/StringUtils.h"

#include <string>
#include <vector>

namespace common {

namespace {

bool videoAnswersTo(const Video& video, const String& name) {
    if (video.hasId() && video.getId().equalsIgnoreCase(name)) return true;
    if (video.hasVideoFilename() &&
        StringUtils::filenameWithoutPath(video.getVideoFilename()).equalsIgnoreCase(name)) {
        return true;
    }
    return video.hasOnlineVideoUrl() && video.getOnlineVideoUrl().equalsIgnoreCase(name);
}

} // namespace

Videos::Ptr Videos::getVideo(const String& name) const {
    if (name.isNull()) return nullptr;
    for (const auto& video : *this) {
        if (videoAnswersTo(*video, name)) return video;
    }
    return nullptr;
}

String Videos::getDefaultId(int number) const {
    String id = u"V" + String::fromUtf8(std::to_string(number));
    while (hasVideo(id)) id = u"V" + String::fromUtf8(std::to_string(++number));
    return id;
}

Videos::Ptr Videos::add() {
    auto video = std::make_shared<Video>();
    video->setId(getDefaultId(size() + mStartIndexOffset));
    ObjectList<Video>::add(video);
    return video;
}

void Videos::copyFrom(const Videos* other) {
    if (other == this) return;
    clear();
    if (other == nullptr) return;
    for (const auto& video : *other) ObjectList<Video>::add(std::make_shared<Video>(*video));
}

void Videos::setSaved(bool saved) {
    for (const auto& video : mItems) video->setSaved(saved);
}

void Videos::saveState() {
    auto saved = std::make_unique<Videos>();
    saved->copyFrom(this);
    mSavedVideos = std::move(saved);
}

StringList Videos::getUsedFilenames() const {
    StringList names;
    for (const auto& video : mItems) {
        if (video->hasThumbnailFilename()) names.push_back(StringUtils::filenameWithoutPath(video->getThumbnailFilename()));
        if (video->hasVideoFilename()) names.push_back(StringUtils::filenameWithoutPath(video->getVideoFilename()));
    }
    return names;
}

bool Videos::hasHlsVideo() const {
    for (const auto& video : mItems) {
        const VideoType type = video->getOnlineVideoType();
        if (type == VideoType::HLS_PLAYLIST || type == VideoType::GOSPEL_FILM) return true;
    }
    return false;
}

} // namespace common
