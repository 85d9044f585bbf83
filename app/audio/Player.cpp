// The shared player: its three platform players, the items it installs and the events it
// turns into calls of its delegate.

#include "audio/Player.h"

#include "Downloads/AudioDownloadItem.h"
#include "books/AudioInfo.h"
#include "audio/AudioManager.h"
#include "common/lang/Log.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSourceType.h"

#include <filesystem>
#include <mutex>

namespace app {

namespace {

std::shared_ptr<Player>& sharedPlayerSlot() {
    static std::shared_ptr<Player> shared;
    return shared;
}

constexpr std::chrono::milliseconds kTimeObserverInterval{200};

/// The path as the platform player takes it.
common::String playerLocation(const std::filesystem::path& file) { return common::String::fromUtf8(file.string()); }

}  // namespace

std::shared_ptr<Player> Player::sharedInstance() {
    auto& shared = sharedPlayerSlot();
    if (!shared) shared = std::make_shared<Player>();
    return shared;
}

void Player::setSharedInstance(std::shared_ptr<Player> player) { sharedPlayerSlot() = std::move(player); }

std::shared_ptr<Player> Player::existingInstance() { return sharedPlayerSlot(); }

Player::Player() : mSelf(std::make_shared<Player*>(this)) {
    // The desktop has no audio session whose category could be set: playback needs none.
    player = platform::AudioPlayer::create();
    std::weak_ptr<Player*> self = mSelf;
    player->setPeriodicTimeObserver(kTimeObserverInterval, [self](std::int64_t position) {
        if (auto live = self.lock()) (*live)->reportPosition(position);
    });
    player->setEvents({
        [self] {
            if (auto live = self.lock()) (*live)->observeValue();
        },
        [self] {
            if (auto live = self.lock()) (*live)->playerItemDidPlayToEndTime();
        },
        [self](const common::String& reason) {
            if (auto live = self.lock()) (*live)->playerItemFailedToPlayToEndTime(reason);
        },
    });
    backgroundPlayer = platform::AudioPlayer::create();
    backgroundPlayer->setEvents({
        nullptr,
        [self] {
            if (auto live = self.lock()) (*live)->backgroundPlayerItemDidPlayToEndTime();
        },
        [self](const common::String&) {
            if (auto live = self.lock()) (*live)->backgroundPlayerItemFailedToPlayToEndTime();
        },
    });
    contentPlayer = platform::AudioPlayer::create();
    setupCommandCenter();
}

Player::~Player() {
    mSelf.reset();
    auto& queue = platform::mainQueue();
    for (auto id : {stateUpdateTimer, rateTimer, fadeTimer}) {
        if (id) queue.cancel(id);
    }
}

common::String Player::copyPrefix(const AudioDownloadItem& item) {
    return item.isBackground() ? common::String(u"currentbg.") : common::String(u"current.");
}

bool Player::prepareAudioDataSource(const std::shared_ptr<AudioDownloadItem>& item,
                                    const std::optional<common::String>& artist,
                                    const std::optional<common::String>& title, bool remoteControls) {
    if (!item || !item->getAudioSource()) return false;
    const auto source = item->getAudioSource();
    const auto audio = item->getAudioInfo();
    stateTitle = title;
    stateArtist = artist;
    enableCommandCenter(remoteControls);
    const bool background = item->isBackground();
    // A chapter that cannot be installed leaves no item behind: the earlier chapter must not
    // play in its place.
    const auto nothing = [&] {
        if (!background) {
            lastFileUrl.reset();
            setPlayerUrl(std::nullopt, item);
        }
        return false;
    };
    const auto& type = source->getType();
    if (type == common::AudioSourceType::ASSETS) {
        const FileUrl url = AudioManager::getStaticAudioFileUrl(*item, false);
        if (!url || !audio) return nothing();
        const common::String packaged = audio->getFilename(audio->hasObfuscatedFilename());
        const FileUrl playable = getLinkFileUrl(*url, packaged, copyPrefix(*item));
        if (!playable) return nothing();
        if (!background) lastFileUrl = playable;
        setPlayerUrl(playerLocation(*playable), item);
        return true;
    }
    if (type == common::AudioSourceType::DOWNLOAD || type == common::AudioSourceType::VOZO) {
        const FileUrl url = getAudioFilenameFromLocalStorage(item);
        if (!url) return nothing();
        setPlayerUrl(playerLocation(*url), item);
        if (!background) lastFileUrl = url;
        return true;
    }
    KAV_LOG_WARNING("prepareAudioSource: Audio Source case not implemented");
    return nothing();
}

bool Player::prepareStreamAudioDataSource(const common::String& streamUrl, const std::shared_ptr<AudioDownloadItem>& item,
                                          const std::optional<common::String>& artist,
                                          const std::optional<common::String>& title, bool remoteControls) {
    if (!item || !item->getAudioSource()) return false;
    stateTitle = title;
    stateArtist = artist;
    enableCommandCenter(remoteControls);
    if (!platform::AudioPlayer::isAcceptedLocation(streamUrl) || platform::AudioPlayer::isLocalLocation(streamUrl)) {
        KAV_LOG_WARNING("prepareStreamAudioDataSource: refused a stream address that is not http or https");
        if (!item->isBackground()) {
            lastFileUrl.reset();
            setPlayerUrl(std::nullopt, item);
        }
        return false;
    }
    setPlayerUrl(streamUrl, item);
    if (!item->isBackground()) lastFileUrl.reset();
    return true;
}

void Player::awaitStream(const std::shared_ptr<AudioDownloadItem>& item) {
    if (!item || item->isBackground()) return;
    lastFileUrl.reset();
    setPlayerUrl(std::nullopt, item);
}

Player::FileUrl Player::getAudioFilenameFromLocalStorage(const std::shared_ptr<AudioDownloadItem>& item) {
    const FileUrl url = AudioManager::getAudioFilenameFromLocalStorage(*item);
    if (!url) return std::nullopt;
    std::error_code error;
    if (std::filesystem::is_regular_file(*url, error)) return makeFilePlayable(*url, copyPrefix(*item));
    KAV_LOG_WARNING("Audio file not found :" + url->string());
    return std::nullopt;
}

void Player::setPlayerUrl(const std::optional<common::String>& location, const std::shared_ptr<AudioDownloadItem>& item) {
    const bool background = item && item->isBackground();
    if (!location && background) return;
    if (!background) playerReady = false;
    setupPlayerItem(location, item);
}

void Player::setupPlayerItem(const std::optional<common::String>& location, const std::shared_ptr<AudioDownloadItem>& item) {
    if (item && item->isBackground()) {
        // The background item has no ready state, no speed and no delegate.
        backgroundItemInstalled = location.has_value() && backgroundPlayer->setSource(*location);
        return;
    }
    // The events of the platform player are those of its current item only: installing a new
    // one drops the earlier item's.
    audioDataSource = item;
    // A seek kept for the earlier item must not land on this one.
    pendingSeekTime = 0;
    mainItemInstalled = location.has_value() && player->setSource(*location);
    if (!location) player->setSource(u"");
}

void Player::reportPosition(std::int64_t position) {
    auto delegate = delegateNow();
    if (delegate && isPlaying) delegate->audioTimeUpdate(position);
}

void Player::observeValue() {
    playerReady = true;
    if (pendingSeekTime >= 1) {
        const std::int64_t target = pendingSeekTime;
        pendingSeekTime = 0;
        std::weak_ptr<Player*> self = mSelf;
        seekTo(target, [self](bool finished) {
            platform::mainQueue().post([self, finished] {
                auto live = self.lock();
                if (!live) return;
                if (auto delegate = (*live)->delegateNow()) delegate->seekToPostProcessing(finished);
            });
        });
    }
}

void Player::playerItemDidPlayToEndTime() {
    isPlaying = false;
    stopStateUpdateTimer();
    auto delegate = delegateNow();
    if (!delegate) return;
    KAV_LOG_INFO("playerItemDidPlayToEndTime: " + (audioDataSource ? audioDataSource->getFilename().toUtf8() : std::string()));
    delegate->audioCompletedPlaying(audioDataSource);
}

void Player::playerItemFailedToPlayToEndTime(const common::String& reason) {
    isPlaying = false;
    stopStateUpdateTimer();
    if (auto delegate = delegateNow()) delegate->audioFailedPlaying(audioDataSource, reason);
}

void Player::playerInterruptionDetected(int interruptionType) {
    if (interruptionType != 1) return;
    isPlaying = false;
    if (auto delegate = delegateNow()) delegate->audioInterrupted();
}

void Player::playerRouteChangeDetected(int reason, bool previousRouteHadHeadphones) {
    if (reason != 2 || !previousRouteHadHeadphones) return;
    if (auto delegate = delegateNow()) delegate->audioInterrupted();
}

}  // namespace app
