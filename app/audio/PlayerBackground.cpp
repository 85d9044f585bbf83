// The background player (a looping track under the chapter, with a fade) and the content
// player (short packaged sounds).

#include "audio/Player.h"

#include "audio/AudioManager.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr std::chrono::milliseconds kFadeStep{100};
// The fade counts in hundredths, so that its steps do not depend on float rounding.
constexpr int kFadeStepHundredths = 5;

int fadeHundredths(float volume) { return static_cast<int>(std::lround(volume * 100.0f)); }

}  // namespace

void Player::setBackgroundVolume(std::int32_t percent) {
    backgroundPlayer->setVolume(static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f);
    volumeBeforeFade.reset();
}

void Player::backgroundPlayerPlay() {
    if (!backgroundPlayer || backgroundPlaying) return;
    backgroundPlaying = true;
    backgroundPlayer->play();
}

void Player::backgroundPlayerPause() {
    backgroundPlaying = false;
    if (backgroundPlayer) backgroundPlayer->pause();
}

void Player::backgroundPlayerFade() {
    if (!backgroundPlayer) return;
    if (!volumeBeforeFade) volumeBeforeFade = backgroundPlayer->volume();
    if (fadeTimer) platform::mainQueue().cancel(fadeTimer);
    fadeTimer = 0;
    fadeStep();
}

void Player::fadeStep() {
    const int volume = fadeHundredths(backgroundPlayer->volume());
    if (volume > kFadeStepHundredths) {
        backgroundPlayer->setVolume(static_cast<float>(volume - kFadeStepHundredths) / 100.0f);
        std::weak_ptr<Player*> self = mSelf;
        fadeTimer = platform::mainQueue().postDelayed(kFadeStep, [self] {
            auto live = self.lock();
            if (!live) return;
            (*live)->fadeTimer = 0;
            (*live)->fadeStep();
        });
        return;
    }
    backgroundPlaying = false;
    backgroundPlayer->pause();
    // Paused, the track is put back at the volume it had, so that a later play is heard.
    if (volumeBeforeFade) backgroundPlayer->setVolume(*volumeBeforeFade);
    volumeBeforeFade.reset();
}

void Player::backgroundPlayerItemDidPlayToEndTime() {
    // The background track loops until it is paused or faded.
    backgroundPlayer->seek(0, nullptr);
    backgroundPlayer->play();
}

void Player::backgroundPlayerItemFailedToPlayToEndTime() { backgroundPlaying = false; }

void Player::playAssetAudioFile(const common::String& filename) {
    const common::String prefix = u"currentClp.";
    // The copy of a packaged sound that is not MP3 is made below: it need not exist yet.
    const FileUrl url = AudioManager::getStaticAudioUrl(filename, filename, prefix, false);
    if (!url) return;
    const FileUrl playable = getLinkFileUrl(*url, filename, prefix);
    if (!playable) return;
    if (!contentPlayer->setSource(common::String::fromUtf8(playable->string()))) return;
    contentPlayer->setVolume(1.0f);
    contentPlayer->play();
}

}  // namespace app
