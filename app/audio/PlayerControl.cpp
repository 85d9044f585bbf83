// The shared player's playback control: play, pause, seeks, the speed and the lengths.

#include "audio/Player.h"

#include "context/Vedodurod.h"
#include "context/RizezivorSettings.h"
#include "common/lang/Log.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorPrefs.h"

#include <cmath>
#include <cstdlib>

namespace app {

namespace {

constexpr std::chrono::milliseconds kRateAgain{1000};

/// The text as a decimal number; none for a text that is not one.
std::optional<float> readerSpeedFromText(const common::String& text) {
    const std::string utf8 = text.trim().toUtf8();
    if (utf8.empty()) return std::nullopt;
    char* end = nullptr;
    // strtof stops at the first character it cannot use, so the end must be the end of the text:
    // "1.5" passes and "1.5x" gives none. It also accepts "inf" and "nan", which the finite check
    // rejects.
    const float value = std::strtof(utf8.c_str(), &end);
    if (end != utf8.c_str() + utf8.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

void Player::playItem() {
    if (!player) return;
    isPlaying = true;
    player->play();
    // As the phone's player does, playing starts at the normal speed; the reader's speed follows.
    player->setRate(1.0f);
    // This sets a speed other than 1 now and once more after kRateAgain, in case the first setting
    // does not hold.
    updateRate();
    const float speed = getRate();
    if ((speed > 1.0f || speed < 1.0f) && player->canChangeRate()) player->setRate(speed);
    if (stateControls) {
        platform::MediaControls::shared().setPlaying(true);
        startStateUpdateTimer();
    }
}

void Player::pauseItem() {
    // The flag is cleared before the player check, so it is right even when there is no player to
    // pause.
    isPlaying = false;
    if (!player) return;
    player->pause();
    if (stateControls) {
        stopStateUpdateTimer();
        platform::MediaControls::shared().setPlaying(false);
    }
}

void Player::seekTo(std::int64_t milliseconds, SeekCompletion completion) {
    if (!playerReady) {
        // Only one target is held: a second seek before the player is ready replaces the first.
        pendingSeekTime = milliseconds;
        return;
    }
    if (player->source().isEmpty()) {
        KAV_LOG_WARNING("Exception thrown on seek no item to seek");
        return;
    }
    // A negative target, such as a skip back of 10 s from second 4, becomes the start. The upper
    // end is not limited here.
    player->seek(std::max<std::int64_t>(0, milliseconds), std::move(completion));
}

// Any missing link gives the normal speed: no context or library, the feature off, no setting, or
// a text that is not a number.
float Player::readerSpeed() {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return 1.0f;
    if (!context->getConfig().hasFeature(rizezivor::RizezivorFeatureName::SETTINGS_AUDIO_SPEED)) return 1.0f;
    const auto setting = context->getUserPreferenceSettings().getSettingByKey(rizezivor::RizezivorPrefs::PREF_AUDIO_SPEED);
    if (!setting) return 1.0f;
    const auto speed = readerSpeedFromText(setting->getValue());
    // A speed that is no speed (0, negative) would stop or reverse the audio.
    return speed && *speed > 0 ? *speed : 1.0f;
}

void Player::updateRate() {
    const float speed = getRate();
    if (speed == 1.0f) return;
    player->setRate(speed);
    auto& queue = platform::mainQueue();
    // The pending timer carries the speed it was posted with, so it is cancelled before a newer
    // one is posted; otherwise the older speed could be set over the new one.
    if (rateTimer) queue.cancel(rateTimer);
    std::weak_ptr<Player*> self = mSelf;
    rateTimer = queue.postDelayed(kRateAgain, [self, speed] {
        auto live = self.lock();
        if (!live) return;
        (*live)->rateTimer = 0;
        (*live)->player->setRate(speed);
    });
}

// Fractions of a second are dropped: 125900 ms gives 2 minutes, 5 seconds and a total of 125. An
// unknown or zero length gives the default Duration.
Player::Duration Player::getDuration() const {
    const auto length = player ? player->duration() : std::nullopt;
    if (!length || *length <= 0) return {};
    const std::int64_t total = *length / 1000;
    return {total / 60, total % 60, total};
}

// Built from whole seconds, so 125900 ms comes back as 125000. Code that needs the exact length
// must ask the player.
std::int64_t Player::getMSDuration() const { return getDuration().totalSeconds * 1000; }

// Unlike getMSDuration this keeps the exact milliseconds, and it gives none for an unknown length
// where the other gives a number.
std::optional<std::int64_t> Player::getFileDurationMs(const std::filesystem::path& file) const {
    if (!player) return std::nullopt;
    const auto length = player->fileDuration(common::String::fromUtf8(file.string()));
    if (!length || *length <= 0) return std::nullopt;
    return *length;
}

// A player must exist before this is called. The observer holds the weak handle, so a boundary
// reached after this object has gone reports nothing.
void Player::reportPositionAt(std::int64_t milliseconds) {
    std::weak_ptr<Player*> self = mSelf;
    player->setBoundaryTimeObserver(milliseconds, [self](std::int64_t position) {
        if (auto live = self.lock()) (*live)->reportPosition(position);
    });
}

// 0 can mean the start, an unknown position or no player at all.
std::int64_t Player::currentPositionMs() const { return player ? player->position().value_or(0) : 0; }

std::int64_t Player::reportLatenessMs() const { return player ? player->boundaryLateness().count() : 0; }

}  // namespace app
