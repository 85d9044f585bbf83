#pragma once

#include "common/text/String.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace platform {

/// One audio player of the platform: one item at a time, from a local file or a web stream,
/// with play, pause, seek, speed and volume, a periodic and a boundary position report, and
/// the item's ready, end and failure events.
///
/// Main thread only. Every callback (events, seek completions, position reports) runs on the
/// main queue (mainQueue()), never inside the call that caused it; callbacks of an item that
/// has been replaced since are dropped. Positions and durations are whole milliseconds of the
/// item's own time line, whatever the speed.
class AudioPlayer {
public:
    using Milliseconds = std::int64_t;
    using PositionReport = std::function<void(Milliseconds position)>;
    using SeekCompletion = std::function<void(bool finished)>;

    struct Events {
        /// The item can play: its length is known (for a file) and seeks are accepted.
        std::function<void()> ready;
        /// The item played to its end.
        std::function<void()> ended;
        /// The item cannot be played, or stopped playing; with the reason in a sentence for the
        /// reader (the platform's own words go to the log).
        std::function<void(const common::String& reason)> failed;
    };

    virtual ~AudioPlayer() = default;

    /// Installs the item at `location`: an absolute path of a local file, or an "http" or
    /// "https" address. Empty text removes the item. Any other location is refused: false,
    /// and the player is left without an item. Installing stops playback of the earlier item.
    virtual bool setSource(const common::String& location) = 0;
    /// The location of the installed item; empty without one.
    virtual const common::String& source() const = 0;
    virtual void setEvents(Events events) = 0;

    virtual void play() = 0;
    virtual void pause() = 0;
    /// Whether play() was asked for since the last pause, end or failure.
    virtual bool playing() const = 0;
    /// Moves to the position. The completion reports true once the item is there, false when
    /// the seek was given up (another seek, a new item, no item).
    virtual void seek(Milliseconds position, SeekCompletion completion) = 0;

    /// The speed (1.0 normal); kept for the items installed later. The pitch is kept.
    virtual void setRate(float rate) = 0;
    virtual float rate() const = 0;
    /// Whether the item can play faster or slower than normal (a file can, a live stream
    /// cannot); false without an item.
    virtual bool canChangeRate() const = 0;
    /// Volume from 0 to 1.
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;

    /// The position in the item; none without an item.
    virtual std::optional<Milliseconds> position() const = 0;
    /// The item's length; none without an item or while it is not known (a stream).
    virtual std::optional<Milliseconds> duration() const = 0;
    /// The length of the local file at `path`, read from the file without installing it; none
    /// for a file that cannot be read as audio or a location that is not a local path.
    virtual std::optional<Milliseconds> fileDuration(const common::String& path) const = 0;

    /// Reports the position every `interval` while the player plays, when it has moved on since
    /// the last report. Replaces an earlier one; an empty function removes it.
    virtual void setPeriodicTimeObserver(std::chrono::milliseconds interval, PositionReport report) = 0;
    /// Reports the position once, as soon as playback reaches `time`. Replaces an earlier one;
    /// dropped by a pause, a seek, a new item or a time already passed when asked. A time
    /// played past before the main queue could wait for it (a busy loop) is reported at once.
    virtual void setBoundaryTimeObserver(Milliseconds time, PositionReport report) = 0;
    /// While a boundary report runs: how much later than asked the main queue ran it (a busy
    /// loop), a figure callers may subtract from the distance played past the boundary; zero
    /// at other times and for players that do not measure it.
    virtual std::chrono::milliseconds boundaryLateness() const { return std::chrono::milliseconds{0}; }

    /// Whether setSource accepts the location: an absolute local path without a NUL, or an
    /// "http"/"https" address whose origin the platform reads unambiguously (webOriginOf).
    static bool isAcceptedLocation(const common::String& location);
    /// Whether the location is a local file path (not a web address).
    static bool isLocalLocation(const common::String& location);

    /// A new player of the process's kind: GStreamer, unless a test installed a factory.
    static std::unique_ptr<AudioPlayer> create();
    using Factory = std::function<std::unique_ptr<AudioPlayer>()>;
    /// Replaces the kind of player create() makes (tests); an empty function puts GStreamer back.
    static void setFactory(Factory factory);
};

}  // namespace platform
