#include "platform/audio/GstAudioPlayer.h"

#include "common/lang/Log.h"

#include <gst/gst.h>
#include <gst/pbutils/pbutils.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace platform {

using namespace std::chrono;

namespace {

// playbin's flags: audio only, with its own volume element (no video or subtitle branches).
constexpr guint kPlayFlagAudio = 0x2;
constexpr guint kPlayFlagSoftVolume = 0x10;
// How long reading a local file's length may take, and how late a boundary report may wake.
constexpr GstClockTime kDiscoverTimeout = 5 * GST_SECOND;
constexpr milliseconds kBoundarySlack{3};

bool gstreamerStarted() {
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        GError* error = nullptr;
        started = gst_init_check(nullptr, nullptr, &error);
        if (!started) {
            KAV_LOG_WARNING(std::string("GstAudioPlayer: GStreamer cannot start: ") +
                            (error ? error->message : "unknown reason"));
        }
        if (error) g_error_free(error);
    });
    return started;
}

std::string locationUri(const common::String& location) {
    if (!AudioPlayer::isLocalLocation(location)) return location.toUtf8();
    gchar* uri = gst_filename_to_uri(location.toUtf8().c_str(), nullptr);
    std::string text = uri ? uri : "";
    g_free(uri);
    return text;
}

GstElement* makeAudioSink() {
    const char* choice = std::getenv("KAV_AUDIO_SINK");
    if (!choice || std::strcmp(choice, "fake") != 0) return nullptr;
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (sink) g_object_set(sink, "sync", TRUE, nullptr);
    return sink;
}

AudioPlayer::Milliseconds gstMilliseconds(gint64 nanoseconds) { return nanoseconds / static_cast<gint64>(GST_MSECOND); }

/// The kind of an error message's failure, by its domain and code.
GstAudioPlayer::Failure failureOf(const GError* error) {
    using Failure = GstAudioPlayer::Failure;
    if (error == nullptr) return Failure::Other;
    if (error->domain == GST_RESOURCE_ERROR) {
        switch (error->code) {
            case GST_RESOURCE_ERROR_NOT_FOUND:
            case GST_RESOURCE_ERROR_OPEN_READ:
            case GST_RESOURCE_ERROR_OPEN_READ_WRITE:
            case GST_RESOURCE_ERROR_READ:
            case GST_RESOURCE_ERROR_NOT_AUTHORIZED: return Failure::Unreadable;
            default: return Failure::Other;
        }
    }
    if (error->domain == GST_CORE_ERROR && error->code == GST_CORE_ERROR_MISSING_PLUGIN) return Failure::NoDecoder;
    if (error->domain == GST_STREAM_ERROR) {
        switch (error->code) {
            case GST_STREAM_ERROR_CODEC_NOT_FOUND: return Failure::NoDecoder;
            case GST_STREAM_ERROR_TYPE_NOT_FOUND:
            case GST_STREAM_ERROR_WRONG_TYPE:
            case GST_STREAM_ERROR_DECODE:
            case GST_STREAM_ERROR_DEMUX:
            case GST_STREAM_ERROR_FORMAT:
            case GST_STREAM_ERROR_NOT_IMPLEMENTED: return Failure::Undecodable;
            default: return Failure::Other;
        }
    }
    return Failure::Other;
}

}  // namespace

// What the bus handler and the posted tasks share with the player: the player itself (cleared
// when it goes) and the number of the item now installed.
struct GstAudioPlayer::Shared {
    GstAudioPlayer* owner = nullptr;
    std::atomic<std::uint64_t> generation{0};
};

