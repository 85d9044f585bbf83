#include "cloudbridge/service/ConnectionGate.h"

#include <gio/gio.h>

#include <sys/socket.h>



namespace cloudbridge::service {

struct ConnectionGate::Ticket {
    std::string client;
    GSocket* socket;  // a reference of the gate's own, until the server has closed it
    guint timer = 0;
};

namespace {

constexpr guint SweepMilliseconds = 1000;

/// Ends the connection: the server's next read fails and it drops the connection (closing the
/// socket, not shutting it down, is what the server notices even between requests).
gboolean expire(gpointer data) {
    auto* ticket = static_cast<ConnectionGate::Ticket*>(data);
    ticket->timer = 0;
    g_socket_close(ticket->socket, nullptr);
    return G_SOURCE_REMOVE;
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

ConnectionGate::ConnectionGate(int perClient, int total) : mPerClient(perClient), mTotal(total) {
    mSweep = g_timeout_add(SweepMilliseconds, &ConnectionGate::sweepNow, this);
}

ConnectionGate::~ConnectionGate() {
    g_source_remove(mSweep);
    for (auto& [socket, ticket] : mTickets) forget(ticket);
}

void ConnectionGate::forget(Ticket* ticket) {
    pause(ticket);
    g_object_unref(ticket->socket);
    delete ticket;
}

int ConnectionGate::sweepNow(void* gate) {
    static_cast<ConnectionGate*>(gate)->sweep();
    return G_SOURCE_CONTINUE;
}

void ConnectionGate::sweep() {
    for (auto at = mTickets.begin(); at != mTickets.end();) {
        Ticket* ticket = at->second;
        if (!g_socket_is_closed(ticket->socket) && peerGone(ticket->socket)) g_socket_close(ticket->socket, nullptr);
        if (!g_socket_is_closed(ticket->socket)) {
            ++at;
            continue;
        }
        if (--mByClient[ticket->client] <= 0) mByClient.erase(ticket->client);
        forget(ticket);
        at = mTickets.erase(at);
    }
}

ConnectionGate::Ticket* ConnectionGate::enter(GSocket* socket, const std::string& client) {
    if (!socket) return nullptr;
    if (auto known = mTickets.find(socket); known != mTickets.end()) return known->second;
    auto mine = mByClient.find(client);
    if ((mine != mByClient.end() && mine->second >= mPerClient) || static_cast<int>(mTickets.size()) >= mTotal) {
        sweep();  // closed connections may still be counted
        mine = mByClient.find(client);
    }
    if ((mine != mByClient.end() && mine->second >= mPerClient) || static_cast<int>(mTickets.size()) >= mTotal) {
        g_socket_close(socket, nullptr);
        return nullptr;
    }
    ++mByClient[client];
    auto* ticket = new Ticket{client, G_SOCKET(g_object_ref(socket))};
    mTickets.emplace(socket, ticket);
    return ticket;
}

void ConnectionGate::deadline(Ticket* ticket, std::chrono::milliseconds within) {
    if (!ticket) return;
    pause(ticket);
    ticket->timer = g_timeout_add(static_cast<guint>(within.count()), &expire, ticket);
}

void ConnectionGate::pause(Ticket* ticket) {
    if (ticket && ticket->timer) g_source_remove(ticket->timer);
    if (ticket) ticket->timer = 0;
}

}  // namespace cloudbridge::service
