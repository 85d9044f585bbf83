#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace app {

/// What the reading screen's audio bar shows and which keys work it. The bar appears under the
/// pages when the chapter shown has audio: previous section, play or pause, next section, the
/// repeat mode, the speed and the sleep timer, with the played time and the length. GTK only
/// draws it; the decisions are here, tested without a window.
///
/// Keys, as GNOME's media players have them: Ctrl+Space plays and pauses, Ctrl+Left and
/// Ctrl+Right go to the previous and next section, Ctrl+Shift+Left and Ctrl+Shift+Right go 10
/// seconds back and forward, Ctrl+R steps through the repeat modes,
/// Ctrl+[ and Ctrl+] make the audio slower and faster, Ctrl+Shift+T steps through the sleep
/// timer's times. The desktop's media keys reach the audio through its media controls.
class ReadingScreenAudioBar {
public:
    enum class Action { PlayPause, PreviousSection, NextSection, Repeat, Slower, Faster, Timer, Back10, Forward10 };

    /// The whole second that a slider at `fraction` (0 to 1) of `totalSeconds` stands for,
    /// truncated toward zero in single precision.
    static std::int64_t sliderSecond(std::int64_t totalSeconds, float fraction);
    /// The target of a 10-second skip from the slider's second: never before 0; forward is not
    /// held at the end (the player decides what a seek past it does).
    static std::int64_t skipTarget(std::int64_t totalSeconds, float fraction, bool forward);

    /// The action of a key (an X key symbol, as GDK's key values are) with its modifiers; none
    /// for a key the bar does not take.
    static std::optional<Action> actionForKey(unsigned keyval, bool control, bool shift, bool alt);
    /// The speeds offered, slowest first; 1 among them.
    static const std::vector<float>& speeds();
    /// The offered speed `steps` places from the one nearest `current`, held at the ends.
    static float stepSpeed(float current, int steps);
    /// "1×", "1.5×", "0.75×".
    static common::String speedText(float speed);
    /// The tooltip of each control, with its key.
    static common::String tooltip(Action action);
    /// What each control is called for assistive technology: its tooltip's words before the key.
    static common::String name(Action action);

    /// The chapter shown has audio: the bar is shown.
    bool visible = false;
    /// The play button shows (else the pause button).
    bool showsPlay = true;
    bool enabled = true;
    /// The repeat button's icon name (the model's) and whether the chapter offers a repeat button.
    common::String repeatIcon{u"ic_repeat_off"};
    bool repeatOffered = false;
    /// The speed, and whether the publication offers the speed setting.
    float speed = 1.0f;
    bool speedOffered = false;
    /// The sleep timer: its value's name ("Off", "5 minutes") and what remains ("4:59"; empty
    /// while no timer runs).
    common::String timerName{u""};
    common::String timerRemaining{u""};
};

}  // namespace app