namespace {

struct BusWatch {
    std::weak_ptr<GstAudioPlayer::Shared> shared;
};

GstBusSyncReply gstPlayerBusMessage(GstBus*, GstMessage* message, gpointer data) {
    auto* watch = static_cast<BusWatch*>(data);
    auto shared = watch->shared.lock();
    if (!shared) return GST_BUS_DROP;
    GstAudioPlayer::Message kind;
    common::String text{u""};
    GstAudioPlayer::Failure failure = GstAudioPlayer::Failure::Other;
    switch (GST_MESSAGE_TYPE(message)) {
        case GST_MESSAGE_ASYNC_DONE:
            kind = GstAudioPlayer::Message::AsyncDone;
            break;
        case GST_MESSAGE_EOS:
            kind = GstAudioPlayer::Message::EndOfStream;
            break;
        case GST_MESSAGE_DURATION_CHANGED:
            kind = GstAudioPlayer::Message::DurationChanged;
            break;
        case GST_MESSAGE_ERROR: {
            kind = GstAudioPlayer::Message::Error;
            GError* error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            text = common::String::fromUtf8(error && error->message ? error->message : "playback failed");
            failure = failureOf(error);
            if (error) g_error_free(error);
            break;
        }
        default:
            return GST_BUS_DROP;
    }
    const std::uint64_t generation = shared->generation.load();
    std::weak_ptr<GstAudioPlayer::Shared> weak = shared;
    mainQueue().post([weak, generation, kind, text, failure] {
        auto live = weak.lock();
        if (!live || !live->owner || live->generation.load() != generation) return;
        live->owner->onMessage(kind, text, failure);
    });
    return GST_BUS_DROP;
}

}  // namespace

bool GstAudioPlayer::available() {
    if (!gstreamerStarted()) return false;
    GstElementFactory* factory = gst_element_factory_find("playbin");
    if (!factory) return false;
    gst_object_unref(factory);
    return true;
}

std::optional<AudioPlayer::Milliseconds> GstAudioPlayer::discoverDuration(const common::String& path) {
    if (!gstreamerStarted() || !isLocalLocation(path)) return std::nullopt;
    GstDiscoverer* discoverer = gst_discoverer_new(kDiscoverTimeout, nullptr);
    if (!discoverer) return std::nullopt;
    const std::string uri = locationUri(path);
    GstDiscovererInfo* info = gst_discoverer_discover_uri(discoverer, uri.c_str(), nullptr);
    std::optional<Milliseconds> length;
    if (info && gst_discoverer_info_get_result(info) == GST_DISCOVERER_OK) {
        const GstClockTime nanoseconds = gst_discoverer_info_get_duration(info);
        if (GST_CLOCK_TIME_IS_VALID(nanoseconds)) length = gstMilliseconds(static_cast<gint64>(nanoseconds));
    }
    if (info) g_object_unref(info);
    g_object_unref(discoverer);
    return length;
}

GstAudioPlayer::GstAudioPlayer() : mShared(std::make_shared<Shared>()) {
    mShared->owner = this;
    if (!available()) return;
    mPipeline = gst_element_factory_make("playbin", nullptr);
    if (!mPipeline) return;
    gst_object_ref_sink(mPipeline);
    g_object_set(mPipeline, "flags", kPlayFlagAudio | kPlayFlagSoftVolume, nullptr);
    if (GstElement* stretch = gst_element_factory_make("scaletempo", nullptr)) {
        g_object_set(mPipeline, "audio-filter", stretch, nullptr);
    }
    if (GstElement* sink = makeAudioSink()) g_object_set(mPipeline, "audio-sink", sink, nullptr);
    GstBus* bus = gst_element_get_bus(mPipeline);
    gst_bus_set_sync_handler(
        bus, gstPlayerBusMessage, new BusWatch{mShared}, [](gpointer data) { delete static_cast<BusWatch*>(data); });
    gst_object_unref(bus);
}

GstAudioPlayer::~GstAudioPlayer() {
    mShared->owner = nullptr;
    stopTicks();
    cancelBoundary();
    if (!mPipeline) return;
    gst_element_set_state(mPipeline, GST_STATE_NULL);
    GstBus* bus = gst_element_get_bus(mPipeline);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(mPipeline);
}

