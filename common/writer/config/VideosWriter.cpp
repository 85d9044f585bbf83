// Writing the app's videos.

#include "common/writer/config/ConfigSections.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/media/AudioSources.h"
#include "common/media/Video.h"
#include "common/media/Videos.h"
#include "common/text/StringUtils.h"

namespace common {

// The source id is escaped too: any text may stand there.
void ConfigWriter::writeVideos() {
    const Videos& videos = getAppDefinition()->getVideos();
    if (videos.isEmpty()) return;
    addBlankLine();
    addLine(1, u"<videos>");
    for (const auto& video : videos) {
        String start(u"<video");
        if (video->hasId()) start += xmlAttribute(u"id", encodeForXml(video->getId()));
        if (video->hasSourceId()) start += xmlAttribute(u"src", encodeForXml(video->getSourceId()));
        if (video->getWidth() > 0) start += xmlAttribute(u"width", String::number(video->getWidth()));
        if (video->getHeight() > 0) start += xmlAttribute(u"height", String::number(video->getHeight()));
        addLine(2, start + u">");
        if (video->hasTitle()) addLine(3, xmlTextElement(u"title", encodeForXml(video->getTitle())));
        if (video->hasVideoFilename()) {
            bool obfuscated = isForApp() && isVideoFilenameObfuscated(*video);
            addLine(3, xmlTextElement(u"filename", encodeForXml(video->getVideoFilename(obfuscated))));
        }
        if (video->hasThumbnailFilename()) {
            String thumbnail(u"<thumbnail");
            if (video->getThumbnailFrameNumber() >= 0) {
                thumbnail += xmlAttribute(u"frame", String::number(video->getThumbnailFrameNumber()));
            }
            addLine(3, thumbnail + u">" + encodeForXml(video->getThumbnailFilename()) + u"</thumbnail>");
        }
        if (video->hasOnlineVideoUrl()) addLine(3, xmlTextElement(u"online-url", encodeUrlForXml(video->getOnlineVideoUrl())));
        if (video->hasPlacements()) writePlacements(3, video->getPlacements());
        addLine(2, u"</video>");
    }
    addLine(1, u"</videos>");
}

bool ConfigWriter::isVideoFilenameObfuscated(const Video& video) const {
    if (!isObfuscated()) return false;
    auto source = getAppConfig().getAudioSources().getFromId(video.getSourceId());
    return source && source->getType() == AudioSourceType::ASSETS;
}

void registerVideosSections(ConfigWriter::Registry& registry) {
    registry.add(14 * 100 + 30, [](ConfigWriter& writer) { writer.writeVideos(); });
}

} // namespace common
