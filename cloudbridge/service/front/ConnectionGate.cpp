#include "cloudbridge/service/front/ConnectionGate.h"

#include <gio/gio.h>

#include <sys/socket.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace cloudbridge::service {

struct ConnectionGate::Ticket {
    ConnectionGate* gate;
    std::uint64_t id;
    ClientKeys client;  // its address and block
    GSocket* socket;    // a reference of the gate's own, until the socket is closed
    std::optional<Deadlines::iterator> due;
    bool waiting = false;  // on its client
    Clock::time_point since{};
};

namespace {

constexpr std::chrono::milliseconds PeerCheckEvery{1000};
/// A wait's progress is noted again no more often than this (a large body or answer moves in many parts).
constexpr std::chrono::milliseconds ProgressEvery{50};

/// The ticket a gate keeps on its socket, for whoever closes the socket to tell it.
GQuark ticketQuark() {
    static const GQuark quark = g_quark_from_static_string("cloudbridge-gate-ticket");
    return quark;
}

/// True when the client has closed its end: the server notices that only when it next reads,
/// which it does not while it works on a request.
bool peerGone(GSocket* socket) {
    const GIOCondition ready = g_socket_condition_check(socket, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR));
    if (ready & (G_IO_HUP | G_IO_ERR)) return true;
    if (!(ready & G_IO_IN)) return false;
    char byte = 0;
    return recv(g_socket_get_fd(socket), &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

const std::string& addressKey(const ClientKeys& client) { return client.counted()[0]; }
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
    for (auto& [socket, ticket] : mTickets) {
        g_object_set_qdata(G_OBJECT(socket), ticketQuark(), nullptr);
        g_object_unref(socket);
    }
}

ConnectionGate::Ticket* ConnectionGate::find(GSocket* socket) const {
    const auto found = socket ? mTickets.find(socket) : mTickets.end();
    return found == mTickets.end() ? nullptr : found->second.get();
}

void ConnectionGate::undue(Ticket& ticket) {
    if (ticket.due) mDeadlines.erase(*ticket.due);
    ticket.due.reset();
}

void ConnectionGate::drop(Ticket* ticket) {
    GSocket* socket = ticket->socket;
    undue(*ticket);
    mPrefixes.release(ticket->id);
    mShares.release(ticket->client);
    mById.erase(ticket->id);
    g_object_set_qdata(G_OBJECT(socket), ticketQuark(), nullptr);
    mTickets.erase(socket);  // the ticket with it
    if (mForgotten) mForgotten(socket);
    g_object_unref(socket);
}

void ConnectionGate::closed(GSocket* socket) {
    auto* ticket = socket ? static_cast<Ticket*>(g_object_get_qdata(G_OBJECT(socket), ticketQuark())) : nullptr;
    if (ticket && g_socket_is_closed(socket)) ticket->gate->drop(ticket);
}

int ConnectionGate::sweepNow(void* data) {
    auto* gate = static_cast<ConnectionGate*>(data);
    const bool peers = ++gate->mTicks >= gate->mTicksPerPeerCheck;
    if (peers) gate->mTicks = 0;
    gate->sweep(peers);
    return G_SOURCE_CONTINUE;
}

void ConnectionGate::sweep(bool peers) {
    // Closing the socket, not shutting it down, is what the server notices even while it works
    // on a request: its next read or write fails and it drops the connection.
    const auto now = Clock::now();
    while (!mDeadlines.empty() && mDeadlines.begin()->first <= now) {
        Ticket* late = mDeadlines.begin()->second;
        g_socket_close(late->socket, nullptr);
        drop(late);
    }
    if (!peers) return;
    std::vector<Ticket*> gone;
    for (auto& [socket, ticket] : mTickets)
        if (g_socket_is_closed(socket) || peerGone(socket)) gone.push_back(ticket.get());
    for (Ticket* ticket : gone) {
        g_socket_close(ticket->socket, nullptr);
        drop(ticket);
    }
}

bool ConnectionGate::enter(GSocket* socket, const std::string& address) {
    if (!socket || g_socket_is_closed(socket)) return false;
    if (find(socket)) return true;
    ClientKeys client = ClientKeys::of(address, "");
    if (overCap(client) || (mTickets.size() >= mTotal && !makeRoom(address))) {
        g_socket_close(socket, nullptr);
        return false;
    }
    auto ticket = std::make_unique<Ticket>(
        Ticket{this, ++mEntered, std::move(client), G_SOCKET(g_object_ref(socket)), std::nullopt, false, {}});
    mShares.hold(ticket->client);
    mPrefixes.hold(ticket->id, address);
    mById.emplace(ticket->id, ticket.get());
    g_object_set_qdata(G_OBJECT(socket), ticketQuark(), ticket.get());
    mTickets.emplace(socket, std::move(ticket));
    waitsOnClient(socket);
    return true;
}

bool ConnectionGate::overCap(const ClientKeys& client) const {
    return mShares.holdingOf(addressKey(client)) >= mPerClient || mShares.holdingOf(blockKey(client)) >= mPerBlock;
}

bool ConnectionGate::makeRoom(const std::string& address) {
    const auto yielding = mById.find(mPrefixes.yielding(address));
    if (yielding == mById.end()) return false;
    Ticket* ticket = yielding->second;
    g_socket_close(ticket->socket, nullptr);
    drop(ticket);
    return true;
}

void ConnectionGate::waitsOnClient(GSocket* socket) {
    Ticket* ticket = find(socket);
    if (!ticket) return;
    ticket->waiting = true;
    ticket->since = Clock::now();
    mPrefixes.waits(ticket->id, ticket->since);
}

void ConnectionGate::progressed(GSocket* socket) {
    Ticket* ticket = find(socket);
    if (!ticket || !ticket->waiting) return;
    const auto now = Clock::now();
    if (now - ticket->since < ProgressEvery) return;
    ticket->since = now;
    mPrefixes.waits(ticket->id, now);
}

void ConnectionGate::worksOn(GSocket* socket) {
    Ticket* ticket = find(socket);
    if (!ticket || !ticket->waiting) return;
    ticket->waiting = false;
    mPrefixes.works(ticket->id);
}

void ConnectionGate::deadline(GSocket* socket, std::chrono::milliseconds within) {
    Ticket* ticket = find(socket);
    if (!ticket) return;
    const Clock::time_point due = Clock::now() + within;
    if (!ticket->due) {
        ticket->due = mDeadlines.emplace(due, ticket);
        return;
    }
    // Moved in the order (after those due at the same time, as a new one): its node is reused,
    // not freed and made again, as each request moves it several times.
    auto moved = mDeadlines.extract(*ticket->due);
    moved.key() = due;
    ticket->due = mDeadlines.insert(std::move(moved));
}

void ConnectionGate::pause(GSocket* socket) {
    if (Ticket* ticket = find(socket)) undue(*ticket);
}

bool ConnectionGate::close(GSocket* socket) {
    Ticket* ticket = find(socket);
    if (!ticket || g_socket_is_closed(socket)) return false;
    g_socket_close(socket, nullptr);
    drop(ticket);
    return true;
}

}  // namespace cloudbridge::service