bool GstAudioPlayer::setSource(const common::String& location) {
    stopTicks();
    cancelBoundary();
    completeSeek(false);
    if (mHeldSeek && mHeldSeek->second) {
        auto done = std::move(mHeldSeek->second);
        mainQueue().post([done] { done(false); });
    }
    mHeldSeek.reset();
    mPlaying = false;
    mReady = false;
    mSeeking = false;
    mDuration.reset();
    mLastPosition = 0;
    mLastPeriodic.reset();
    mFailed = false;
    if (mPipeline) gst_element_set_state(mPipeline, GST_STATE_NULL);
    // Messages of the earlier item still on their way to the main queue are dropped from now on.
    ++mShared->generation;
    const bool accepted = !location.isEmpty() && isAcceptedLocation(location);
    mSource = accepted ? location : common::String(u"");
    if (!accepted) return location.isEmpty();
    if (!mPipeline) {
        KAV_LOG_WARNING("GstAudioPlayer: no GStreamer playbin: nothing can play");
        return true;
    }
    if (isLocalLocation(location)) mDuration = discoverDuration(location);
    const std::string uri = locationUri(location);
    g_object_set(mPipeline, "uri", uri.c_str(), nullptr);
    gst_element_set_state(mPipeline, GST_STATE_PAUSED);
    return true;
}

common::String GstAudioPlayer::readerSentence(Failure failure, bool local) {
    switch (failure) {
        case Failure::Unreadable:
            return local ? u"The audio file could not be found or read."
                         : u"The audio could not be reached. Check the internet connection and try again.";
        case Failure::Undecodable: return u"The audio is damaged or in a form that cannot be played.";
        case Failure::NoDecoder: return u"The audio needs a decoder that is not installed on this computer.";
        case Failure::Other: break;
    }
    return u"The audio could not be played.";
}

void GstAudioPlayer::onMessage(Message message, const common::String& text, Failure failure) {
    switch (message) {
        case Message::AsyncDone:
            onAsyncDone();
            break;
        case Message::DurationChanged:
            if (!isLocalLocation(mSource)) mDuration.reset();
            break;
        case Message::EndOfStream:
            if (auto length = duration()) mLastPosition = *length;
            mPlaying = false;
            stopTicks();
            cancelBoundary();
            if (mPipeline) gst_element_set_state(mPipeline, GST_STATE_PAUSED);
            if (mEvents.ended) mEvents.ended();
            break;
        case Message::Error:
            // One failure per item: the elements after the one that failed report too.
            if (mFailed) break;
            mFailed = true;
            mPlaying = false;
            stopTicks();
            cancelBoundary();
            completeSeek(false);
            KAV_LOG_WARNING("GstAudioPlayer: playback failed: " + text.toUtf8());
            if (mEvents.failed) mEvents.failed(readerSentence(failure, isLocalLocation(mSource)));
            break;
    }
}

void GstAudioPlayer::onAsyncDone() {
    if (!mReady) {
        mReady = true;
        // A speed chosen before the item was ready, and a seek asked for meanwhile.
        if (mHeldSeek) {
            auto held = std::move(*mHeldSeek);
            mHeldSeek.reset();
            if (startSeek(held.first)) {
                mSeekCompletion = std::move(held.second);
            } else if (held.second) {
                held.second(false);
            }
        } else if (mRate != 1.0f && canChangeRate()) {
            startSeek(position().value_or(0));
        }
        if (mEvents.ready) mEvents.ready();
        return;
    }
    if (mSeeking) {
        mSeeking = false;
        mLastPosition = mSeekTarget;
        completeSeek(true);
        if (mPlaying) scheduleBoundary();
    }
}

void GstAudioPlayer::completeSeek(bool finished) {
    if (!mSeekCompletion) return;
    auto done = std::move(mSeekCompletion);
    mSeekCompletion = nullptr;
    mainQueue().post([done, finished] { done(finished); });
}

bool GstAudioPlayer::startSeek(Milliseconds position) {
    if (!mPipeline || mSource.isEmpty()) return false;
    if (const auto length = duration()) position = std::min(position, *length);
    position = std::max<Milliseconds>(position, 0);
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (!gst_element_seek(mPipeline, mRate, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET,
                          static_cast<gint64>(position) * static_cast<gint64>(GST_MSECOND), GST_SEEK_TYPE_NONE,
                          static_cast<gint64>(GST_CLOCK_TIME_NONE))) {
        return false;
    }
    mSeeking = true;
    mSeekTarget = position;
    mLastPosition = position;
    return true;
}

