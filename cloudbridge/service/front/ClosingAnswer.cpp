#include "cloudbridge/service/front/ClosingAnswer.h"

#include "cloudbridge/service/front/ConnectionGate.h"

#include <gio/gio.h>

namespace cloudbridge::service {

namespace {

/// One closing answer: its text, how far it is written, and the sources that drive it.
struct Closing {
    GSocket* socket;
    GIOStream* connection;
    GMainContext* context;
    std::string text;
    std::size_t sent = 0;
    std::size_t dropped = 0;
    bool reading = true;  // the client has not ended its sending side
    GSource* watch = nullptr;
    GSource* limit = nullptr;

    bool written() const { return sent == text.size(); }
};

void destroy(GSource*& source) {
    if (!source) return;
    g_source_destroy(source);
    g_source_unref(source);
    source = nullptr;
}

void finish(Closing* closing) {
    destroy(closing->watch);
    destroy(closing->limit);
    if (closing->connection) {
        g_io_stream_close(closing->connection, nullptr, nullptr);
        g_object_unref(closing->connection);
    }
    g_socket_close(closing->socket, nullptr);
    ConnectionGate::closed(closing->socket);
    g_object_unref(closing->socket);
    delete closing;
}

gboolean late(gpointer data) {
    finish(static_cast<Closing*>(data));
    return G_SOURCE_CONTINUE;  // a source ended is destroyed already
}

/// Writes what the socket takes without waiting; once all is out the sending side is shut.
/// False when the connection has failed.
bool writeSome(Closing* closing) {
    while (!closing->written()) {
        GError* fault = nullptr;
        const gssize sent = g_socket_send_with_blocking(closing->socket, closing->text.data() + closing->sent,
                                                        closing->text.size() - closing->sent, FALSE, nullptr, &fault);
        if (sent < 0) {
            const bool later = g_error_matches(fault, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK);
            g_error_free(fault);
            return later;
        }
        closing->sent += static_cast<std::size_t>(sent);
    }
    return g_socket_shutdown(closing->socket, FALSE, TRUE, nullptr);
}

/// Reads and drops what the client sent. False when the closing is over: the connection reset,
/// too much sent, or the client's side ended with the answer out.
bool dropSent(Closing* closing) {
    char buffer[16384];
    GError* fault = nullptr;
    const gssize got = g_socket_receive_with_blocking(closing->socket, buffer, sizeof buffer, FALSE, nullptr, &fault);
    const bool later = got < 0 && g_error_matches(fault, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK);
    g_clear_error(&fault);
    if (later) return true;
    if (got < 0) return false;
    if (got == 0) {
        closing->reading = false;  // a client may end its side and still read
        return !closing->written();
    }
    closing->dropped += static_cast<std::size_t>(got);
    return closing->dropped < ClosingAnswer::DroppedBytes;
}

gboolean ready(GSocket*, GIOCondition condition, gpointer data);

/// Watches the socket for what the closing waits for: room for the answer, and what the client sends.
void watch(Closing* closing) {
    destroy(closing->watch);
    const int condition =
        (closing->reading ? G_IO_IN : 0) | (closing->written() ? 0 : G_IO_OUT) | G_IO_HUP | G_IO_ERR;
    closing->watch = g_socket_create_source(closing->socket, static_cast<GIOCondition>(condition), nullptr);
    g_source_set_callback(closing->watch, reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(&ready)), closing,
                          nullptr);
    g_source_attach(closing->watch, closing->context);
}

void until(Closing* closing, std::chrono::milliseconds within) {
    destroy(closing->limit);
    closing->limit = g_timeout_source_new(static_cast<guint>(within.count()));
    g_source_set_callback(closing->limit, &late, closing, nullptr);
    g_source_attach(closing->limit, closing->context);
}

gboolean ready(GSocket*, GIOCondition condition, gpointer data) {
    auto* closing = static_cast<Closing*>(data);
    const bool writing = !closing->written(), reading = closing->reading;
    // Closed under it (the gate closes connections whose client has gone): nothing more to do.
    bool going = !g_socket_is_closed(closing->socket);
    if (going && (condition & (G_IO_IN | G_IO_HUP | G_IO_ERR))) going = dropSent(closing);
    if (going && writing && (condition & G_IO_OUT)) going = writeSome(closing);
    if (!going || (closing->written() && !closing->reading)) {
        finish(closing);
        return G_SOURCE_CONTINUE;  // a source ended is destroyed already
    }
    if (writing && closing->written()) until(closing, ClosingAnswer::Linger);  // out: the close lingers
    if (writing != !closing->written() || reading != closing->reading) watch(closing);
    return G_SOURCE_CONTINUE;
}

}  // namespace

void ClosingAnswer::begin(GSocket* socket, GIOStream* connection, std::string text, std::chrono::milliseconds within,
                          GMainContext* context) {
    auto* closing = new Closing{G_SOCKET(g_object_ref(socket)), connection ? G_IO_STREAM(g_object_ref(connection)) : nullptr,
                                context, std::move(text)};
    if (!writeSome(closing)) return finish(closing);  // most often written whole at once
    until(closing, closing->written() ? Linger : within);
    watch(closing);
}

}  // namespace cloudbridge::service
