#include "cloudbridge/service/front/HandedConnection.h"

#include "cloudbridge/service/front/ConnectionGate.h"

#include <gio/gio.h>

#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace {

/// The bytes read before the server took the connection, and how far it has read them.
struct Replay {
    std::string read;
    std::size_t at = 0;
    bool taken = false;  // the socket is taken back: nothing more is read of it here

    std::size_t left() const { return read.size() - at; }
    gssize give(void* buffer, gsize count) {
        const std::size_t given = std::min<std::size_t>(count, left());
        std::memcpy(buffer, read.data() + at, given);
        at += given;
        if (left() == 0) {  // its memory goes back once it is read
            std::string().swap(read);
            at = 0;
        }
        return static_cast<gssize>(given);
    }
};

/// A request target's path as sent: an origin-form target itself, an absolute-form one's path
/// past its scheme and authority ("http://host:port/a/../b" gives "/a/../b", "http://host"
/// nothing); another form as it is.
std::string pathOf(std::string_view target) {
    const std::size_t scheme = target.find("://");
    if (target.empty() || target.front() == '/' || scheme == std::string_view::npos || target.find('/') < scheme)
        return std::string(target);
    const std::size_t path = target.find('/', scheme + 3);
    return path == std::string_view::npos ? std::string() : std::string(target.substr(path));
}

/// The path of the request line at the start of `read`: its target up to its query or fragment
/// ("METHOD SP target SP version"), of an absolute-form target its path past the authority; none
/// when no whole request line was read.
std::string* pathIn(const std::string& read) {
    const std::size_t lineEnd = read.find('\n'), start = read.find(' ');
    if (start >= lineEnd) return nullptr;
    const std::size_t end = read.find_first_of(" ?#\r\n", start + 1);
    if (end == std::string::npos || end > lineEnd) return nullptr;
    return new std::string(pathOf(std::string_view(read).substr(start + 1, end - start - 1)));
}

}  // namespace

// The streams the server reads and writes the connection through read and write its socket
// themselves, as the socket connection's own streams would, so that each hand-over makes two
// streams and not four.

// The stream the server reads the connection through: the bytes read before, then the socket's.
struct CbHandedInput {
    GInputStream parent;
    GSocket* socket;  // its connection's, which outlives it
    Replay* replay;
};

struct CbHandedInputClass {
    GInputStreamClass parent;
};

static void cb_handed_input_pollable_init(GPollableInputStreamInterface* iface);

G_DEFINE_TYPE_WITH_CODE(CbHandedInput, cb_handed_input, G_TYPE_INPUT_STREAM,
                        G_IMPLEMENT_INTERFACE(G_TYPE_POLLABLE_INPUT_STREAM, cb_handed_input_pollable_init))

static Replay& cb_handed_input_replay(gpointer stream) { return *reinterpret_cast<CbHandedInput*>(stream)->replay; }

static GSocket* cb_handed_input_socket(gpointer stream) { return reinterpret_cast<CbHandedInput*>(stream)->socket; }

static gssize cb_handed_input_taken(GError** error) {
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK, "the socket is read elsewhere");
    return -1;
}

static gssize cb_handed_input_read(GInputStream* stream, void* buffer, gsize count, GCancellable* cancellable,
                                   GError** error) {
    if (cb_handed_input_replay(stream).taken) return cb_handed_input_taken(error);
    if (cb_handed_input_replay(stream).left() > 0) return cb_handed_input_replay(stream).give(buffer, count);
    return g_socket_receive_with_blocking(cb_handed_input_socket(stream), static_cast<gchar*>(buffer), count, TRUE,
                                          cancellable, error);
}

static gboolean cb_handed_input_can_poll(GPollableInputStream*) { return TRUE; }

static gboolean cb_handed_input_is_readable(GPollableInputStream* stream) {
    if (cb_handed_input_replay(stream).taken) return FALSE;
    return cb_handed_input_replay(stream).left() > 0 || g_socket_condition_check(cb_handed_input_socket(stream), G_IO_IN);
}

