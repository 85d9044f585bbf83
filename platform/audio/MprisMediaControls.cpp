/*
 * Publishes playback state on the D-Bus session bus and turns the bus's method calls into
 * commands. The constructor connects, registers one object with two interfaces and asks for the
 * bus name. From then on the setters write into the shared State under its lock and, once that
 * lock is released, signal the properties that changed. Calls from the bus take the other way:
 * they are answered at once, and the command is posted to the main queue, where send() runs the
 * handlers. The bus callbacks and queued commands hold State only weakly, so one that arrives
 * after the controls are destroyed finds nothing to act on.
 */
#include "platform/audio/MprisMediaControls.h"

#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"

#include <gio/gio.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

namespace platform {

namespace {

// The order of the two interfaces matters: the constructor registers interfaces[0] as the root and
// interfaces[1] as the player. Rate and Volume are declared readwrite, so a write to them reaches
// mprisSetProperty, which refuses it with an error.
constexpr const char* kMprisIntrospection = R"(<node>
  <interface name="org.mpris.MediaPlayer2">
    <method name="Raise"/>
    <method name="Quit"/>
    <property name="CanQuit" type="b" access="read"/>
    <property name="CanRaise" type="b" access="read"/>
    <property name="HasTrackList" type="b" access="read"/>
    <property name="Identity" type="s" access="read"/>
    <property name="SupportedUriSchemes" type="as" access="read"/>
    <property name="SupportedMimeTypes" type="as" access="read"/>
  </interface>
  <interface name="org.mpris.MediaPlayer2.Player">
    <method name="Next"/>
    <method name="Previous"/>
    <method name="Pause"/>
    <method name="PlayPause"/>
    <method name="Stop"/>
    <method name="Play"/>
    <method name="Seek"><arg direction="in" name="Offset" type="x"/></method>
    <method name="SetPosition">
      <arg direction="in" name="TrackId" type="o"/>
      <arg direction="in" name="Position" type="x"/>
    </method>
    <method name="OpenUri"><arg direction="in" name="Uri" type="s"/></method>
    <signal name="Seeked"><arg name="Position" type="x"/></signal>
    <property name="PlaybackStatus" type="s" access="read"/>
    <property name="Rate" type="d" access="readwrite"/>
    <property name="Metadata" type="a{sv}" access="read"/>
    <property name="Volume" type="d" access="readwrite"/>
    <property name="Position" type="x" access="read"/>
    <property name="MinimumRate" type="d" access="read"/>
    <property name="MaximumRate" type="d" access="read"/>
    <property name="CanGoNext" type="b" access="read"/>
    <property name="CanGoPrevious" type="b" access="read"/>
    <property name="CanPlay" type="b" access="read"/>
    <property name="CanPause" type="b" access="read"/>
    <property name="CanSeek" type="b" access="read"/>
    <property name="CanControl" type="b" access="read"/>
  </interface>
</node>)";

constexpr const char* kRootInterface = "org.mpris.MediaPlayer2";
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";

// Asked before g_bus_get_sync, which may otherwise try to launch a bus itself. A non-empty address
// counts without being tried; a failing connection is handled later by the constructor. The
// error_code overload makes an unreadable folder count as no bus instead of throwing.
bool sessionBusExists() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    return runtime && *runtime && std::filesystem::exists(std::filesystem::path(runtime) / "bus", error);
}

// MPRIS counts time in whole microseconds: 1.5 seconds gives 1500000. NaN, infinities and negative
// times become 0, because llround has no defined result for a value that is not finite.
gint64 mprisMicroseconds(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return 0;
    return static_cast<gint64>(std::llround(seconds * 1e6));
}

}  // namespace

// What the bus callbacks read and the controls write. The callbacks run on the main context;
// the lock keeps the reads whole whatever thread GDBus calls them on.
struct MprisMediaControls::State {
    std::mutex mutex;
    // Cleared by the destructor under the lock; a queued command checks it before calling send().
    MprisMediaControls* owner = nullptr;
    // Null when there is no session bus. The setters then still keep their values here, but
    // nothing is signalled.
    GDBusConnection* connection = nullptr;
    GDBusNodeInfo* node = nullptr;
    // An id of 0 means not registered or not owned, and the destructor skips it.
    guint rootId = 0;
    guint playerId = 0;
    guint nameId = 0;
    NowPlaying info;
    // Set by the first setNowPlaying or setPlaying and never cleared, so the status "Stopped" is
    // seen only before that.
    bool published = false;
    bool playing = false;
    bool canPlay = false;
    bool canPause = false;
    bool canNext = false;
    bool canPrevious = false;
    // Number of the current track, used as the last part of its object path. It starts at 0, and
    // the first title published makes it 1.
    std::uint64_t track = 0;
    std::string identity;

