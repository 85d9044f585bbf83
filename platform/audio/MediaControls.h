#pragma once

#include "common/text/String.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

/// The desktop's media controls: the commands that media keys, the shell's player controls and
/// other programs send (play, pause, previous and next track), and what is playing now (title,
/// artist, position, length, speed).
///
/// Handlers are added and never removed; a command asks every handler added for it, in order,
/// and succeeds when one of them did. Handlers run on the main queue, never inside the
/// platform's own callback. Main thread only.
class MediaControls {
public:
    enum class Command { Play, Pause, PreviousTrack, NextTrack };
    enum class CommandStatus { Success = 0, CommandFailed = 200 };
    using Handler = std::function<CommandStatus()>;

    /// What is playing; a value left empty is not shown.
    struct NowPlaying {
        std::optional<common::String> title;
        std::optional<common::String> artist;
        std::optional<double> elapsedSeconds;
        std::optional<double> durationSeconds;
        float rate = 1.0f;
        friend bool operator==(const NowPlaying&, const NowPlaying&) = default;
    };

    virtual ~MediaControls() = default;

    void addHandler(Command command, Handler handler);
    /// Whether the desktop offers the command; all are off at first.
    void setEnabled(Command command, bool enabled);
    bool isEnabled(Command command) const;
    /// Runs the command's handlers as the desktop's command does (tests call it directly).
    CommandStatus send(Command command);

    /// Replaces what is shown as playing.
    virtual void setNowPlaying(const NowPlaying& info) = 0;
    /// Whether playback runs: the desktop shows it beside the information.
    virtual void setPlaying(bool playing) = 0;

    /// The process's controls: MPRIS 2 on the session bus, unless a test installed others.
    static MediaControls& shared();
    /// Installs the process's controls (the caller keeps them alive); nullptr puts MPRIS back.
    static void setShared(MediaControls* controls);

protected:
    /// Told after a command's enabled flag changed.
    virtual void enabledChanged() {}

private:
    static std::size_t slot(Command command) { return static_cast<std::size_t>(command); }
    std::array<std::vector<Handler>, 4> mHandlers;
    std::array<bool, 4> mEnabled{};
};

/// Media controls that keep what they are told, for tests.
class FakeMediaControls : public MediaControls {
public:
    void setNowPlaying(const NowPlaying& info) override { published.push_back(info); }
    void setPlaying(bool value) override { playingStates.push_back(value); }

    std::vector<NowPlaying> published;
    std::vector<bool> playingStates;
};

}  // namespace platform
