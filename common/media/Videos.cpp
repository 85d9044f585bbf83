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