void GstAudioPlayer::play() {
    if (!mPipeline || mSource.isEmpty()) return;
    mPlaying = true;
    gst_element_set_state(mPipeline, GST_STATE_PLAYING);
    startTicks();
    scheduleBoundary();
}

void GstAudioPlayer::pause() {
    mPlaying = false;
    stopTicks();
    cancelBoundary();
    if (mPipeline && !mSource.isEmpty()) gst_element_set_state(mPipeline, GST_STATE_PAUSED);
}

void GstAudioPlayer::seek(Milliseconds position, SeekCompletion completion) {
    if (mSource.isEmpty() || !mPipeline) {
        if (completion) mainQueue().post([completion] { completion(false); });
        return;
    }
    mLastPeriodic.reset();
    dropBoundary();
    if (!mReady) {
        if (mHeldSeek && mHeldSeek->second) {
            auto earlier = std::move(mHeldSeek->second);
            mainQueue().post([earlier] { earlier(false); });
        }
        mHeldSeek = std::make_pair(position, std::move(completion));
        return;
    }
    completeSeek(false);
    if (!startSeek(position)) {
        if (completion) mainQueue().post([completion] { completion(false); });
        return;
    }
    mSeekCompletion = std::move(completion);
}

void GstAudioPlayer::setRate(float rate) {
    if (!(rate > 0) || !std::isfinite(rate)) rate = 1.0f;
    if (rate == mRate) return;
    mRate = rate;
    if (!mReady || !canChangeRate()) return;
    // A seek in flight keeps its target and its completion; the new rate goes with it.
    const Milliseconds at = mSeeking ? mSeekTarget : position().value_or(0);
    startSeek(at);
    cancelBoundary();
    if (mPlaying) scheduleBoundary();
}

bool GstAudioPlayer::canChangeRate() const {
    if (!mPipeline || mSource.isEmpty()) return false;
    if (isLocalLocation(mSource)) return true;
    GstQuery* query = gst_query_new_seeking(GST_FORMAT_TIME);
    gboolean seekable = FALSE;
    if (gst_element_query(mPipeline, query)) gst_query_parse_seeking(query, nullptr, &seekable, nullptr, nullptr);
    gst_query_unref(query);
    return seekable;
}

void GstAudioPlayer::setVolume(float volume) {
    mVolume = std::clamp(volume, 0.0f, 1.0f);
    if (mPipeline) g_object_set(mPipeline, "volume", static_cast<gdouble>(mVolume), nullptr);
}

std::optional<AudioPlayer::Milliseconds> GstAudioPlayer::position() const {
    if (mSource.isEmpty()) return std::nullopt;
    if (mSeeking || !mPipeline) return mLastPosition;
    gint64 nanoseconds = 0;
    if (gst_element_query_position(mPipeline, GST_FORMAT_TIME, &nanoseconds) && nanoseconds >= 0) {
        mLastPosition = gstMilliseconds(nanoseconds);
    }
    return mLastPosition;
}

std::optional<AudioPlayer::Milliseconds> GstAudioPlayer::duration() const {
    if (mSource.isEmpty()) return std::nullopt;
    if (mDuration) return mDuration;
    gint64 nanoseconds = 0;
    if (mPipeline && gst_element_query_duration(mPipeline, GST_FORMAT_TIME, &nanoseconds) && nanoseconds > 0) {
        return gstMilliseconds(nanoseconds);
    }
    return std::nullopt;
}

void GstAudioPlayer::setPeriodicTimeObserver(milliseconds interval, PositionReport report) {
    stopTicks();
    mInterval = interval;
    mPeriodic = std::move(report);
    mLastPeriodic.reset();
    if (mPlaying) startTicks();
}

