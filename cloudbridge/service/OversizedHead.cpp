#include "cloudbridge/service/OversizedHead.h"

#include "cloudbridge/service/ActionPage.h"
#include "cloudbridge/service/Answer.h"
#include "cloudbridge/service/HeadReading.h"
#include "cloudbridge/service/IdentityService.h"

#include <gio/gio.h>

#include <memory>
#include <string>

namespace {

using cloudbridge::service::OversizedHead;

/// A connection's first head as the server reads it, and what its lingering close needs.
struct FirstHead {
    GMainContext* context = nullptr;
    OversizedHead::Lingering lingering;
    cloudbridge::service::HeadReading reading;
    bool done = false;  // the server has the head whole, or it has been answered here

    bool tooLarge() const { return !done && reading.tooLarge(); }
};

using SharedHead = std::shared_ptr<FirstHead>;

/// A connection being closed gently: what the client still sends is read and dropped until it
/// closes, the time is up or enough has come.
struct HeadLinger {
    GSocket* socket;
    std::size_t dropped = 0;
    GSource* watch = nullptr;
    GSource* limit = nullptr;
};

constexpr std::size_t LingerBytes = 1u << 20;

void endLinger(HeadLinger* linger) {
    for (GSource* source : {linger->watch, linger->limit}) {
        g_source_destroy(source);
        g_source_unref(source);
    }
    g_socket_close(linger->socket, nullptr);
    g_object_unref(linger->socket);
    delete linger;
}

gboolean dropSent(GSocket* socket, GIOCondition, gpointer data) {
    auto* linger = static_cast<HeadLinger*>(data);
    char buffer[16384];
    GError* fault = nullptr;
    const gssize got = g_socket_receive_with_blocking(socket, buffer, sizeof buffer, FALSE, nullptr, &fault);
    const bool later = got < 0 && g_error_matches(fault, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK);
    g_clear_error(&fault);
    if (later) return G_SOURCE_CONTINUE;
    if (got > 0) linger->dropped += static_cast<std::size_t>(got);
    if (got <= 0 || linger->dropped >= LingerBytes) endLinger(linger);
    return G_SOURCE_CONTINUE;  // a source ended is destroyed already
}

gboolean lingerDone(gpointer data) {
    endLinger(static_cast<HeadLinger*>(data));
    return G_SOURCE_CONTINUE;
}

cloudbridge::service::Answer headAnswer(const FirstHead& head) {
    using cloudbridge::service::Answer;
    const bool lineEnded = head.reading.lineEnded();
    const int status = lineEnded ? 431 : 414;
    if (head.reading.asks(cloudbridge::service::IdentityService::ActionPath))
        return cloudbridge::service::ActionPage::refused(status);
    return Answer::databaseError(status, lineEnded ? "The request's headers are too large" : "The request line is too long");
}

/// Answers the head on the socket and closes it gently (at once when the answer cannot be written).
void answerHead(GSocket* socket, const FirstHead& head) {
    const std::string text = headAnswer(head).closingText();
    const gssize sent = g_socket_send_with_blocking(socket, text.data(), text.size(), FALSE, nullptr, nullptr);
    if (sent != static_cast<gssize>(text.size()) || !g_socket_shutdown(socket, FALSE, TRUE, nullptr)) {
        g_socket_close(socket, nullptr);
        return;
    }
    auto* linger = new HeadLinger{G_SOCKET(g_object_ref(socket))};
    linger->watch = g_socket_create_source(socket, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), nullptr);
    g_source_set_callback(linger->watch, reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(&dropSent)), linger,
                          nullptr);
    g_source_attach(linger->watch, head.context);
    linger->limit = g_timeout_source_new(static_cast<guint>(OversizedHead::Linger.count()));
    g_source_set_callback(linger->limit, &lingerDone, linger, nullptr);
    g_source_attach(linger->limit, head.context);
    if (head.lingering) head.lingering(socket);
}

}  // namespace

// The stream the server reads the connection through: the socket's own, the bytes read noted.
struct CbHeadInput {
    GFilterInputStream parent;
    SharedHead* head;
};

struct CbHeadInputClass {
    GFilterInputStreamClass parent;
};

static void cb_head_input_pollable_init(GPollableInputStreamInterface* iface);

G_DEFINE_TYPE_WITH_CODE(CbHeadInput, cb_head_input, G_TYPE_FILTER_INPUT_STREAM,
                        G_IMPLEMENT_INTERFACE(G_TYPE_POLLABLE_INPUT_STREAM, cb_head_input_pollable_init))

static GInputStream* cb_head_input_base(gpointer stream) {
    return g_filter_input_stream_get_base_stream(G_FILTER_INPUT_STREAM(stream));
}

static void cb_head_input_noted(gpointer stream, const void* buffer, gssize got) {
    if (got > 0)
        (**reinterpret_cast<CbHeadInput*>(stream)->head).reading.note(static_cast<const char*>(buffer), static_cast<std::size_t>(got));
}

static gssize cb_head_input_read(GInputStream* stream, void* buffer, gsize count, GCancellable* cancellable,
                                 GError** error) {
    const gssize got = g_input_stream_read(cb_head_input_base(stream), buffer, count, cancellable, error);
    cb_head_input_noted(stream, buffer, got);
    return got;
}

