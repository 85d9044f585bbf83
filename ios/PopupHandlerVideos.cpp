/*
 * Decides how a tapped video is played. onVideoLinkPressed finds the video by its index and
 * prefers a file name to an online address. The answer is the Video itself for the local player, a
 * page function call for streaming, or the type ignore when nothing can be played. File names and
 * addresses are checked before they enter a result.
 */
#include "ios/PopupHandler.h"

#include "platform/web/ScriptArguments.h"

#include "common/lang/Log.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSourceType.h"
#include "common/media/AudioSources.h"
#include "common/media/Video.h"
#include "common/parser/ConfigHandler.h"
#include "common/writer/PageEscapes.h"
#include "ios/PopupLinkType.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Links.h"

namespace ios {

using common::String;
using Type = PopupLinkType;

namespace {

PopupHandlerResult ignored() { return PopupHandlerResult(String(u""), Type::IGNORE.getText()); }

}  // namespace

PopupHandlerResult PopupHandler::onVideoLinkPressed(std::int32_t index, rizezivor::Links& pageLinks) {
    auto& videos = pageLinks.getVideos();
    if (index < 0 || index >= videos.size()) return ignored();
    const auto& video = videos.get(index);
    if (!video) return ignored();
    // A video with both a file name and an online address takes the file branch.
    if (video->hasVideoFilename()) return onVideoFilenamePresent(video, pageLinks);
    if (video->hasOnlineVideoUrl()) return onOnlineVideo(video, pageLinks);
    return ignored();
}

PopupHandlerResult PopupHandler::onVideoFilenamePresent(const VideoPtr& video, rizezivor::Links& pageLinks) {
    if (!video) return ignored();
    // A source id that finds nothing leaves source empty, and the video is then treated as a local
    // file.
    auto source = mLibrary->getConfig().getAudioSources().getFromId(video->getSourceId());
    // A video from a folder source is served from an address, like an online one.
    if (source && source->getType() == common::AudioSourceType::FOLDER) return onOnlineVideo(video, pageLinks);
    // The player joins the name to a media folder.
    if (!common::ConfigHandler::isSafeFilename(video->getVideoFilename())) {
        KAV_LOG_WARNING(u"video file name refused: " + video->getVideoFilename());
        return ignored();
    }
    return PopupHandlerResult(video, Type::MP4_VIDEO.getText());
}

PopupHandlerResult PopupHandler::onOnlineVideo(const VideoPtr& video, rizezivor::Links& pageLinks) {
    if (!video) return ignored();
    // The first video of the page gets "VIDEO0"; one that is not in the list gets "VIDEO-1".
    const String id = u"VIDEO" + String::number(positionOfVideo(video, pageLinks));
    const String& onlineUrl = video->getOnlineVideoUrl();
    String function;
    String url;
    if (video->isOnlineMp4Video()) {
        function = String(u"playVideoFile");
        url = onlineUrl;
    } else {
        function = String(u"playOnlineVideo");
        const auto& config = mLibrary->getConfig();
        // The extra parameter is joined with &, which relies on the embedded address already
        // having a query part.
        url = common::Video::getEmbeddedVideoUrl(onlineUrl, true, &config.getFeatures()) + u"&playsinline=1";
    }
    // The finished address is what gets checked. onlineUrl is tested separately because the
    // embedded branch has already appended text to url, which could hide a missing address. An
    // address without a scheme is refused too.
    if (onlineUrl.isNull() || !isAllowedMediaAddress(url) || common::PageEscapes::getUrlScheme(url).isNull()) {
        KAV_LOG_WARNING(u"video address refused: " + (onlineUrl.isNull() ? String(u"") : onlineUrl));
        return ignored();
    }
    // The id and address travel as JSON data into the page function, never as script text.
    const String arguments = platform::ScriptArguments().add(id).add(url).json();
    return PopupHandlerResult(PopupHandlerResult::ScriptCall{function, arguments}, Type::STREAMING_VIDEO.getText());
}

// Compares pointers, not contents: two equal videos held as separate objects have their own
// positions, and an object listed twice gives the first.
std::int32_t PopupHandler::positionOfVideo(const VideoPtr& video, rizezivor::Links& pageLinks) const {
    auto& videos = pageLinks.getVideos();
    for (int i = 0; i < videos.size(); ++i) {
        if (videos.get(i) == video) return i;
    }
    return -1;
}

}  // namespace ios
