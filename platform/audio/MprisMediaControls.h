#pragma once

#include "platform/audio/MediaControls.h"

#include <memory>

namespace platform {

/// The media controls as MPRIS 2 on the session bus: the object /org/mpris/MediaPlayer2 with
/// the interfaces org.mpris.MediaPlayer2 and org.mpris.MediaPlayer2.Player, under the name
/// org.mpris.MediaPlayer2.kav.instance<process id>. Play, Pause, PlayPause, Stop (as pause),
/// Previous and Next reach the handlers; the player cannot seek or open addresses for others
/// (CanSeek is false), and Rate and Volume are read-only. Property reads answer what was
/// published last; the changes are signalled (PropertiesChanged).
///
/// Without a session bus (no DBUS_SESSION_BUS_ADDRESS and no $XDG_RUNTIME_DIR/bus) the
/// controls do nothing; nothing is started to make one.
class MprisMediaControls : public MediaControls {
public:
    MprisMediaControls();
    ~MprisMediaControls() override;
    MprisMediaControls(const MprisMediaControls&) = delete;
    MprisMediaControls& operator=(const MprisMediaControls&) = delete;

    inline static constexpr const char* ObjectPath = "/org/mpris/MediaPlayer2";
    /// The bus name this process owns (or asks for).
    static std::string busName();

    void setNowPlaying(const NowPlaying& info) override;
    void setPlaying(bool playing) override;

    struct State;

protected:
    void enabledChanged() override;

private:
    std::shared_ptr<State> mState;
};

}  // namespace platform
