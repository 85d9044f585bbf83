// Chapter audio, background tracks and clips that are not on the device yet: whether to
// download them first (asking the reader or not), the one download followed at a time, and
// what each kind of download does when it ends.

#include "audio/AudioManager.h"

#include "ApplicationCommon/FileHelpers.h"
#include "Downloads/AudioDownloadItem.h"
#include "Downloads/DownloadFailureText.h"
#include "Downloads/DownloadManager.h"
#include "books/AudioInfo.h"
#include "books/Book.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "common/lang/Log.h"

namespace app {

// The gate in front of playback. The background track is looked at first, then the chapter audio;
// as soon as one of them needs a download this returns, and the download's completion handler
// carries on. After a background download that handler calls this method again, so a chapter file
// that is missing too is fetched second and the two never share the single download slot.
void AudioManager::downloadAndPlayAudio(bool play) {
    if (downloadingBackgroundAudio(play)) return;
    if (downloadingAudioFile(play)) return;
    if (play) {
        if (auto reader = screen()) {
            reader->updateAudioToolBar(false);
            if (auto container = tabs()) {
                if (auto tab = container->getSelectedTab()) tab->startMotion();
            }
            const std::int64_t length = chapterLengthMs(recordingsLength());
            reader->setPosAudioLengthText(timeTextOf(length));
        }
        player().playItem();
        if (mCurrentChapterHasBackground) player().backgroundPlayerPlay();
        followFromHere();
    }
    if (mQueuedTiming) {
        // The queue is emptied before the seek, so the same timing is not sought again the next
        // time audio starts.
        const TimingPtr queued = mQueuedTiming;
        mQueuedTiming = nullptr;
        seekTo(queued);
    }
}

// Answers true when the caller must stop, either because a download was started or because the
// reader is being asked about one. False means that playback can go on: nothing is missing, the
// track is streamed, or there is no book or context to build an item from.
bool AudioManager::downloadingBackgroundAudio(bool play) {
    if (mBackgroundAudioFound) return false;
    const auto current = book();
    auto ctx = context();
    if (!current || !ctx) return false;
    auto item = std::make_shared<AudioDownloadItem>(current, getChapterNumber(), mBackgroundAudioInfo, nullptr);
    if (item->isAudioStreamingSelected_ignoreExt(false)) return false;
    auto reader = screen();
    // Without a reading screen there is nobody to ask, so the download starts directly even where
    // a prompt is wanted.
    if (ctx->promptForAudio(*item) && reader) {
        reader->showDownloadAlert(play, Constants::BACKGROUND_AUDIO, item);
    } else {
        downloadBackgroundAudio(play, item);
    }
    return true;
}

bool AudioManager::downloadingAudioFile(bool play) {
    if (mAudioFileFound) return false;
    const auto current = book();
    auto ctx = context();
    if (!current || !ctx) return false;
    auto item = std::make_shared<AudioDownloadItem>(current, getChapterNumber(), current->getAudio(), nullptr);
    if (item->isAudioStreamingSelected_ignoreExt(false)) return false;
    // Remembers the highlighted place, because preparing the downloaded file starts afresh; the
    // handler in downloadAudio seeks back to it. This is done before the prompt, so it holds for
    // both ways into the download.
    mQueuedTiming = mCurrentTiming;
    auto reader = screen();
    if (ctx->promptForAudio(*item) && reader) {
        reader->showDownloadAlert(play, Constants::AUDIO_FILE, item);
    } else {
        downloadAudio(play, item);
    }
    return true;
}

// Locks the audio buttons, starts the download and leaves the rest to the handler, which prepares
// the new file, plays it when asked and then seeks to the queued timing. When the download cannot
// start, the handler is not called and cancelDownload gives the buttons back.
void AudioManager::downloadAudio(bool play, const std::shared_ptr<AudioDownloadItem>& audioDownloadItem) {
    auto reader = screen();
    if (reader) reader->enableAudioButtons(false);
    // Set ahead of the result, so downloadingAudioFile does not ask for the same file again
    // meanwhile. The handler puts it back to false on failure.
    mAudioFileFound = true;
    std::weak_ptr<bool> alive = mAlive;
    const bool started = downloadFile(audioDownloadItem, audioDownloadItem->getDownloadMessage(true),
                                      [this, alive, play](bool success, const common::String& message,
                                                          const common::String&, const common::String&) {
        if (auto live = alive.lock(); !live || !*live) return;
        KAV_LOG_INFO(std::string("downloadAudio: Completion successful: ") + (success ? "true" : "false"));
        mDownloadInProgress = false;
        auto reader = screen();
        if (reader) reader->enableAudioPlayerButtons();
        if (!success) {
            // The audio is not there after all: the next press of play tries again.
            mAudioFileFound = false;
            // A cancelled download arrives with an empty message and so shows no error.
            if (!message.isEmpty()) showDownloadError(message);
            return;
        }
        // Must come before playItem and the seek below, which act on what the player has been
        // given.
        prepareAudio(false);
        if (play) {
            if (reader) reader->updateAudioToolBar(false);
            if (auto container = tabs()) {
                if (auto tab = container->getSelectedTab()) tab->startMotion();
            }
            player().playItem();
        }
        const auto current = book();
        // In a story book this queues the page's first timing, so the seek just below goes there
        // rather than to the place kept when the download was asked for.
        if (current && current->isStorybook()) setAudioToChapter(getChapterNumber());
        if (mQueuedTiming) {
            const TimingPtr queued = mQueuedTiming;
            mQueuedTiming = nullptr;
            seekTo(queued);
        }
    });
    if (!started) {
        KAV_LOG_INFO("Download Audio: Not started");
        cancelDownload(true);
    }
}

// Works like downloadAudio, but a failure does not stop the chapter: mBackgroundAudioFound stays
// true after a failed download, so the next press of play goes past the track instead of asking
// for it again.
void AudioManager::downloadBackgroundAudio(bool play, const std::shared_ptr<AudioDownloadItem>& audioDownloadItem) {
    if (auto reader = screen()) reader->enableAudioButtons(false);
    mBackgroundAudioFound = true;
    std::weak_ptr<bool> alive = mAlive;
    const bool started = downloadFile(audioDownloadItem, audioDownloadItem->getDownloadMessage(false),
                                      [this, alive, play](bool success, const common::String& message,
                                                          const common::String&, const common::String&) {
        if (auto live = alive.lock(); !live || !*live) return;
        mDownloadInProgress = false;
        if (success) {
            prepareAudio(false);
            if (auto reader = screen()) reader->enableAudioPlayerButtons();
            // Goes through the gate again rather than straight to the player, since the chapter's
            // own file may still have to be downloaded.
            downloadAndPlayAudio(play);
            return;
        }
        // Without its background track the chapter plays on its own; the next chapter
        // preparation looks for the track again.
        mCurrentChapterHasBackground = false;
        if (auto reader = screen()) reader->enableAudioPlayerButtons();
        if (!message.isEmpty()) showDownloadError(message);
    });
    if (!started) {
        // Nothing was tried, so the track counts as missing again and the next press of play
        // repeats the attempt, unlike after a download that failed.
        mBackgroundAudioFound = false;
        if (auto reader = screen()) reader->enableAudioPlayerButtons();
    }
}

// The handler holds the item as well as the token, because the clip is played from that same item
// once its file has arrived. A failure clears mPlayingAudioClip, as no clip is going to play.
void AudioManager::downloadAudioClip(const std::shared_ptr<AudioDownloadItem>& audioDownloadItem) {
    std::weak_ptr<bool> alive = mAlive;
    downloadFile(audioDownloadItem, audioDownloadItem->getDownloadMessage(false),
                 [this, alive, audioDownloadItem](bool success, const common::String& message, const common::String&,
                                                  const common::String&) {
                     if (auto live = alive.lock(); !live || !*live) return;
                     mDownloadInProgress = false;
                     if (success) {
                         if (auto reader = screen()) reader->dismissDownloadPopover();
                         playAudioClip(audioDownloadItem, false);
                         player().playItem();
                         return;
                     }
                     mPlayingAudioClip = false;
                     if (!message.isEmpty()) showDownloadError(message);
                 });
}

// On false the completion handler is dropped without a call, so a caller that changed flags or
// buttons beforehand has to restore them itself.
bool AudioManager::downloadFile(const std::shared_ptr<AudioDownloadItem>& downloadItem, const common::String& message,
                                DownloadCompletion completionHandler) {
    auto& downloads = DownloadManager::sharedInstance();
    auto ctx = context();
    auto reader = screen();
    if (!downloads.isConnectedToNetwork(false)) {
        if (mDownloadInProgress) {
            // Without a network a download still being followed is given up as well: its
            // subscription and handler go, and its handler is not told. A subscription of 0 stands
            // for none.
            if (mSubscription) downloads.downloadPublisher().unsubscribe(mSubscription);
            mSubscription = 0;
            mMediaDownloadHandler = nullptr;
            mDownloadInProgress = false;
        }
        if (reader) {
            reader->displayErrorAlert(ctx && ctx->getLibrary() ? ctx->getConnectToInternetString() : common::String(u""),
                                      u"");
        }
        return false;
    }
    downloadMessage = message;
    mDownloadInProgress = true;
    // Subscribing comes before the start, so an event published while the download is being
    // started is not missed.
    setSingleDownloadReturns(downloadItem, std::move(completionHandler));
    downloads.downloadAudioItem(downloadItem);
    // The handlers clear mDownloadInProgress, so a download that ended inside the call above opens
    // no progress panel that nothing would then close.
    if (mDownloadInProgress && reader) reader->segueTo(Constants::DownloadProgressSegue);
    return true;
}

// Follows one download at a time: a new call replaces the handler, the file name and the
// subscription of the previous one, whose handler is then not called.
void AudioManager::setSingleDownloadReturns(const std::shared_ptr<AudioDownloadItem>& downloadItem,
                                            DownloadCompletion completionHandler) {
    KAV_LOG_INFO("setSingleDownloadReturns Filename: " + downloadItem->getFilename().toUtf8());
    mMediaDownloadHandler = std::move(completionHandler);
    mCurrentDownloadFilename = downloadItem->getFilename();
    auto& publisher = DownloadManager::sharedInstance().downloadPublisher();
    if (mSubscription) publisher.unsubscribe(mSubscription);
    std::weak_ptr<bool> alive = mAlive;
    mSubscription = publisher.subscribe([this, alive](const DownloadEvent& event) {
        if (auto live = alive.lock(); !live || !*live) return;
        // The publisher also reports other downloads, so events for another file name are skipped.
        // An event that carries no item is let through.
        if (event.item && event.item->getFilename() != mCurrentDownloadFilename) return;
        onDownloadEvent(event);
    });
}

void AudioManager::onDownloadEvent(const DownloadEvent& event) {
    using Type = DownloadEvent::DownloadEventType;
    const std::string file = event.item ? event.item->getFilename().toUtf8() : std::string();
    // The handler is moved out and the subscription ended before the handler runs, because it may
    // start the next download: a finished background track can lead straight to the chapter file.
    // Clearing these members afterwards would wipe out what that new download had just set.
    const auto finish = [this](bool success, const common::String& message, const common::String& eTag,
                               const common::String& lastModified) {
        auto handler = std::move(mMediaDownloadHandler);
        mMediaDownloadHandler = nullptr;
        if (mSubscription) DownloadManager::sharedInstance().downloadPublisher().unsubscribe(mSubscription);
        mSubscription = 0;
        if (handler) handler(success, message, eTag, lastModified);
    };
    switch (event.type) {
        case Type::progress:
            KAV_LOG_INFO("setSingleDownloadReturns Download progress: " + file + " " + std::to_string(event.progress) +
                         " " + formattedFileSize(event.expectedBytes).toUtf8());
            // With the length known the panel gets the event's own progress; -1 tells it that no
            // share can be worked out.
            if (auto reader = screen()) reader->updateProgressPopover(event.lengthKnown ? event.progress : -1.0f);
            return;
        case Type::complete:
            KAV_LOG_INFO("setSingleDownloadReturns Download complete " + file + " " + event.lastModified.toUtf8());
            finish(true, u"", event.eTag, event.lastModified);
            return;
        case Type::error:
            KAV_LOG_WARNING("setSingleDownloadReturns Download error: " + event.error.toUtf8());
            // Shown to the reader: the status in words, never the server's body.
            finish(false, DownloadFailureText::forReader(event), event.eTag, event.lastModified);
            return;
        case Type::cancelled:
            KAV_LOG_INFO("setSingleDownloadReturns Download cancelled");
            // The empty message is how the handlers tell a cancellation from an error: they undo
            // their state but show no alert.
            finish(false, u"", u"", u"");
            return;
        case Type::started:
        case Type::sessionComplete:
            KAV_LOG_INFO("setSingleDownloadReturns Download event: " + std::to_string(static_cast<int>(event.type)) +
                         " " + file);
            if (mSubscription) DownloadManager::sharedInstance().downloadPublisher().unsubscribe(mSubscription);
            mSubscription = 0;
            return;
    }
}

}  // namespace app
