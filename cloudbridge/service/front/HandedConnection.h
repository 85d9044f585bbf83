#pragma once

#include <optional>
#include <string>

typedef struct _GIOStream GIOStream;
typedef struct _GSocket GSocket;

namespace cloudbridge::service {

/// The connection the HTTP server is given for a socket whose request head was read before it
/// (WaitingRoom): a TCP connection over the socket whose input gives the bytes read first, then
/// the socket's, so that the server reads the request, and what follows it, as the client sent
/// them. It holds no descriptor but the socket's, and no source until the server asks for one.
/// Once the server has written an answer the socket may be taken back, to wait for its next head
/// outside the server too.
class HandedConnection {
public:
    /// The connection (a GSocketConnection) over the socket, `read` given first.
    static GIOStream* over(GSocket* socket, std::string read);
    /// The connection `before` (the one the socket was last handed in) given again as a new one
    /// over it, `read` given first, when it was taken back and the server left its streams
    /// unclosed, idle and held by nothing of its own, so that a kept-alive connection's requests
    /// make no new streams; a new one (over) otherwise.
    static GIOStream* again(GIOStream* before, GSocket* socket, std::string read);
    /// The path of the request whose head was read before (its request line's target up to its
    /// query; of an absolute-form target, the part past its authority), as its client sent it:
    /// the server's own is normalised (dot segments resolved, and "%2E" read as "."), which no
    /// node's path may be. Given once, to the first request the server reads on the connection,
    /// so that no later request it reads there itself is taken for that one. None when no whole
    /// request line was read, or once given.
    static std::optional<std::string> takePath(GIOStream* connection);
    /// The server's next write on the connection is an answer's head, whose body it writes
    /// right after (the body held whole, the request not a HEAD): the head goes with MSG_MORE,
    /// so that both leave in one segment, one wake-up of the client. Nothing when the
    /// connection is not one made here.
    static void bodyFollowsHead(GIOStream* connection);
    /// Whether the connection is one made here (and not yet taken back).
    static bool handed(GIOStream* connection);
    /// Takes the socket back from such a connection, which the server has let go (`stolen`: the
    /// stream it gave back over the connection): the bytes the server had read and not used (a
    /// pipelined request's), then those read before and not yet given to it. The connection reads
    /// the socket no more and leaves it open when it closes.
    static std::string takeBack(GIOStream* connection, GIOStream* stolen);
};

}  // namespace cloudbridge::service
