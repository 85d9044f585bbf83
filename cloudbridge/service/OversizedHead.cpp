#include "cloudbridge/service/OversizedHead.h"

#include <gio/gio.h>
#include <glib-unix.h>
#include <libsoup/soup.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace cloudbridge::service {

namespace {

/// How much of a head the server reads, and how long, and how much, what a client still sends
/// after its answer is read and dropped before the close.
constexpr std::size_t HeadBytes = 64u << 10;
constexpr guint LingerMilliseconds = 2000;
constexpr std::size_t LingerBytes = 1u << 20;

/// A connection being closed gently: read until the client closes, the time is up or enough has come.
struct Lingering {
    int fd;
    std::size_t dropped = 0;
    GSource* watch = nullptr;
    GSource* limit = nullptr;
};

void endLingering(Lingering* lingering) {
    for (GSource* source : {lingering->watch, lingering->limit}) {
        g_source_destroy(source);
        g_source_unref(source);
    }
    close(lingering->fd);
    delete lingering;
}

gboolean drop(gint fd, GIOCondition, gpointer data) {
    auto* lingering = static_cast<Lingering*>(data);
    char buffer[16384];
    const ssize_t got = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return G_SOURCE_CONTINUE;
    if (got > 0) lingering->dropped += static_cast<std::size_t>(got);
    if (got <= 0 || lingering->dropped >= LingerBytes) endLingering(lingering);
    return G_SOURCE_CONTINUE;  // a source ended is destroyed already
}

gboolean timeUp(gpointer data) {
    endLingering(static_cast<Lingering*>(data));
    return G_SOURCE_CONTINUE;
}

gboolean ready(gint, GIOCondition, gpointer head) {
    static_cast<OversizedHead*>(head)->look();
    return G_SOURCE_CONTINUE;
}

GSource* attached(GSource* source, GMainContext* context, GSourceFunc run, gpointer data) {
    g_source_set_callback(source, run, data, nullptr);
    g_source_attach(source, context);
    return source;
}

}  // namespace

OversizedHead::OversizedHead(GSocket* socket, GMainContext* context)
    : mContext(context), mFd(dup(g_socket_get_fd(socket))) {
    if (mFd < 0) return;
    // What has come already (the server reads it as soon as the request begins), and then,
    // before the server's own watch of the socket, what comes.
    mWatch = g_unix_fd_source_new(mFd, G_IO_IN);
    g_source_set_priority(mWatch, G_PRIORITY_HIGH);
    attached(mWatch, context, reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(&ready)), this);
    look();
}

OversizedHead::~OversizedHead() { done(); }

void OversizedHead::stopLooking() {
    if (!mWatch) return;
    g_source_destroy(mWatch);
    g_source_unref(mWatch);
    mWatch = nullptr;
}

void OversizedHead::done() {
    stopLooking();
    if (mFd >= 0) close(mFd);
    mFd = -1;
}

void OversizedHead::look() {
    std::vector<char> seen(HeadBytes + 1);
    const ssize_t got = recv(mFd, seen.data(), seen.size(), MSG_PEEK | MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return;
    if (got > 0 && std::memchr(seen.data(), '\n', static_cast<std::size_t>(got))) mLineEnded = true;
    // Once a line has ended, or the client has closed or failed, there is nothing more to learn.
    if (got <= 0 || mLineEnded || static_cast<std::size_t>(got) > HeadBytes) stopLooking();
}

void OversizedHead::dropped(const std::string& reason) {
    stopLooking();
    if (mFd >= 0 && reason == ServerReason) answer();
    done();
}

void OversizedHead::answer() {
    const bool longLine = !mLineEnded;
    const guint status = longLine ? 414 : 431;
    const std::string body = longLine ? "{\"error\":\"The request line is too long\"}"
                                      : "{\"error\":\"The request's headers are too large\"}";
    const std::string text = "HTTP/1.1 " + std::to_string(status) + " " + soup_status_get_phrase(status) +
                             "\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: " +
                             std::to_string(body.size()) + "\r\n\r\n" + body;
    if (send(mFd, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL) != static_cast<ssize_t>(text.size()) ||
        shutdown(mFd, SHUT_WR) != 0)
        return;
    auto* lingering = new Lingering{mFd};
    mFd = -1;  // the lingering close's now
    lingering->watch = attached(g_unix_fd_source_new(lingering->fd, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR)),
                                mContext, reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(&drop)), lingering);
    lingering->limit = attached(g_timeout_source_new(LingerMilliseconds), mContext, &timeUp, lingering);
}

}  // namespace cloudbridge::service