static GSource* cb_handed_input_create_source(GPollableInputStream* stream, GCancellable* cancellable) {
    // While bytes read before are left the stream is readable at once, as a memory stream is.
    GSource* child = cb_handed_input_replay(stream).left() > 0
                         ? g_timeout_source_new(0)
                         : g_socket_create_source(cb_handed_input_socket(stream), G_IO_IN, cancellable);
    GSource* source = g_pollable_source_new_full(stream, child, cancellable);
    g_source_unref(child);
    return source;
}

static gssize cb_handed_input_read_nonblocking(GPollableInputStream* stream, void* buffer, gsize count, GError** error) {
    if (cb_handed_input_replay(stream).taken) return cb_handed_input_taken(error);
    if (cb_handed_input_replay(stream).left() > 0) return cb_handed_input_replay(stream).give(buffer, count);
    return g_socket_receive_with_blocking(cb_handed_input_socket(stream), static_cast<gchar*>(buffer), count, FALSE,
                                          nullptr, error);
}

static void cb_handed_input_pollable_init(GPollableInputStreamInterface* iface) {
    iface->can_poll = cb_handed_input_can_poll;
    iface->is_readable = cb_handed_input_is_readable;
    iface->create_source = cb_handed_input_create_source;
    iface->read_nonblocking = cb_handed_input_read_nonblocking;
}

static void cb_handed_input_finalize(GObject* object) {
    delete reinterpret_cast<CbHandedInput*>(object)->replay;
    G_OBJECT_CLASS(cb_handed_input_parent_class)->finalize(object);
}

static void cb_handed_input_class_init(CbHandedInputClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = cb_handed_input_finalize;
    G_INPUT_STREAM_CLASS(klass)->read_fn = cb_handed_input_read;
}

static void cb_handed_input_init(CbHandedInput* stream) {
    stream->socket = nullptr;
    stream->replay = nullptr;
}

// The stream the server writes the connection through: the socket, except that a head whose
// body the server writes next goes with MSG_MORE, so that head and body leave in one segment.
struct CbHandedOutput {
    GOutputStream parent;
    GSocket* socket;       // its connection's, which outlives it
    gboolean bodyFollows;  // the next write is a head, and its body is written right after it
};

struct CbHandedOutputClass {
    GOutputStreamClass parent;
};

static void cb_handed_output_pollable_init(GPollableOutputStreamInterface* iface);

G_DEFINE_TYPE_WITH_CODE(CbHandedOutput, cb_handed_output, G_TYPE_OUTPUT_STREAM,
                        G_IMPLEMENT_INTERFACE(G_TYPE_POLLABLE_OUTPUT_STREAM, cb_handed_output_pollable_init))

static GSocket* cb_handed_output_socket(gpointer stream) { return reinterpret_cast<CbHandedOutput*>(stream)->socket; }

static gssize cb_handed_output_write(GOutputStream* stream, const void* buffer, gsize count, GCancellable* cancellable,
                                     GError** error) {
    reinterpret_cast<CbHandedOutput*>(stream)->bodyFollows = FALSE;
    return g_socket_send_with_blocking(cb_handed_output_socket(stream), static_cast<const gchar*>(buffer), count, TRUE,
                                       cancellable, error);
}

static gboolean cb_handed_output_can_poll(GPollableOutputStream*) { return TRUE; }

static gboolean cb_handed_output_is_writable(GPollableOutputStream* stream) {
    return g_socket_condition_check(cb_handed_output_socket(stream), G_IO_OUT);
}

static GSource* cb_handed_output_create_source(GPollableOutputStream* stream, GCancellable* cancellable) {
    GSource* child = g_socket_create_source(cb_handed_output_socket(stream), G_IO_OUT, cancellable);
    GSource* source = g_pollable_source_new_full(stream, child, cancellable);
    g_source_unref(child);
    return source;
}