void GstAudioPlayer::startTicks() {
    stopTicks();
    if (!mPeriodic || mInterval.count() <= 0) return;
    std::weak_ptr<Shared> weak = mShared;
    mTickTask = mainQueue().postDelayed(mInterval, [weak] {
        auto live = weak.lock();
        if (!live || !live->owner) return;
        GstAudioPlayer& player = *live->owner;
        player.mTickTask = 0;
        if (!player.mPlaying) return;
        player.startTicks();
        auto at = player.position();
        // A boundary report that was due before this tick but waits behind it (both late) goes
        // first, telling how late; one not due yet stays (the tick only polls).
        const auto now = steady_clock::now();
        if (at && player.mBoundaryTask && player.mBoundaryTime && *at >= *player.mBoundaryTime &&
            now >= player.mBoundaryDue) {
            player.reportBoundary(*at, duration_cast<milliseconds>(now - player.mBoundaryDue));
            if (!live->owner) return;
        }
        if (!at || !player.mPeriodic || at == player.mLastPeriodic) return;
        player.mLastPeriodic = at;
        player.mPeriodic(*at);
    });
}

void GstAudioPlayer::stopTicks() {
    if (mTickTask) mainQueue().cancel(mTickTask);
    mTickTask = 0;
}

void GstAudioPlayer::setBoundaryTimeObserver(Milliseconds time, PositionReport report) {
    // Asked again for the same time while it waits: the waiting report stays.
    if (mBoundaryTask && mBoundaryTime == time) {
        mBoundary = std::move(report);
        return;
    }
    cancelBoundary();
    // A time already passed is dropped; one passed later, while the main queue was busy, is not.
    if (mPlaying && !mSeeking && time < position().value_or(0)) {
        dropBoundary();
        return;
    }
    mBoundaryTime = time;
    mBoundary = std::move(report);
    mBoundaryRetries = 0;
    if (mPlaying) scheduleBoundary();
}

void GstAudioPlayer::dropBoundary() {
    cancelBoundary();
    mBoundary = nullptr;
    mBoundaryTime.reset();
}

void GstAudioPlayer::cancelBoundary() {
    if (mBoundaryTask) mainQueue().cancel(mBoundaryTask);
    mBoundaryTask = 0;
}

void GstAudioPlayer::scheduleBoundary() {
    cancelBoundary();
    if (!mBoundary || !mBoundaryTime || mSeeking) return;
    // Played past its time before the main queue came to this (a busy loop, a seek for a new
    // speed ending late): reported at once, as late as playback passed it.
    const Milliseconds ahead = *mBoundaryTime - position().value_or(0);
    const auto wall = milliseconds(static_cast<std::int64_t>(std::ceil(static_cast<double>(ahead) / mRate)));
    const auto wait = ahead < 0 ? milliseconds{0} : wall + kBoundarySlack;
    std::weak_ptr<Shared> weak = mShared;
    mBoundaryDue = steady_clock::now() + (ahead < 0 ? wall : wait);
    mBoundaryTask = mainQueue().postDelayed(wait, [weak] {
        auto live = weak.lock();
        if (!live || !live->owner) return;
        GstAudioPlayer& player = *live->owner;
        player.mBoundaryTask = 0;
        const auto late = duration_cast<milliseconds>(steady_clock::now() - player.mBoundaryDue);
        if (!player.mPlaying || !player.mBoundaryTime) return;
        const Milliseconds reached = player.position().value_or(0);
        // Woken a little early by the clocks' drift: wait for the rest, a few times at most
        // (a stalled stream must not keep the main thread busy).
        if (reached < *player.mBoundaryTime && !player.mSeeking && player.mBoundaryRetries < 3) {
            ++player.mBoundaryRetries;
            player.scheduleBoundary();
            return;
        }
        player.reportBoundary(reached, late);
    });
}

void GstAudioPlayer::reportBoundary(Milliseconds reached, milliseconds late) {
    cancelBoundary();
    auto report = std::move(mBoundary);
    mBoundary = nullptr;
    mBoundaryTime.reset();
    if (!report) return;
    std::weak_ptr<Shared> weak = mShared;
    mBoundaryLateness = std::max(late, milliseconds{0});
    report(reached);
    // The report may have dropped the player.
    if (auto live = weak.lock(); live && live->owner) live->owner->mBoundaryLateness = milliseconds{0};
}

}  // namespace platform
