/*
 * Drives non-blocking accepts from a loop source, switching between two states: watching the
 * socket (mWatch set) and waiting out a pause after a failure (mPause set). watch attaches the
 * readable source, ready and resume both lead to takeWaiting, and a failure there goes to pause,
 * whose timer ends in resume. A null mWatch is what stops takeWaiting's loop after a pause. The
 * sources are handed a bare this, so they must be gone before the listener is.
 */
#include "cloudbridge/service/front/Listener.h"

#include "cloudbridge/service/base/ErrorLog.h"

#include <gio/gio.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cloudbridge::service {

namespace {

/// Connections taken at one turn of the loop at most, so that a burst of them holds up nothing else.
constexpr int TakenAtOnce = 32;

/// Errors of a connection that failed while it waited, not of the listener: the next one is taken.
bool passedOver(int fault) {
    switch (fault) {
    case ECONNABORTED:
    case EPROTO:
    case EPERM:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
    case ETIMEDOUT:
    case EINTR: return true;
    default: return false;
    }
}

}  // namespace

Listener::Listener(GSocket* listening, GMainContext* context, Take take)
    : mListening(G_SOCKET(g_object_ref(listening))), mContext(context), mTake(std::move(take)) {
    watch();
}

Listener::~Listener() {
    // Destroying detaches the source from its context, which holds a reference of its own; unref
    // alone would leave a callback with a dangling this.
    for (GSource* source : {mWatch, mPause}) {
        if (!source) continue;
        g_source_destroy(source);
        g_source_unref(source);
    }
    g_object_unref(mListening);
}

void Listener::watch() {
    mWatch = g_socket_create_source(mListening, G_IO_IN, nullptr);
    g_source_set_callback(mWatch, reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(&Listener::ready)), this,
                          nullptr);
    g_source_attach(mWatch, mContext);
}

int Listener::ready(GSocket*, unsigned, void* data) {
    static_cast<Listener*>(data)->takeWaiting();
    return G_SOURCE_CONTINUE;
}

int Listener::resume(void* data) {
    auto* listener = static_cast<Listener*>(data);
    // The pause's reference is dropped and watching begins before takeWaiting, as its loop needs
    // mWatch and a new failure there sets a fresh mPause, which G_SOURCE_REMOVE leaves alone.
    g_source_unref(listener->mPause);
    listener->mPause = nullptr;
    listener->watch();
    listener->takeWaiting();
    return G_SOURCE_REMOVE;
}

void Listener::takeWaiting() {
    for (int taken = 0; taken < TakenAtOnce && mWatch;) {
        sockaddr_storage address{};
        socklen_t size = sizeof address;
        const int fd = accept4(g_socket_get_fd(mListening), reinterpret_cast<sockaddr*>(&address), &size,
                               SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            const int fault = errno;
            // The backlog is empty; the source calls again when a connection comes.
            if (fault == EAGAIN || fault == EWOULDBLOCK) return;
            if (passedOver(fault)) continue;
            return pause(fault);
        }
        ++taken;
        GSocket* socket = g_socket_new_from_fd(fd, nullptr);
        GSocketAddress* client = g_socket_address_new_from_native(&address, size);
        // g_socket_new_from_fd owns the descriptor only when it succeeds, so without a socket it
        // is closed here.
        if (!socket || !client) {
            if (socket) g_object_unref(socket);
            else close(fd);
            if (client) g_object_unref(client);
            continue;
        }
        if (mFailed > 0) {
            ErrorLog::print("cloudbridge-service: taking connections again after %lu failed tries\n", mFailed);
            mFailed = 0;
        }
        mTake(socket, client);
        g_object_unref(client);
        g_object_unref(socket);
    }
}

void Listener::pause(int fault) {
    // Three failures and then a success log two lines: this one at the first, and takeWaiting's
    // with the count 3.
    if (mFailed++ == 0)
        ErrorLog::print("cloudbridge-service: a connection could not be taken (%s); trying again every %lld ms\n",
                        std::strerror(fault), static_cast<long long>(Pause.count()));
    g_source_destroy(mWatch);
    g_source_unref(mWatch);
    mWatch = nullptr;
    mPause = g_timeout_source_new(static_cast<guint>(Pause.count()));
    g_source_set_callback(mPause, &Listener::resume, this, nullptr);
    g_source_attach(mPause, mContext);
}

}  // namespace cloudbridge::service