static gboolean cb_head_input_can_poll(GPollableInputStream* stream) {
    return g_pollable_input_stream_can_poll(G_POLLABLE_INPUT_STREAM(cb_head_input_base(stream)));
}

static gboolean cb_head_input_is_readable(GPollableInputStream* stream) {
    return g_pollable_input_stream_is_readable(G_POLLABLE_INPUT_STREAM(cb_head_input_base(stream)));
}

static GSource* cb_head_input_create_source(GPollableInputStream* stream, GCancellable* cancellable) {
    GSource* socket = g_pollable_input_stream_create_source(G_POLLABLE_INPUT_STREAM(cb_head_input_base(stream)), cancellable);
    GSource* source = g_pollable_source_new_full(stream, socket, cancellable);
    g_source_unref(socket);
    return source;
}

static gssize cb_head_input_read_nonblocking(GPollableInputStream* stream, void* buffer, gsize count, GError** error) {
    const gssize got = g_pollable_input_stream_read_nonblocking(G_POLLABLE_INPUT_STREAM(cb_head_input_base(stream)), buffer,
                                                                count, nullptr, error);
    cb_head_input_noted(stream, buffer, got);
    return got;
}

static void cb_head_input_pollable_init(GPollableInputStreamInterface* iface) {
    iface->can_poll = cb_head_input_can_poll;
    iface->is_readable = cb_head_input_is_readable;
    iface->create_source = cb_head_input_create_source;
    iface->read_nonblocking = cb_head_input_read_nonblocking;
}

static void cb_head_input_finalize(GObject* object) {
    delete reinterpret_cast<CbHeadInput*>(object)->head;
    G_OBJECT_CLASS(cb_head_input_parent_class)->finalize(object);
}

static void cb_head_input_class_init(CbHeadInputClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = cb_head_input_finalize;
    G_INPUT_STREAM_CLASS(klass)->read_fn = cb_head_input_read;
}

static void cb_head_input_init(CbHeadInput* stream) { stream->head = nullptr; }

// The connection the server is given: a TCP connection whose input is read through the stream
// above, and whose close answers a head too large instead of closing the socket at once.
struct CbHeadConnection {
    GTcpConnection parent;
    SharedHead* head;
    GInputStream* input;
};

struct CbHeadConnectionClass {
    GTcpConnectionClass parent;
};

G_DEFINE_TYPE(CbHeadConnection, cb_head_connection, G_TYPE_TCP_CONNECTION)

static GInputStream* cb_head_connection_input(GIOStream* stream) {
    auto* connection = reinterpret_cast<CbHeadConnection*>(stream);
    if (!connection->input) {
        GInputStream* socket = G_IO_STREAM_CLASS(cb_head_connection_parent_class)->get_input_stream(stream);
        connection->input = G_INPUT_STREAM(g_object_new(cb_head_input_get_type(), "base-stream", socket, nullptr));
        reinterpret_cast<CbHeadInput*>(connection->input)->head = new SharedHead(*connection->head);
    }
    return connection->input;
}

static gboolean cb_head_connection_close(GIOStream* stream, GCancellable* cancellable, GError** error) {
    FirstHead& head = **reinterpret_cast<CbHeadConnection*>(stream)->head;
    GSocket* socket = g_socket_connection_get_socket(G_SOCKET_CONNECTION(stream));
    if (head.tooLarge() && !g_socket_is_closed(socket)) {
        head.done = true;
        answerHead(socket, head);  // the socket now closes by itself
        return TRUE;
    }
    return G_IO_STREAM_CLASS(cb_head_connection_parent_class)->close_fn(stream, cancellable, error);
}

static void cb_head_connection_finalize(GObject* object) {
    auto* connection = reinterpret_cast<CbHeadConnection*>(object);
    g_clear_object(&connection->input);
    delete connection->head;
    G_OBJECT_CLASS(cb_head_connection_parent_class)->finalize(object);
}

static void cb_head_connection_class_init(CbHeadConnectionClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = cb_head_connection_finalize;
    G_IO_STREAM_CLASS(klass)->get_input_stream = cb_head_connection_input;
    G_IO_STREAM_CLASS(klass)->close_fn = cb_head_connection_close;
}

static void cb_head_connection_init(CbHeadConnection* connection) {
    connection->head = nullptr;
    connection->input = nullptr;
}

namespace cloudbridge::service {

GIOStream* OversizedHead::watched(GSocket* socket, GMainContext* context, Lingering lingering) {
    auto* connection = static_cast<CbHeadConnection*>(g_object_new(cb_head_connection_get_type(), "socket", socket, nullptr));
    auto head = std::make_shared<FirstHead>();
    head->context = context;
    head->lingering = std::move(lingering);
    connection->head = new SharedHead(std::move(head));
    return G_IO_STREAM(connection);
}

void OversizedHead::done(GIOStream* connection) {
    if (connection && G_TYPE_CHECK_INSTANCE_TYPE(connection, cb_head_connection_get_type()))
        (**reinterpret_cast<CbHeadConnection*>(connection)->head).done = true;
}

}  // namespace cloudbridge::service
