/*
 * Ties one moment to a GLib source: prepare() tells the loop how long it may sleep, check() looks
 * again after the sleep, and dispatch() disarms the timer and runs the work. A negative mAt means
 * unarmed.
 */
#include "cloudbridge/service/base/LoopTimer.h"

#include <glib.h>

namespace cloudbridge::service {

namespace {

struct TimerSource {
    GSource source;
    LoopTimer* timer;
};

LoopTimer* timerOf(GSource* source) { return reinterpret_cast<TimerSource*>(source)->timer; }

GSourceFuncs timerFuncs = {&LoopTimer::prepare, &LoopTimer::check, &LoopTimer::dispatch, nullptr, nullptr, nullptr};

}  // namespace

LoopTimer::LoopTimer(GMainContext* context, std::function<void()> run)
    : mRun(std::move(run)), mSource(g_source_new(&timerFuncs, sizeof(TimerSource))) {
    reinterpret_cast<TimerSource*>(mSource)->timer = this;
    g_source_set_priority(mSource, G_PRIORITY_DEFAULT);
    g_source_attach(mSource, context);
}

LoopTimer::~LoopTimer() {
    g_source_destroy(mSource);
    g_source_unref(mSource);
}

int LoopTimer::prepare(GSource* source, int* timeout) {
    const LoopTimer* timer = timerOf(source);
    *timeout = -1;
    if (timer->mAt < 0) return FALSE;
    // The source's time is read once per turn of the loop and shared by its sources, in the same
    // microseconds as mAt.
    const gint64 left = timer->mAt - g_source_get_time(source);
    // Rounded up to whole milliseconds below: 1500 microseconds left give 2. Rounding down would
    // turn the last 999 into 0 and keep the loop spinning until the time came.
    if (left <= 0) return TRUE;
    *timeout = static_cast<int>((left + 999) / 1000);
    return FALSE;
}

int LoopTimer::check(GSource* source) {
    const LoopTimer* timer = timerOf(source);
    return timer->mAt >= 0 && g_source_get_time(source) >= timer->mAt;
}

int LoopTimer::dispatch(GSource* source, int (*)(void*), void*) {
    LoopTimer* timer = timerOf(source);
    // Disarmed before the run, so that the work may call at() for its next time without having it
    // wiped afterwards.
    timer->mAt = -1;
    timer->mRun();
    return G_SOURCE_CONTINUE;
}

}  // namespace cloudbridge::service
