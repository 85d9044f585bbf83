#pragma once

#include "reading/ReadingScreenAudioBar.h"
#include "common/text/String.h"
#include "platform/core/MainQueue.h"

#include <cstdint>
#include <memory>

namespace app {

class RizezivorAudioTimerSetting;
class RizezivorViewController;

/// The reading screen's audio bar controls, by button or key: play and pause, the sections,
/// repeat, speed, the 10-second skips and the position slider, and the sleep timer that pauses
/// the audio when it runs out. One per reading screen, which it reads; main thread only.
class ReadingAudioControls {
public:
    /// Posted every second while the sleep timer runs.
    inline static const common::String AudioTimerMarkerNotification{u"audioTimerMarker"};

    explicit ReadingAudioControls(RizezivorViewController& screen);
    ~ReadingAudioControls();
    ReadingAudioControls(const ReadingAudioControls&) = delete;
    ReadingAudioControls& operator=(const ReadingAudioControls&) = delete;

    /// Runs a control of the audio bar (its button or its key).
    void performAudioAction(ReadingScreenAudioBar::Action action);
    /// The play button (the reader's play) and the pause button (the reader's pause).
    void audioPlayPressed();
    void audioPausePressed();
    /// The repeat button: the next mode the chapter offers, kept in the configuration.
    void btnRepeatAudioPressed();
    /// A new speed, `steps` offered speeds up or down from the present one.
    void audioSpeedStep(int steps);
    /// The audio bar's 10-second skips, seeking from the position slider's value.
    void btnRewind10Pressed();
    void btnForward10Pressed();
    /// The position slider held and let go at a value from 0 to 1 (the seek happens on release).
    void audioSliderTouchDown();
    void audioSliderTouchUp(float value);

    /// The sleep timer's button: its next value, then audioTimeoutSelected.
    void audioTimerPressed();
    /// Starts (or stops) the sleep timer from its setting's value.
    void audioTimeoutSelected();
    RizezivorAudioTimerSetting& audioTimerSetting();
    void stopAudioTimer();

private:
    void audioTimerTick();
    /// The audio seeks to that second of the chapter after pausing, resuming when it played.
    void seekChapterAudio(std::int64_t seconds);

    RizezivorViewController& mScreen;
    std::shared_ptr<RizezivorAudioTimerSetting> mAudioTimerSetting;
    platform::MainQueue::TaskId mAudioTimerTask = 0;
};

}  // namespace app