    // Both methods expect the caller to hold the mutex, which is not recursive, so they must not
    // lock it themselves. They return floating references, which the builder or GDBus takes over.
    GVariant* metadataLocked() const;
    GVariant* playerPropertyLocked(const char* name) const;
};

GVariant* MprisMediaControls::State::metadataLocked() const {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
    const std::string trackPath = "/org/mpris/MediaPlayer2/kav/track/" + std::to_string(track);
    g_variant_builder_add(&builder, "{sv}", "mpris:trackid", g_variant_new_object_path(trackPath.c_str()));
    // Values left empty are omitted from the dictionary; only the track id is present every time.
    if (info.durationSeconds) {
        g_variant_builder_add(&builder, "{sv}", "mpris:length", g_variant_new_int64(mprisMicroseconds(*info.durationSeconds)));
    }
    if (info.title) {
        g_variant_builder_add(&builder, "{sv}", "xesam:title", g_variant_new_string(info.title->toUtf8().c_str()));
    }
    if (info.artist) {
        const std::string artist = info.artist->toUtf8();
        // xesam:artist is a list of strings, so the one artist goes out as a list of one. The
        // variant copies the text, so the local string may go out of scope afterwards.
        const gchar* artists[] = {artist.c_str(), nullptr};
        g_variant_builder_add(&builder, "{sv}", "xesam:artist", g_variant_new_strv(artists, 1));
    }
    return g_variant_builder_end(&builder);
}

GVariant* MprisMediaControls::State::playerPropertyLocked(const char* name) const {
    const std::string property = name;
    if (property == "PlaybackStatus") {
        return g_variant_new_string(!published ? "Stopped" : playing ? "Playing" : "Paused");
    }
    // A rate of 0 or below is answered as 1.0; whether playback is paused is told by
    // PlaybackStatus instead.
    if (property == "Rate") return g_variant_new_double(info.rate > 0 ? info.rate : 1.0);
    if (property == "Metadata") return metadataLocked();
    if (property == "Volume") return g_variant_new_double(1.0);
    if (property == "Position") return g_variant_new_int64(mprisMicroseconds(info.elapsedSeconds.value_or(0)));
    if (property == "MinimumRate") return g_variant_new_double(0.25);
    if (property == "MaximumRate") return g_variant_new_double(4.0);
    if (property == "CanGoNext") return g_variant_new_boolean(canNext);
    if (property == "CanGoPrevious") return g_variant_new_boolean(canPrevious);
    if (property == "CanPlay") return g_variant_new_boolean(canPlay);
    if (property == "CanPause") return g_variant_new_boolean(canPause);
    if (property == "CanSeek") return g_variant_new_boolean(false);
    if (property == "CanControl") return g_variant_new_boolean(true);
    // Null tells the callers that the name is unknown: mprisGetProperty turns it into a D-Bus
    // error, and mprisEmitChanged leaves the entry out.
    return nullptr;
}

