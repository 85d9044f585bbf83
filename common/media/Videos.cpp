#include "common/media/Videos.h"

#include "common/text/StringUtils.h"

namespace common {

namespace {

bool namesVideo(const Video& video, const String& name) {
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
        if (namesVideo(*video, name)) return video;
    }
    return nullptr;
}

} // namespace common

namespace common {

Videos::Ptr Videos::add() {
    int number = size() + 1;
    auto idTaken = [this](const String& id) {
        for (const auto& video : *this) {
            if (video->getId() == id) return true;
        }
        return false;
    };
    String id = u"V" + String::fromUtf8(std::to_string(number));
    while (idTaken(id)) id = u"V" + String::fromUtf8(std::to_string(++number));
    auto video = std::make_shared<Video>();
    video->setId(id);
    ObjectList<Video>::add(video);
    return video;
}

} // namespace common
