#include "cloudbridge/service/ConnectionGate.h"

#include "cloudbridge/service/ClientKeys.h"

#include <gio/gio.h>

#include <sys/socket.h>

#include <algorithm>

namespace cloudbridge::service {

struct ConnectionGate::Ticket {
    std::string client, block;
    GSocket* socket;  // a reference of the gate's own, until the server has closed it
    bool timed = false;
    std::chrono::steady_clock::time_point due;
};

namespace {

constexpr std::chrono::milliseconds PeerCheckEvery{1000};

/// One connection fewer counted for the key.
void release(std::map<std::string, int>& counts, const std::string& key) {
    if (auto found = counts.find(key); found != counts.end() && --found->second <= 0) counts.erase(found);
}

/// True when the client has closed its end: the server notices that only when it next reads,
/// which it does not while a kept-alive connection waits.
bool peerGone(GSocket* socket) {
    const GIOCondition ready = g_socket_condition_check(socket, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR));
    if (ready & (G_IO_HUP | G_IO_ERR)) return true;
    if (!(ready & G_IO_IN)) return false;
    char byte = 0;
    return recv(g_socket_get_fd(socket), &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

}  // namespace

ConnectionGate::ConnectionGate(int perClient, int perBlock, int total, std::chrono::milliseconds tick)
    : mPerClient(perClient), mPerBlock(perBlock), mTotal(total),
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
        if (!g_socket_is_closed(ticket->socket)) {
            ++at;
            continue;
        }
        release(mByClient, ticket->client);
        release(mByBlock, ticket->block);
        forget(ticket);
        at = mTickets.erase(at);
    }
}

ConnectionGate::Ticket* ConnectionGate::enter(GSocket* socket, const std::string& client) {
    if (!socket) return nullptr;
    if (auto known = mTickets.find(socket); known != mTickets.end()) return known->second;
    std::string block = ClientKeys::blockOf(client);
    if (full(client, block)) sweep(true);  // closed connections may still be counted
    if (full(client, block)) {
        g_socket_close(socket, nullptr);
        return nullptr;
    }
    ++mByClient[client];
    ++mByBlock[block];
    auto* ticket = new Ticket{client, std::move(block), G_SOCKET(g_object_ref(socket)), false, {}};
    mTickets.emplace(socket, ticket);
    return ticket;
}

bool ConnectionGate::full(const std::string& client, const std::string& block) const {
    const auto reached = [](const std::map<std::string, int>& counts, const std::string& key, int cap) {
        auto found = counts.find(key);
        return found != counts.end() && found->second >= cap;
    };
    return reached(mByClient, client, mPerClient) || reached(mByBlock, block, mPerBlock) ||
           static_cast<int>(mTickets.size()) >= mTotal;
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
