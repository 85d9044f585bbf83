#pragma once

#include "cloudbridge/service/shares/PrefixShares.h"
#include "cloudbridge/service/shares/ShareOut.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

typedef struct _GSocket GSocket;

namespace cloudbridge::service {

/// The service's open connections, counted by client address, by address block (ClientKeys: an
/// IPv4 /24, an IPv6 /64) and in all, each with its deadline. A connection past its address's or
/// its block's cap is closed as it is taken, and one that has not come as far as its deadline asks
/// (its head, its body, its answer taken, its next request) is closed then. In a full table a
/// newcomer takes the place of a connection that waits on its client, in whatever state: the one
/// that has waited longest without progress in the part of the widest prefix where the
/// newcomer's holds less than its share and another more (PrefixShares). A connection whose
/// request the service works on never gives way.
///
/// Blocks are capped so that the many addresses of one network do not multiply its share, and
/// places are taken by prefixes so that however many addresses or blocks one network holds, its
/// connections keep no other network out. A connection counts until its socket is closed (a
/// lingering close too; whoever closes a socket tells the gate, `closed`), so that the caps count
/// what is held. Deadlines are kept in their order and looked at every `tick`, only those due,
/// and taking or refusing a connection costs a few steps for each prefix, so that the gate costs
/// no more however many connections are open. Runs on the thread of the main loop.
class ConnectionGate {
public:
    /// Told of each connection the gate lets go (closed by it or found closed), before its
    /// reference of the socket is dropped.
    using Forgotten = std::function<void(GSocket* socket)>;
    using Clock = std::chrono::steady_clock;

    ConnectionGate(int perClient, int perBlock, int total,
                   std::chrono::milliseconds tick = std::chrono::milliseconds(1000), Forgotten forgotten = {});
    ~ConnectionGate();
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    /// Takes the connection (true, and true again for one taken before): it waits on its client
    /// for its head. False, and the connection closed, past a cap or in a full table where none
    /// gives way to it. `address`: its client's as text.
    bool enter(GSocket* socket, const std::string& address);
    int open() const { return static_cast<int>(mTickets.size()); }

    /// The connection waits on its client (for a head, a body, its answer to be taken, its next
    /// request): in a full table it may give way, and its wait without progress begins now.
    void waitsOnClient(GSocket* socket);
    /// Its client sent or took a part: its wait without progress begins again.
    void progressed(GSocket* socket);
    /// The service works on its request: it never gives way meanwhile.
    void worksOn(GSocket* socket);
    /// The connection is closed unless it gets somewhere within the time; `pause` stops the clock.
    /// A socket closed and forgotten meanwhile is passed over.
    void deadline(GSocket* socket, std::chrono::milliseconds within);
    void pause(GSocket* socket);
    /// Closes the connection now and lets it go; false, and nothing done, when it is closed
    /// already or the gate has forgotten it.
    bool close(GSocket* socket);
    /// A socket another has closed: the gate that holds it lets it go now.
    static void closed(GSocket* socket);

private:
    struct Ticket;
    using Deadlines = std::multimap<Clock::time_point, Ticket*>;

    /// Closes the connections past their deadline and, when `peers` (each second), drops those
    /// found closed and closes those whose client has gone.
    void sweep(bool peers);
    static int sweepNow(void* gate);
    Ticket* find(GSocket* socket) const;
    void undue(Ticket& ticket);
    /// The ticket let go: its counts lowered, its socket's reference dropped.
    void drop(Ticket* ticket);
    /// Whether a connection of the client would pass the cap of its address or its block.
    bool overCap(const ClientKeys& client) const;
    /// In a full table: closes the connection that gives way to a newcomer at the address, if one does.
    bool makeRoom(const std::string& address);

    std::size_t mPerClient, mPerBlock, mTotal;
    Forgotten mForgotten;
    int mTicksPerPeerCheck, mTicks = 0;
    ShareOut mShares;          // the connections of each address and block, for their caps
    PrefixShares mPrefixes;    // the connections of each prefix, for who gives way
    std::unordered_map<GSocket*, std::unique_ptr<Ticket>> mTickets;
    std::unordered_map<std::uint64_t, Ticket*> mById;
    Deadlines mDeadlines;
    std::uint64_t mEntered = 0;
    unsigned mSweep = 0;
};

}  // namespace cloudbridge::service
