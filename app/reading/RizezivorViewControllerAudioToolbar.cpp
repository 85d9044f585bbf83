// The audio bar's seeks: the 10-second skips and the position slider's release. Both take the
// position from the slider (the fraction the bar shows), pause, then seek; the audio controller
// resumes afterwards when audio was playing.

#include "reading/RizezivorViewController.h"

#include "audio/AudioManager.h"

namespace app {

void RizezivorViewController::seekChapterAudio(std::int64_t seconds) {
    AudioManager& audio = getAudioManager();
    audio.setWasPlaying(audio.audioIsPlaying());
    pauseAudioAndMotion();
    audio.seekToTime(seconds);
}

void RizezivorViewController::btnRewind10Pressed() {
    const auto total = getAudioManager().getDuration().totalSeconds;
    seekChapterAudio(ReadingScreenAudioBar::skipTarget(total, mShown.positionSliderValue, false));
}

void RizezivorViewController::btnForward10Pressed() {
    const auto total = getAudioManager().getDuration().totalSeconds;
    seekChapterAudio(ReadingScreenAudioBar::skipTarget(total, mShown.positionSliderValue, true));
}

void RizezivorViewController::audioSliderTouchDown() { mAudioSliderDragging = true; }

void RizezivorViewController::audioSliderTouchUp(float value) {
    mShown.positionSliderValue = value;
    const auto total = getAudioManager().getDuration().totalSeconds;
    seekChapterAudio(ReadingScreenAudioBar::sliderSecond(total, value));
    mAudioSliderDragging = false;
}

}  // namespace app
