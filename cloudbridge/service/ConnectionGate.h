#pragma once

#include <chrono>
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
/// each tick, rather than a timer made and dropped several times a request). Runs on the thread
/// of the main loop.
class ConnectionGate {
public:
    /// One open connection.
    struct Ticket;

    ConnectionGate(int perClient, int perBlock, int total,
                   std::chrono::milliseconds tick = std::chrono::milliseconds(1000));
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    /// The connection's ticket, made when it is taken (its own again for a later call); none
    /// (and the connection closed) past a cap. `client`: its address as text.
    Ticket* enter(GSocket* socket, const std::string& client);
    int open() const { return static_cast<int>(mTickets.size()); }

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
    /// Whether a connection of the client and block would pass a cap.
    bool full(const std::string& client, const std::string& block) const;

    int mPerClient, mPerBlock, mTotal;
    int mTicksPerPeerCheck, mTicks = 0;
    std::map<std::string, int> mByClient, mByBlock;
    std::map<GSocket*, Ticket*> mTickets;
    unsigned mSweep = 0;
};

}  // namespace cloudbridge::service
