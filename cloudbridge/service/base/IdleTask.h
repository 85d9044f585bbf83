#pragma once

#include <functional>

typedef struct _GMainContext GMainContext;
typedef struct _GSource GSource;

namespace cloudbridge::service {

/// Work run on a loop once it has nothing more urgent, asked for from the loop's own thread:
/// the loop sees the ask as it goes round, so asking costs no wake-up (a source's ready time
/// would write to the loop's wake-up descriptor at every change).
class IdleTask {
public:
    /// The loop's priorities (GLib's): work run once nothing more urgent is ready, or on the
    /// loop's next turn beside its other work.
    static constexpr int WhenIdle = 200, NextTurn = 0;

    IdleTask(GMainContext* context, std::function<void()> run, int priority = WhenIdle);
    ~IdleTask();
    IdleTask(const IdleTask&) = delete;
    IdleTask& operator=(const IdleTask&) = delete;

    /// Runs the work once soon, however often asked meanwhile.
    void ask() { mAsked = true; }
    /// Forgets an ask (the work was done some other way).
    void drop() { mAsked = false; }

    /// The loop's calls.
    static int prepare(GSource* source, int* timeout);
    static int check(GSource* source);
    static int dispatch(GSource* source, int (*)(void*), void*);

private:
    std::function<void()> mRun;
    GSource* mSource;
    bool mAsked = false;
};

}  // namespace cloudbridge::service