static gssize cb_handed_output_write_nonblocking(GPollableOutputStream* stream, const void* buffer, gsize count,
                                                 GError** error) {
    auto* output = reinterpret_cast<CbHandedOutput*>(stream);
    if (!output->bodyFollows)
        return g_socket_send_with_blocking(output->socket, static_cast<const gchar*>(buffer), count, FALSE, nullptr,
                                           error);
    // The head: held by the kernel until the body's write, which the server makes at once.
    output->bodyFollows = FALSE;
    GOutputVector vector{buffer, count};
    return g_socket_send_message(output->socket, nullptr, &vector, 1, nullptr, 0, MSG_MORE, nullptr, error);
}

static void cb_handed_output_pollable_init(GPollableOutputStreamInterface* iface) {
    iface->can_poll = cb_handed_output_can_poll;
    iface->is_writable = cb_handed_output_is_writable;
    iface->create_source = cb_handed_output_create_source;
    iface->write_nonblocking = cb_handed_output_write_nonblocking;
}

static void cb_handed_output_class_init(CbHandedOutputClass* klass) {
    G_OUTPUT_STREAM_CLASS(klass)->write_fn = cb_handed_output_write;
}

static void cb_handed_output_init(CbHandedOutput* stream) {
    stream->socket = nullptr;
    stream->bodyFollows = FALSE;
}

// The connection the server is given: a TCP connection whose input is read through the stream above.
struct CbHandedConnection {
    GTcpConnection parent;
    Replay* replay;  // until its input is made
    GInputStream* input;
    GOutputStream* output;
    gboolean taken;  // the socket is taken back: its close leaves it open
    std::string* path;  // the request's path as its request line holds it, until its request takes it
};

struct CbHandedConnectionClass {
    GTcpConnectionClass parent;
};

G_DEFINE_TYPE(CbHandedConnection, cb_handed_connection, G_TYPE_TCP_CONNECTION)

static GInputStream* cb_handed_connection_input(GIOStream* stream) {
    auto* connection = reinterpret_cast<CbHandedConnection*>(stream);
    if (!connection->input) {
        auto* input = static_cast<CbHandedInput*>(g_object_new(cb_handed_input_get_type(), nullptr));
        input->socket = g_socket_connection_get_socket(G_SOCKET_CONNECTION(stream));
        input->replay = std::exchange(connection->replay, nullptr);
        connection->input = G_INPUT_STREAM(input);
    }
    return connection->input;
}

static GOutputStream* cb_handed_connection_output(GIOStream* stream) {
    auto* connection = reinterpret_cast<CbHandedConnection*>(stream);
    if (!connection->output) {
        auto* output = static_cast<CbHandedOutput*>(g_object_new(cb_handed_output_get_type(), nullptr));
        output->socket = g_socket_connection_get_socket(G_SOCKET_CONNECTION(stream));
        connection->output = G_OUTPUT_STREAM(output);
    }
    return connection->output;
}

static gboolean cb_handed_connection_close(GIOStream* stream, GCancellable* cancellable, GError** error) {
    if (reinterpret_cast<CbHandedConnection*>(stream)->taken) return TRUE;
    const gboolean done = G_IO_STREAM_CLASS(cb_handed_connection_parent_class)->close_fn(stream, cancellable, error);
    // The server closed it: the gate lets it go now.
    cloudbridge::service::ConnectionGate::closed(g_socket_connection_get_socket(G_SOCKET_CONNECTION(stream)));
    return done;
}

static void cb_handed_connection_finalize(GObject* object) {
    auto* connection = reinterpret_cast<CbHandedConnection*>(object);
    g_clear_object(&connection->input);
    g_clear_object(&connection->output);
    delete connection->replay;
    delete connection->path;
    G_OBJECT_CLASS(cb_handed_connection_parent_class)->finalize(object);
}

static void cb_handed_connection_class_init(CbHandedConnectionClass* klass) {
    G_OBJECT_CLASS(klass)->finalize = cb_handed_connection_finalize;
    G_IO_STREAM_CLASS(klass)->get_input_stream = cb_handed_connection_input;
    G_IO_STREAM_CLASS(klass)->get_output_stream = cb_handed_connection_output;
    G_IO_STREAM_CLASS(klass)->close_fn = cb_handed_connection_close;
}

static void cb_handed_connection_init(CbHandedConnection* connection) {
    connection->replay = nullptr;
    connection->input = nullptr;
    connection->output = nullptr;
    connection->taken = FALSE;
    connection->path = nullptr;
}