namespace {

using MprisState = MprisMediaControls::State;

// A command from the bus: answered at once, run on the main queue.
void mprisSend(const std::shared_ptr<MprisState>& state, MediaControls::Command command) {
    // Held weakly so that a waiting command does not keep the state alive after the controls are
    // gone.
    std::weak_ptr<MprisState> weak = state;
    mainQueue().post([weak, command] {
        auto live = weak.lock();
        MprisMediaControls* owner = nullptr;
        if (live) {
            std::scoped_lock lock(live->mutex);
            owner = live->owner;
        }
        if (!owner) return;
        // Called with the lock released: a handler may well call setPlaying or setNowPlaying,
        // which take the same mutex and would deadlock.
        const auto status = owner->send(command);
        if (status != MediaControls::CommandStatus::Success) {
            KAV_LOG_INFO("MprisMediaControls: command " + std::to_string(static_cast<int>(command)) + " failed");
        }
    });
}

void mprisMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar* interfaceName,
                     const gchar* methodName, GVariant*, GDBusMethodInvocation* invocation, gpointer data) {
    auto* holder = static_cast<std::weak_ptr<MprisState>*>(data);
    auto state = holder->lock();
    const std::string method = methodName;
    if (state && std::string(interfaceName) == kPlayerInterface) {
        using Command = MediaControls::Command;
        // PlayPause is decided by the state at the time of the call: while playing it sends Pause,
        // otherwise Play. The lock covers only this read.
        bool playing = false;
        {
            std::scoped_lock lock(state->mutex);
            playing = state->playing;
        }
        if (method == "Play") mprisSend(state, Command::Play);
        if (method == "Pause" || method == "Stop") mprisSend(state, Command::Pause);
        if (method == "PlayPause") mprisSend(state, playing ? Command::Pause : Command::Play);
        if (method == "Next") mprisSend(state, Command::NextTrack);
        if (method == "Previous") mprisSend(state, Command::PreviousTrack);
        // Seek, SetPosition and OpenUri: CanSeek is false and no address is opened for others.
    }
    // Every call gets an empty reply, including those that do nothing here, such as Raise and
    // Quit; without one the caller would wait until its timeout. The reply does not tell whether
    // the command succeeded, since the handlers have yet to run.
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

GVariant* mprisGetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar* interfaceName,
                           const gchar* propertyName, GError** error, gpointer data) {
    auto* holder = static_cast<std::weak_ptr<MprisState>*>(data);
    auto state = holder->lock();
    // GDBus requires an error to be set whenever null is returned, here and at the end of the
    // function.
    if (!state) {
        g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_FAILED, "The player has gone");
        return nullptr;
    }
    std::scoped_lock lock(state->mutex);
    const std::string property = propertyName;
    if (std::string(interfaceName) == kRootInterface) {
        if (property == "CanQuit" || property == "CanRaise" || property == "HasTrackList") {
            return g_variant_new_boolean(false);
        }
        if (property == "Identity") return g_variant_new_string(state->identity.c_str());
        if (property == "SupportedUriSchemes" || property == "SupportedMimeTypes") {
            return g_variant_new_strv(nullptr, 0);
        }
    } else if (GVariant* value = state->playerPropertyLocked(propertyName)) {
        return value;
    }
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_PROPERTY, "No property %s", propertyName);
    return nullptr;
}

gboolean mprisSetProperty(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* propertyName,
                          GVariant*, GError** error, gpointer) {
    g_set_error(error, G_DBUS_ERROR, G_DBUS_ERROR_PROPERTY_READ_ONLY, "%s is set by the app only", propertyName);
    return FALSE;
}

// One table serves both interfaces, which is why the callbacks compare the interface name.
const GDBusInterfaceVTable kMprisVTable = {mprisMethodCall, mprisGetProperty, mprisSetProperty, {nullptr}};

// GDBus calls this when a registration ends. Each registration has its own heap-allocated weak
// pointer, so each is deleted once.
void mprisFreeHolder(gpointer data) { delete static_cast<std::weak_ptr<MprisState>*>(data); }

// Signals the player properties named, with their values now.
void mprisEmitChanged(MprisState& state, std::initializer_list<const char*> names) {
    GDBusConnection* connection = nullptr;
    GVariantBuilder changed;
    g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
    {
        std::scoped_lock lock(state.mutex);
        if (!state.connection || !state.playerId) return;
        connection = G_DBUS_CONNECTION(g_object_ref(state.connection));
        for (const char* name : names) {
            if (GVariant* value = state.playerPropertyLocked(name)) g_variant_builder_add(&changed, "{sv}", name, value);
        }
    }
    // The variant takes over the contents of the builder. The null stands for an empty list of
    // invalidated properties, since the new values are sent along.
    GVariant* parameters = g_variant_new("(sa{sv}as)", kPlayerInterface, &changed, nullptr);
    // No destination is named, so the signal goes to every listener. The floating parameters are
    // consumed by the call.
    g_dbus_connection_emit_signal(connection, nullptr, MprisMediaControls::ObjectPath,
                                  "org.freedesktop.DBus.Properties", "PropertiesChanged", parameters, nullptr);
    g_object_unref(connection);
}

}  // namespace

std::string MprisMediaControls::busName() {
    // Process 4321 gets a name ending in "instance4321", so several running copies do not compete
    // for one name. The word before the number is needed, as a part of a bus name may not begin
    // with a digit.
    return "org.mpris.MediaPlayer2.kav.instance" + std::to_string(static_cast<long>(getpid()));
}

