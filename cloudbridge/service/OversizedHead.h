#pragma once

#include <functional>
#include <string>

typedef struct _GIOStream GIOStream;
typedef struct _GSocket GSocket;

namespace cloudbridge::service {

/// A request's head (its request line and headers) larger than the HTTP server reads (64 kB):
/// the server gives up on it and closes the connection without an answer, so it is answered
/// here, 414 when the request line alone is that long and 431 otherwise (the action page's own
/// page when the request is for it). The server reads a new connection through the stream made
/// here, which notes what the server reads of its first head as it reads it (HeadReading):
/// nothing else looks at the socket, and the connection holds no descriptor but its own. When
/// the server closes that stream before the head was read whole and past 64 kB of it were read,
/// the socket is handed on with its answer, to be written and closed gently (ClosingAnswer).
/// (A later request of a kept-alive connection is not watched: where its head begins is known
/// only to the server.)
class OversizedHead {
public:
    /// Told of a socket to be closed with the answer's text.
    using Closing = std::function<void(GSocket* socket, std::string text)>;

    /// The connection (a GSocketConnection) the server is given for an accepted socket.
    static GIOStream* watched(GSocket* socket, Closing closing);
    /// The server has read the connection's first head whole: the connection is its alone.
    static void done(GIOStream* connection);
};

}  // namespace cloudbridge::service
