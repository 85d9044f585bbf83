#include "cloudbridge/service/front/ConnectionGate.h"

#include <gio/gio.h>

#include <sys/socket.h>

#include <algorithm>

namespace cloudbridge::service {

struct ConnectionGate::Ticket {
    ConnectionGate* gate;
    ClientKeys client;  // its address and block
    GSocket* socket;    // a reference of the gate's own, until the server has closed it
    ShareOut::Holder shares{};
    bool timed = false;
    std::chrono::steady_clock::time_point due;
    std::uint64_t waiting = 0;  // its place among those waiting for a head (0: it waits for none)
};

namespace {

constexpr std::chrono::milliseconds PeerCheckEvery{1000};

/// True when the client has closed its end: the server notices that only when it next reads,
/// which it does not while a kept-alive connection waits.
bool peerGone(GSocket* socket) {
    const GIOCondition ready = g_socket_condition_check(socket, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR));
    if (ready & (G_IO_HUP | G_IO_ERR)) return true;
    if (!(ready & G_IO_IN)) return false;
    char byte = 0;
    return recv(g_socket_get_fd(socket), &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

const std::string& blockKey(const ClientKeys& client) { return client.counted()[1]; }

}  // namespace

ConnectionGate::ConnectionGate(int perClient, int perBlock, int total, std::chrono::milliseconds tick,
                               Forgotten forgotten)
    : mPerClient(static_cast<std::size_t>(std::max(perClient, 1))),
      mPerBlock(static_cast<std::size_t>(std::max(perBlock, 1))), mTotal(static_cast<std::size_t>(std::max(total, 1))),
      mForgotten(std::move(forgotten)),
      mTicksPerPeerCheck(static_cast<int>(std::max<std::chrono::milliseconds::rep>(1, PeerCheckEvery / tick))) {
    mSweep = g_timeout_add(static_cast<guint>(tick.count()), &ConnectionGate::sweepNow, this);
}

ConnectionGate::~ConnectionGate() {
    g_source_remove(mSweep);
    for (auto& [socket, ticket] : mTickets) forget(ticket);
}

void ConnectionGate::forget(Ticket* ticket) {
    g_object_unref(ticket->socket);
    delete ticket;
}

void ConnectionGate::drop(std::map<GSocket*, Ticket*>::iterator at) {
    Ticket* ticket = at->second;
    waits(ticket, false);
    mShares.release(ticket->client, true);
    if (mShares.holdingOf(blockKey(ticket->client)) == 0) --mBlocks;
    mTickets.erase(at);
    if (mForgotten) mForgotten(ticket->socket);
    forget(ticket);
}

int ConnectionGate::sweepNow(void* data) {
    auto* gate = static_cast<ConnectionGate*>(data);
    const bool peers = ++gate->mTicks >= gate->mTicksPerPeerCheck;
    if (peers) gate->mTicks = 0;
    gate->sweep(peers);
    return G_SOURCE_CONTINUE;
}

void ConnectionGate::sweep(bool peers) {
    const auto now = std::chrono::steady_clock::now();
    for (auto at = mTickets.begin(); at != mTickets.end();) {
        Ticket* ticket = at->second;
        // Closing the socket, not shutting it down, is what the server notices even between
        // requests: its next read fails and it drops the connection.
        const bool late = ticket->timed && now >= ticket->due;
        if (!g_socket_is_closed(ticket->socket) && (late || (peers && peerGone(ticket->socket))))
            g_socket_close(ticket->socket, nullptr);
        if (g_socket_is_closed(ticket->socket)) drop(at++);
        else ++at;
    }
}

ConnectionGate::Ticket* ConnectionGate::enter(GSocket* socket, const std::string& address) {
    if (!socket || g_socket_is_closed(socket)) return nullptr;
    if (auto known = mTickets.find(socket); known != mTickets.end()) return known->second;
    ClientKeys client = ClientKeys::of(address, "");
    if (overCap(client) || mTickets.size() >= mTotal) sweep(true);  // closed connections may still be counted
    if (overCap(client) || (mTickets.size() >= mTotal && !makeRoom(client))) {
        g_socket_close(socket, nullptr);
        return nullptr;
    }
    mShares.hold(client);
    if (mShares.holdingOf(blockKey(client)) == 1) ++mBlocks;
    ShareOut::Holder shares = mShares.find(client);
    auto* ticket = new Ticket{this, std::move(client), G_SOCKET(g_object_ref(socket)), shares, false, {}, 0};
    mTickets.emplace(socket, ticket);
    waits(ticket, true);
    return ticket;
}

bool ConnectionGate::overCap(const ClientKeys& client) const {
    return mShares.holdingOf(client.counted()[0]) >= mPerClient || mShares.holdingOf(blockKey(client)) >= mPerBlock;
}

bool ConnectionGate::makeRoom(const ClientKeys& client) {
    // Each block's fair share is the total divided between the blocks holding connections, the
    // newcomer's among them; the comparisons multiply it out.
    const std::size_t own = mShares.holdingOf(blockKey(client));
    const std::size_t blocks = mBlocks + (own == 0 ? 1 : 0);
    if (own * blocks >= mTotal) return false;
    // Of the blocks holding most, the connection that has waited longest (the first of equals).
    auto most = ShareOut::yielding(mWaiting.begin(), mWaiting.end(), [](const auto& waiting) {
        return ShareOut::Weight{ShareOut::holding(waiting.second->shares), 0, 0};
    });
    if (most == mWaiting.end()) return false;
    const std::size_t theirs = ShareOut::holding(most->second->shares);
    if (theirs * blocks <= mTotal || theirs < own + 2) return false;
    GSocket* yielding = most->second->socket;
    g_socket_close(yielding, nullptr);
    drop(mTickets.find(yielding));
    return true;
}

void ConnectionGate::waits(Ticket* ticket, bool waiting) {
    if (!ticket || (ticket->waiting != 0) == waiting) return;  // one that waits keeps its place
    ConnectionGate& gate = *ticket->gate;
    if (waiting) {
        ticket->waiting = ++gate.mWaits;
        gate.mWaiting.emplace(ticket->waiting, ticket);
    } else {
        gate.mWaiting.erase(ticket->waiting);
        ticket->waiting = 0;
    }
}

void ConnectionGate::waits(GSocket* socket, bool waiting) {
    if (auto found = mTickets.find(socket); found != mTickets.end()) waits(found->second, waiting);
}

void ConnectionGate::deadline(Ticket* ticket, std::chrono::milliseconds within) {
    if (!ticket) return;
    ticket->timed = true;
    ticket->due = std::chrono::steady_clock::now() + within;
}

void ConnectionGate::deadline(GSocket* socket, std::chrono::milliseconds within) {
    if (auto found = mTickets.find(socket); found != mTickets.end()) deadline(found->second, within);
}

bool ConnectionGate::close(GSocket* socket) {
    auto found = mTickets.find(socket);
    if (found == mTickets.end() || g_socket_is_closed(socket)) return false;
    g_socket_close(socket, nullptr);
    return true;
}

void ConnectionGate::pause(Ticket* ticket) {
    if (ticket) ticket->timed = false;
}

}  // namespace cloudbridge::service
