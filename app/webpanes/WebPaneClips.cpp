// Videos and audio clips that a page links to. A video plays inside the page: the pane asks the
// page's player functions to put a player in the video's element ("VIDEO" and its index in the
// chapter's video list), with the video's address as data. It comes from the assets, from the
// video download folder (as a "localfile://" address), as a stream, or after a download the
// reader agrees to. A clip goes to the page's audio.
#include "webpanes/WebPaneViewController.h"

#include "books/AudioInfo.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Vedodurod.h"
#include "Downloads/VideoDownloadItem.h"
#include "WebServer/LocalFileSchemeHandler.h"
#include "interfaces/WebPaneDelegate.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSourceType.h"
#include "common/media/AudioSources.h"
#include "common/media/AudioVideoType.h"
#include "common/media/Video.h"
#include "common/text/PercentEncoding.h"
#include "ios/AppLibraryIOS.h"
#include "platform/web/ScriptArguments.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Links.h"

namespace app {

using common::String;

namespace {

const String kPlayVideoFile{u"playVideoFile"};
const String kPlayOnlineVideo{u"playOnlineVideo"};

String videoElementId(int index) { return u"VIDEO" + String::number(index); }

}  // namespace

void WebPaneViewController::playMp4Video(const std::shared_ptr<common::Video>& video,
                                         const std::shared_ptr<rizezivor::Links>& links) {
    auto context = Vedodurod::sharedInstance();
    if (!video || !context) return;
    common::AudioSources& sources = context->getConfig().getAudioSources();
    auto source = sources.getFromId(video->getSourceId());
    const common::AudioSourceType type =
        source && source->getType() ? *source->getType() : common::AudioSourceType::NONE;
    if (type == common::AudioSourceType::ASSETS) {
        playVideoClip(video->getVideoFilename(), *video);
    } else if (type == common::AudioSourceType::DOWNLOAD) {
        downloadPlayVideoClip(std::make_shared<VideoDownloadItem>(video, &sources), links);
    } else {
        // Folder, streaming-service and unknown sources have no file here to play.
        KAV_LOG_INFO("playMp4Video: no video file for a source of type " + type.getText().toUtf8());
    }
}

void WebPaneViewController::downloadPlayVideoClip(const std::shared_ptr<VideoDownloadItem>& item,
                                                  const std::shared_ptr<rizezivor::Links>& links) {
    auto context = Vedodurod::sharedInstance();
    if (!item || !item->video() || !context) return;
    // A video downloaded once plays from its file, whatever the access method.
    if (auto file = getVideoFilenameFromLocalStorage(*item)) {
        playDownloadedVideoClip(file, *item->video());
        return;
    }
    auto source = item->getAudioSource();
    if (!source) return;
    if (context->getLibrary()->isStreamingSelected(source.get(), common::AudioVideoType::VIDEO)) {
        streamVideoClip(*item, links);
    } else if (auto page = delegate.lock()) {
        page->showVideoDownloadAlert(item, self(), links);
    }
}

void WebPaneViewController::streamVideoClip(const VideoDownloadItem& item, const std::shared_ptr<rizezivor::Links>& links) {
    auto context = Vedodurod::sharedInstance();
    if (!context) return;
    const String id = videoElementId(links ? item.getVideoIndex(*links) : -1);
    const String online = item.getOnlineVideoUrl();
    // The page asks for nothing of the network but the media the publication names.
    if (item.isOnlineMp4Video()) {
        if (mWebView && !online.isEmpty()) mWebView->allowMediaAddress(online);
        callPageFunction(kPlayVideoFile, platform::ScriptArguments().add(id).add(online).json());
        return;
    }
    String player = common::Video::getEmbeddedVideoUrl(online, true, &context->getConfig().getFeatures());
    if (player.isNull()) player = u"";
    if (mWebView && !online.isEmpty()) {
        mWebView->allowMediaAddress(online);
        if (!player.isEmpty()) mWebView->allowMediaAddress(player);
    }
    callPageFunction(kPlayOnlineVideo, platform::ScriptArguments().add(id).add(player + u"&playsinline=1").json());
}

void WebPaneViewController::playDownloadedVideoClip(const std::optional<std::filesystem::path>& videoSource,
                                                    const common::Video& video) {
    if (!videoSource) return;
    // The name is escaped so that it stays one address whatever it holds; the scheme's handler
    // reads it back.
    const String name = String::fromUtf8(videoSource->filename().string());
    const String address = LocalFileSchemeHandler::Scheme + u"://" + common::PercentEncoding::encode(name, u"-._~");
    auto chapter = bookCollection ? bookCollection->getCurrentChapterOrIntroduction() : nullptr;
    const String id = videoElementId(chapter ? chapter->getLinks().getVideos().indexOf(&video) : -1);
    KAV_LOG_INFO("playDownloadedVideoClip: " + id.toUtf8() + " " + videoSource->string());
    callPageFunction(kPlayVideoFile, platform::ScriptArguments().add(id).add(address).json());
}

void WebPaneViewController::playVideoClip(const String& videoSource, const common::Video& video) {
    if (videoSource.isNull() || videoSource.isEmpty()) return;
    // The page resolves the name against its base address: it must stay inside the assets.
    if (!common::ContainedPath::isInside(videoSource)) {
        KAV_LOG_WARNING(u"playVideoClip: refused a video name outside the assets");
        return;
    }
    auto chapter = bookCollection ? bookCollection->getCurrentChapterOrIntroduction() : nullptr;
    const String id = videoElementId(chapter ? chapter->getLinks().getVideos().indexOf(&video) : -1);
    KAV_LOG_INFO("playVideoClip: " + id.toUtf8() + " " + videoSource.toUtf8());
    callPageFunction(kPlayVideoFile, platform::ScriptArguments().add(id).add(videoSource).json());
}

std::optional<std::filesystem::path> WebPaneViewController::getVideoFilenameFromLocalStorage(
    const VideoDownloadItem& item) const {
    auto folder = item.getApplicationSupportUrl();
    const String name = item.getDownloadFilename();
    if (!folder || name.isNull()) return std::nullopt;
    const std::filesystem::path path = *folder / name.toUtf8();
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) return path;
    KAV_LOG_INFO("Video file not found :" + path.string());
    return std::nullopt;
}

void WebPaneViewController::playAudioClip(const String& filename) {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return;
    auto book = getBook();
    auto libraryBook = book ? book->getLibBook() : nullptr;
    // The book's own clips first, then the app's; a name no clip has plays nothing.
    auto clip = context->getLibrary()->getAudioClipForFilename(filename, libraryBook.get());
    if (!clip) return;
    if (auto page = delegate.lock()) page->playAudioClip(book, AudioInfo(clip), false);
}

}  // namespace app
