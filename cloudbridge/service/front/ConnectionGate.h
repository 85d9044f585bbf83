#pragma once

#include "cloudbridge/service/shares/ShareOut.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

typedef struct _GSocket GSocket;

namespace cloudbridge::service {

/// Counts the service's open connections by client address, by address block (ClientKeys: an
/// IPv4 /24, an IPv6 /64, so that the many addresses of one network do not multiply its share)
/// and in all, and keeps each one's deadline: a connection past the cap of its client, of its
/// block or of all is closed as soon as it is taken, one counts until its socket is closed (a
/// lingering close of a head too large too), and one
/// that has not come as far as its deadline asks (its headers, its body, its next request) is
/// closed then, within a `tick` (a deadline is a time noted on the ticket, looked at by a sweep
/// each tick, rather than a timer made and dropped several times a request). When the table is
/// full, a newcomer whose block holds less than its fair share (the total divided between the
/// blocks holding connections, its own among them) takes the place of a connection that waits
/// for a request's head (its first, or the next on a kept-alive connection) in the block that
/// holds most (ShareOut) when that block holds more than its fair share and two more than the
/// newcomer's at least (so that two blocks do not trade places back and forth): of that block's
/// waiting connections, the one that has waited longest is closed. A connection that carries a
/// request or its answer never gives way, so that the half heads of a few blocks cannot keep
/// every other network out. Runs on the thread of the main loop.
class ConnectionGate {
public:
    /// One open connection.
    struct Ticket;

    /// Told of each connection the gate lets go (closed by it or found closed), before its
    /// reference of the socket is dropped.
    using Forgotten = std::function<void(GSocket* socket)>;

    ConnectionGate(int perClient, int perBlock, int total,
                   std::chrono::milliseconds tick = std::chrono::milliseconds(1000), Forgotten forgotten = {});
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    /// The connection's ticket, made when it is taken (its own again for a later call); none
    /// (and the connection closed) past a cap. `client`: its address as text.
    Ticket* enter(GSocket* socket, const std::string& client);
    int open() const { return static_cast<int>(mTickets.size()); }

    /// Whether the connection waits for a request's head (as it does once it is taken, and again
    /// once an answer is out), and so may give way in a full table; the same by its socket.
    static void waits(Ticket* ticket, bool waiting);
    void waits(GSocket* socket, bool waiting);
    /// The connection is closed unless it gets somewhere within the time; `pause` stops the clock.
    static void deadline(Ticket* ticket, std::chrono::milliseconds within);
    static void pause(Ticket* ticket);
    /// The same by the connection's socket, for a caller that may hold its request past its
    /// ticket (a socket closed and forgotten meanwhile has none).
    void deadline(GSocket* socket, std::chrono::milliseconds within);
    /// Closes the connection now, as a deadline does (its ticket let go at the next sweep);
    /// false, and nothing done, when it is closed already or the gate has forgotten it.
    bool close(GSocket* socket);

private:
    /// Drops the tickets of connections that are closed, closing those past their deadline and,
    /// when `peers` (each second, and before a refusal), those whose client has gone.
    void sweep(bool peers);
    static int sweepNow(void* gate);
    static void forget(Ticket* ticket);
    /// The ticket let go: its counts lowered, its socket's reference dropped.
    void drop(std::map<GSocket*, Ticket*>::iterator at);
    /// Whether a connection of the client would pass the cap of its address or its block.
    bool overCap(const ClientKeys& client) const;
    /// In a full table: closes a connection waiting for a head that gives way to a newcomer of
    /// the client, if one does.
    bool makeRoom(const ClientKeys& client);

    std::size_t mPerClient, mPerBlock, mTotal;
    Forgotten mForgotten;
    int mTicksPerPeerCheck, mTicks = 0;
    ShareOut mShares;  // the connections of each address and block
    std::size_t mBlocks = 0;  // that hold one at least
    std::map<GSocket*, Ticket*> mTickets;
    std::map<std::uint64_t, Ticket*> mWaiting;  // those that wait for a head, in the order they began
    std::uint64_t mWaits = 0;
    unsigned mSweep = 0;
};

}  // namespace cloudbridge::service
