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

/// A connection's first head as the server reads it, and whom to hand it to when it is too large.
struct FirstHead {
    OversizedHead::Closing closing;
    cloudbridge::service::HeadReading reading;
    bool done = false;  // the server has the head whole, or it has been answered here

    bool tooLarge() const { return !done && reading.tooLarge(); }
};

using SharedHead = std::shared_ptr<FirstHead>;

cloudbridge::service::Answer headAnswer(const FirstHead& head) {
    using cloudbridge::service::Answer;
    const bool lineEnded = head.reading.lineEnded();
    const int status = lineEnded ? 431 : 414;
    if (head.reading.asks(cloudbridge::service::IdentityService::ActionPath))
        return cloudbridge::service::ActionPage::refused(status);
    return Answer::databaseError(status, lineEnded ? "The request's headers are too large" : "The request line is too long");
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
        head.closing(socket, headAnswer(head).closingText());  // the socket now closes by itself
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

GIOStream* OversizedHead::watched(GSocket* socket, Closing closing) {
    auto* connection = static_cast<CbHeadConnection*>(g_object_new(cb_head_connection_get_type(), "socket", socket, nullptr));
    auto head = std::make_shared<FirstHead>();
    head->closing = std::move(closing);
    connection->head = new SharedHead(std::move(head));
    return G_IO_STREAM(connection);
}

void OversizedHead::done(GIOStream* connection) {
    if (connection && G_TYPE_CHECK_INSTANCE_TYPE(connection, cb_head_connection_get_type()))
        (**reinterpret_cast<CbHeadConnection*>(connection)->head).done = true;
}

}  // namespace cloudbridge::service
