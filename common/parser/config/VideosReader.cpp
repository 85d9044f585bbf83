// Reading the app's videos.

#include "common/parser/config/ConfigAreas.h"

#include "common/appdef/AppDefinition.h"
#include "common/media/Video.h"
#include "common/media/Videos.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

void startVideo(ConfigHandler& handler, const XmlAttributes& attributes) {
    auto video = handler.getAppDefinition()->getVideos().add();
    handler.setCurrentVideo(video);
    String id = attributes.getValue(u"id");
    String source = attributes.getValue(u"src");
    if (!id.isNull()) video->setId(id);
    if (!source.isNull()) video->setSourceId(source);
    // Each dimension is read on its own: the writer writes each one that is known.
    video->setWidth(handler.getIntAttribute(attributes, u"width", 0));
    video->setHeight(handler.getIntAttribute(attributes, u"height", 0));
}

bool endVideo(ConfigHandler& handler, const String&) {
    handler.setCurrentVideo(nullptr);
    return true;
}

/// The frame is the digits of the value; other characters are dropped.
void startThumbnail(ConfigHandler& handler, const XmlAttributes& attributes) {
    const auto& video = handler.getCurrentVideo();
    String frame = attributes.getValue(u"frame");
    if (video && !frame.isNull()) video->setThumbnailFrameNumber(StringUtils::getIntFromString(frame));
}

bool endThumbnail(ConfigHandler& handler, const String& text) {
    const auto& video = handler.getCurrentVideo();
    if (!video) return false;
    if (handler.acceptFilename(text)) video->setThumbnailFilename(text);
    return true;
}

/// The online address of the current video, wherever the element stands inside it.
bool endOnlineUrl(ConfigHandler& handler, const String& text) {
    const auto& video = handler.getCurrentVideo();
    if (!video) return false;
    video->setOnlineVideoUrl(text);
    return true;
}

} // namespace

void registerVideosElements(ConfigHandler::Registry& registry) {
    registry.onStart(ConfigTag::VIDEO, startVideo)
        .onEnd(ConfigTag::VIDEO, endVideo)
        .onStart(ConfigTag::THUMBNAIL, startThumbnail)
        .onEnd(ConfigTag::THUMBNAIL, endThumbnail)
        .onChain(u"online-url", endOnlineUrl);
}

} // namespace common
