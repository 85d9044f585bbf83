// The background track of a chapter, played under the chapter audio.

#include "audio/AudioManager.h"

#include "Downloads/AudioDownloadItem.h"
#include "Downloads/DownloadManager.h"
#include "books/AudioInfo.h"
#include "books/Book.h"
#include "context/Vedodurod.h"
#include "common/media/AudioFileInfo.h"

#include <thread>

namespace app {

// Resolves the source of the chapter's audio info and prepares the track in one of two ways: a
// streamed one when its address arrives, a file at once. Without a source the old track fades and
// the chapter plays alone. mBackgroundAudioFound ends false only when a file could not be
// prepared, and that is what makes downloadingBackgroundAudio fetch it.
void AudioManager::prepareBackgroundAudio(const std::shared_ptr<AudioInfo>& audioInfo, bool continuePlaying) {
    mBackgroundAudioFound = true;
    auto ctx = context();
    const auto source = ctx && audioInfo ? ctx->getAudioSource(audioInfo->getAudioFileInfo().get()) : nullptr;
    if (!source) {
        mCurrentChapterHasBackground = false;
        player().backgroundPlayerFade();
        return;
    }
    mCurrentChapterHasBackground = true;
    if (continuePlaying && player().backgroundPlaying) return;
    auto item = std::make_shared<AudioDownloadItem>(book(), getChapterNumber(), audioInfo, source);
    if (item->isAudioStreamingSelected_ignoreExt(false)) {
        // The chapter goes on meanwhile; an address that comes after another chapter was
        // prepared is dropped.
        const std::uint64_t request = ++mStreamRequest;
        // The detached thread can outlive this controller, so the task on the main queue checks
        // this token before it touches any member.
        std::weak_ptr<bool> alive = mAlive;
        std::thread([this, alive, item, audioInfo, request] {
            DownloadManager::sharedInstance().fetchDownloadURL_audioDownloadItem_completion(
                item, [this, alive, item, audioInfo, request](const common::String& address, const common::String& error) {
                    // The player, the screen and mStreamRequest belong to the main thread, so the
                    // answer is handled there. If request 4 is answered after request 5 was made,
                    // it no longer matches and is dropped.
                    platform::mainQueue().post([this, alive, item, audioInfo, request, address, error] {
                        auto live = alive.lock();
                        if (!live || !*live || request != mStreamRequest) return;
                        if (address.isNull() || address.isEmpty()) {
                            showDownloadError(error);
                            return;
                        }
                        player().prepareStreamAudioDataSource(address, item, std::nullopt, std::nullopt, false);
                        if (const auto file = audioInfo->getBackgroundAudioFileInfo()) {
                            player().setBackgroundVolume(file->getVolume());
                        }
                    });
                });
        }).detach();
        return;
    }
    const bool found = player().prepareAudioDataSource(item, std::nullopt, std::nullopt, false);
    mBackgroundAudioFound = found;
    if (found) {
        if (const auto file = audioInfo->getBackgroundAudioFileInfo()) player().setBackgroundVolume(file->getVolume());
    } else {
        // Kept because downloadingBackgroundAudio builds its download item from it when play is
        // next asked for.
        mBackgroundAudioInfo = audioInfo;
    }
}

void AudioManager::backgroundPlayerPause() {
    // Asking player() would make a player, so a pause with none in existence does nothing.
    if (mPlayer || Player::existingInstance()) player().backgroundPlayerPause();
}

}  // namespace app
