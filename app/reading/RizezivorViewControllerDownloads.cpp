// The reading screen's question before chapter audio is downloaded (its size, and the choice to
// download automatically from now on), and the one before a page's video is.

#include "reading/RizezivorViewController.h"

#include "Downloads/AudioDownloadItem.h"
#include "Downloads/AudioDownloadAlert.h"
#include "Downloads/DownloadFailureText.h"
#include "Downloads/DownloadManager.h"
#include "Downloads/VideoDownloadItem.h"
#include "webpanes/WebPaneViewController.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "screenkit/ReadingScreenViews.h"
#include "screenkit/FontManager.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/StyleName.h"

namespace app {

namespace {


}  // namespace

void RizezivorViewController::showDownloadAlert(bool play, int64_t alertType,
                                                const std::shared_ptr<AudioDownloadItem>& item) {
    if (!item) return;
    std::weak_ptr<RizezivorViewController> weak = weakSelf();
    auto onNo = [weak] {
        // The timing that waited for the audio is dropped with it.
        if (auto screen = weak.lock()) screen->getAudioManager().setQueuedTiming(nullptr);
    };
    auto onYes = [weak, play, alertType, item] {
        auto screen = weak.lock();
        if (!screen) return;
        if (alertType == Constants::AUDIO_FILE) {
            screen->getAudioManager().downloadAudio(play, item);
        } else if (alertType == Constants::BACKGROUND_AUDIO) {
            screen->getAudioManager().downloadBackgroundAudio(play, item);
        }
    };
    present(AudioDownloadAlert::make(item->getAudioInfo().get(), onNo, onYes), true);
}

void RizezivorViewController::showVideoDownloadAlert(const std::shared_ptr<VideoDownloadItem>& video,
                                                     const std::shared_ptr<WebPaneViewController>& webPane,
                                                     const std::shared_ptr<rizezivor::Links>& links) {
    if (!video) return;
    auto ctx = context();
    const bool loaded = ctx && ctx->getLibrary();
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = loaded ? ctx->getVideoDownloadTitle() : common::String(u"Video Download");
    alert->message = loaded ? ctx->getVideoDownloadConfirmString() : common::String(u"");
    alert->actions.push_back({loaded ? ctx->getNoString() : common::String(u"No"),
                              platform::AlertController::ActionStyle::Cancel, {}});
    std::weak_ptr<RizezivorViewController> weak = weakSelf();
    std::weak_ptr<WebPaneViewController> weakPane = webPane;
    alert->actions.push_back({loaded ? ctx->getYesString() : common::String(u"Yes"),
                              platform::AlertController::ActionStyle::Default, [weak, weakPane, video, links] {
                                  if (auto screen = weak.lock()) screen->downloadThenPlayVideo(video, weakPane, links);
                              }});
    present(alert, true);
}

void RizezivorViewController::downloadThenPlayVideo(const std::shared_ptr<VideoDownloadItem>& video,
                                                    const std::weak_ptr<WebPaneViewController>& webPane,
                                                    const std::shared_ptr<rizezivor::Links>& links) {
    DownloadManager& manager = DownloadManager::sharedInstance();
    // Subscribed before the start, so that no event of the video is missed; one end for it.
    auto subscription = std::make_shared<std::uint64_t>(0);
    *subscription = manager.downloadPublisher().subscribe(
        [weak = weakSelf(), webPane, video, links, subscription](const DownloadEvent& event) {
            using Type = DownloadEvent::DownloadEventType;
            if (event.download != video ||
                (event.type != Type::complete && event.type != Type::error && event.type != Type::cancelled)) {
                return;
            }
            DownloadManager::sharedInstance().downloadPublisher().unsubscribe(*subscription);
            if (event.type == Type::complete) {
                if (auto pane = webPane.lock()) pane->downloadPlayVideoClip(video, links);
            } else if (auto screen = weak.lock(); screen && event.type == Type::error) {
                auto ctx = context();
                screen->displayErrorAlert(DownloadFailureText::forReader(event), ctx && ctx->getLibrary() ? ctx->getVideoDownloadTitle()
                                                                                : common::String(u"Video Download"));
            }
        });
    if (manager.downloadVideo(video)) return;
    manager.downloadPublisher().unsubscribe(*subscription);
    auto ctx = context();
    displayErrorAlert(u"The video cannot be downloaded: it has no usable address or file name",
                      ctx && ctx->getLibrary() ? ctx->getVideoDownloadTitle() : common::String(u"Video Download"));
}


}  // namespace app