MprisMediaControls::MprisMediaControls() : mState(std::make_shared<State>()) {
    mState->owner = this;
    const char* name = g_get_application_name();
    mState->identity = name && *name ? name : "kav";
    if (!sessionBusExists()) {
        KAV_LOG_INFO("MprisMediaControls: no session bus: the desktop's media controls are off");
        return;
    }
    GError* error = nullptr;
    GDBusConnection* connection = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!connection) {
        KAV_LOG_WARNING(std::string("MprisMediaControls: no session bus: ") + (error ? error->message : ""));
        if (error) g_error_free(error);
        return;
    }
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kMprisIntrospection, nullptr);
    State& state = *mState;
    state.connection = connection;
    state.node = node;
    state.rootId = g_dbus_connection_register_object(connection, ObjectPath, node->interfaces[0], &kMprisVTable,
                                                     new std::weak_ptr<State>(mState), mprisFreeHolder, nullptr);
    state.playerId = g_dbus_connection_register_object(connection, ObjectPath, node->interfaces[1], &kMprisVTable,
                                                       new std::weak_ptr<State>(mState), mprisFreeHolder, nullptr);
    // Asked for after both objects are registered, so that a program that sees the name appear can
    // already read the properties.
    state.nameId = g_bus_own_name_on_connection(connection, busName().c_str(), G_BUS_NAME_OWNER_FLAGS_NONE, nullptr,
                                                nullptr, nullptr, nullptr);
}

MprisMediaControls::~MprisMediaControls() {
    std::scoped_lock lock(mState->mutex);
    // Done first, and even without a bus: a command already in the main queue then finds no owner
    // and returns.
    mState->owner = nullptr;
    if (!mState->connection) return;
    if (mState->nameId) g_bus_unown_name(mState->nameId);
    if (mState->rootId) g_dbus_connection_unregister_object(mState->connection, mState->rootId);
    if (mState->playerId) g_dbus_connection_unregister_object(mState->connection, mState->playerId);
    // Messages are sent asynchronously; flushing lets the release of the name go out even if the
    // process ends right after.
    g_dbus_connection_flush_sync(mState->connection, nullptr, nullptr);
    g_object_unref(mState->connection);
    mState->connection = nullptr;
    if (mState->node) g_dbus_node_info_unref(mState->node);
}

void MprisMediaControls::setNowPlaying(const NowPlaying& info) {
    bool rateChanged = false;
    bool metadataChanged = false;
    {
        std::scoped_lock lock(mState->mutex);
        // A new title is a new track for the desktop.
        if (!mState->published || info.title != mState->info.title) ++mState->track;
        rateChanged = info.rate != mState->info.rate;
        // A new elapsed time alone signals nothing; it is answered at the next read of Position.
        metadataChanged = !mState->published || info.title != mState->info.title ||
                          info.artist != mState->info.artist || info.durationSeconds != mState->info.durationSeconds;
        mState->info = info;
        mState->published = true;
    }
    // PlaybackStatus goes along because the first publication turns "Stopped" into "Paused" or
    // "Playing".
    if (metadataChanged) mprisEmitChanged(*mState, {"Metadata", "PlaybackStatus"});
    if (rateChanged) mprisEmitChanged(*mState, {"Rate"});
}

void MprisMediaControls::setPlaying(bool playing) {
    {
        std::scoped_lock lock(mState->mutex);
        // The first call passes even with false, since it changes the status from "Stopped" to
        // "Paused". Later repeats of the same value send no signal.
        if (mState->published && mState->playing == playing) return;
        mState->playing = playing;
        mState->published = true;
    }
    mprisEmitChanged(*mState, {"PlaybackStatus"});
}

void MprisMediaControls::enabledChanged() {
    {
        std::scoped_lock lock(mState->mutex);
        // Copied because bus reads go through the state's lock, which does not guard the base
        // class's own flags. All four are copied and signalled, whichever one changed.
        mState->canPlay = isEnabled(Command::Play);
        mState->canPause = isEnabled(Command::Pause);
        mState->canNext = isEnabled(Command::NextTrack);
        mState->canPrevious = isEnabled(Command::PreviousTrack);
    }
    mprisEmitChanged(*mState, {"CanPlay", "CanPause", "CanGoNext", "CanGoPrevious"});
}

}  // namespace platform
