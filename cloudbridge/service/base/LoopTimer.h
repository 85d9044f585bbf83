#pragma once

#include <cstdint>
#include <functional>

typedef struct _GMainContext GMainContext;
typedef struct _GSource GSource;

namespace cloudbridge::service {

/// Work run once on a loop at a time of the monotonic clock, at the loop's default priority
/// (before idle work, however busy the loop is), set and moved from the loop's own thread: the
/// loop reads the time as it goes round, so setting it costs no wake-up.
class LoopTimer {
public:
    LoopTimer(GMainContext* context, std::function<void()> run);
    ~LoopTimer();
    LoopTimer(const LoopTimer&) = delete;
    LoopTimer& operator=(const LoopTimer&) = delete;

    /// Runs the work at `when` (g_get_monotonic_time's microseconds), in place of an earlier ask.
    void at(std::int64_t when) { mAt = when; }
    void cancel() { mAt = -1; }
    bool armed() const { return mAt >= 0; }

    /// The loop's calls.
    static int prepare(GSource* source, int* timeout);
    static int check(GSource* source);
    static int dispatch(GSource* source, int (*)(void*), void*);

private:
    std::function<void()> mRun;
    GSource* mSource;
    std::int64_t mAt = -1;
};

}  // namespace cloudbridge::service
