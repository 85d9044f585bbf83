#pragma once

#include <chrono>
#include <functional>

typedef struct _GMainContext GMainContext;
typedef struct _GSocket GSocket;
typedef struct _GSocketAddress GSocketAddress;
typedef struct _GSource GSource;

namespace cloudbridge::service {

/// Takes the connections of a listening socket on the loop and hands each on, a few at each
/// turn of the loop. An accept that fails for want of a descriptor, a buffer or memory (EMFILE,
/// ENFILE, ENOBUFS, ENOMEM) or for a reason it does not know is logged, once until it takes a
/// connection again, and tried again after `Pause`, the connections waiting in the socket's
/// backlog meanwhile: the listener never ends while it lives. A connection that failed before
/// it was taken (reset while it waited) is passed over.
class Listener {
public:
    /// Given each connection taken (the socket and its client's address, both the callee's to
    /// keep a reference of).
    using Take = std::function<void(GSocket* socket, GSocketAddress* client)>;
    static constexpr std::chrono::milliseconds Pause{100};

    Listener(GSocket* listening, GMainContext* context, Take take);
    /// No connection is taken any more.
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

private:
    static int ready(GSocket*, unsigned condition, void* listener);
    static int resume(void* listener);
    void watch();
    void takeWaiting();
    /// Stops watching for `Pause` after a failed accept, logging the first of a series.
    void pause(int fault);

    GSocket* mListening;
    GMainContext* mContext;
    Take mTake;
    GSource* mWatch = nullptr;
    GSource* mPause = nullptr;
    unsigned long mFailed = 0;  // accepts failed since a connection was last taken
};

}  // namespace cloudbridge::service