namespace cloudbridge::service {

GIOStream* HandedConnection::over(GSocket* socket, std::string read) {
    auto* connection =
        static_cast<CbHandedConnection*>(g_object_new(cb_handed_connection_get_type(), "socket", socket, nullptr));
    connection->path = pathIn(read);
    connection->replay = new Replay{std::move(read)};
    return G_IO_STREAM(connection);
}

GIOStream* HandedConnection::again(GIOStream* before, GSocket* socket, std::string read) {
    if (!before || !G_TYPE_CHECK_INSTANCE_TYPE(before, cb_handed_connection_get_type()))
        return over(socket, std::move(read));
    auto* connection = reinterpret_cast<CbHandedConnection*>(before);
    // Its streams as the server left them at the take-back: unclosed, not in use, and held by
    // nothing else (no stream or source of the server's over them), so that nothing of its last
    // request reads or writes them again.
    GInputStream* input = connection->input;
    GOutputStream* output = connection->output;
    if (!connection->taken || g_socket_connection_get_socket(G_SOCKET_CONNECTION(before)) != socket ||
        g_io_stream_is_closed(before) || g_io_stream_has_pending(before) || !input || !output ||
        g_input_stream_is_closed(input) || g_input_stream_has_pending(input) || g_output_stream_is_closed(output) ||
        g_output_stream_has_pending(output) || g_atomic_int_get(&G_OBJECT(input)->ref_count) != 1 ||
        g_atomic_int_get(&G_OBJECT(output)->ref_count) != 1)
        return over(socket, std::move(read));
    delete std::exchange(connection->path, pathIn(read));
    Replay& replay = cb_handed_input_replay(input);
    replay.read = std::move(read);
    replay.at = 0;
    replay.taken = false;
    reinterpret_cast<CbHandedOutput*>(output)->bodyFollows = FALSE;
    connection->taken = FALSE;
    return G_IO_STREAM(g_object_ref(before));
}

std::optional<std::string> HandedConnection::takePath(GIOStream* connection) {
    if (!connection || !G_TYPE_CHECK_INSTANCE_TYPE(connection, cb_handed_connection_get_type())) return std::nullopt;
    std::unique_ptr<std::string> path(std::exchange(reinterpret_cast<CbHandedConnection*>(connection)->path, nullptr));
    if (!path) return std::nullopt;
    return std::move(*path);
}

void HandedConnection::bodyFollowsHead(GIOStream* connection) {
    if (!handed(connection)) return;
    GOutputStream* output = cb_handed_connection_output(connection);
    reinterpret_cast<CbHandedOutput*>(output)->bodyFollows = TRUE;
}

bool HandedConnection::handed(GIOStream* connection) {
    return connection && G_TYPE_CHECK_INSTANCE_TYPE(connection, cb_handed_connection_get_type()) &&
           !reinterpret_cast<CbHandedConnection*>(connection)->taken;
}

std::string HandedConnection::takeBack(GIOStream* connection, GIOStream* stolen) {
    auto* handed = reinterpret_cast<CbHandedConnection*>(connection);
    Replay& replay = cb_handed_input_replay(cb_handed_connection_input(connection));
    // What the server read ahead is in its own stream's buffer: drained with the socket held back,
    // so that nothing of the socket's is read here.
    replay.taken = true;
    std::string read;
    GInputStream* input = stolen ? g_io_stream_get_input_stream(stolen) : nullptr;
    if (input && G_IS_POLLABLE_INPUT_STREAM(input)) {
        char buffer[8192];
        gssize got = 0;
        while ((got = g_pollable_input_stream_read_nonblocking(G_POLLABLE_INPUT_STREAM(input), buffer, sizeof buffer,
                                                               nullptr, nullptr)) > 0)
            read.append(buffer, static_cast<std::size_t>(got));
    }
    read.append(replay.read, replay.at, std::string::npos);
    std::string().swap(replay.read);
    replay.at = 0;
    handed->taken = TRUE;
    return read;
}

}  // namespace cloudbridge::service
