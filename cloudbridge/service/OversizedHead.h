#pragma once

#include <chrono>
#include <functional>

typedef struct _GIOStream GIOStream;
typedef struct _GMainContext GMainContext;
typedef struct _GSocket GSocket;

namespace cloudbridge::service {

/// A request's head (its request line and headers) larger than the HTTP server reads (64 kB):
/// the server gives up on it and closes the connection without an answer, so it is answered
/// here, 414 when the request line alone is that long and 431 otherwise (the action page's own
/// page when the request is for it). The server reads a new connection through the stream made
/// here, which notes what the server reads of its first head as it reads it (HeadReading):
/// nothing else looks at the socket, and the connection holds no descriptor but its own. When
/// the server closes that stream before the head was read whole and past 64 kB of it were read,
/// the answer is written on the socket, its sending side shut, and what the client still sends
/// read and dropped for a moment before the close, so that the client reads the answer rather
/// than a reset. (A later request of a kept-alive connection is not watched: where its head begins
/// is known only to the server.)
class OversizedHead {
public:
    /// How long a lingering close reads what the client still sends, at most.
    static constexpr std::chrono::milliseconds Linger{2000};

    /// Told of a socket whose lingering close begins: it stays open for `Linger` at most.
    using Lingering = std::function<void(GSocket* socket)>;

    /// The connection (a GSocketConnection) the server is given for an accepted socket; the
    /// lingering close, when there is one, runs on the context.
    static GIOStream* watched(GSocket* socket, GMainContext* context, Lingering lingering);
    /// The server has read the connection's first head whole: the connection is its alone.
    static void done(GIOStream* connection);
};

}  // namespace cloudbridge::service
