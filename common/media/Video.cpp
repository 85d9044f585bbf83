#include "common/media/Video.h"

#include "common/media/MediaFileVisit.h"
#include "common/text/StringUtils.h"

namespace common {

bool Video::hasSourceId() const noexcept {
    return StringUtils::isNotBlank(mSourceId);
}

bool Video::hasVideoFilename() const noexcept {
    return StringUtils::isNotBlank(mVideoFilename);
}

bool Video::hasOnlineVideoUrl() const noexcept {
    return StringUtils::isNotBlank(mOnlineVideoUrl);
}

FileVisitResult Video::visit(FileVisitor<Video>& visitor, FilePathResolver& resolver) {
    return visitMediaFile(*this, visitor, resolver, "Video::visit");
}

} // namespace common
