// The loop's cost of one kept-alive request's hand-over to the HTTP server, as the front makes it:
// its head read before, the connection handed over, a 363-byte answer written, the socket taken
// back, and the client reading the answer, over a loopback TCP connection. No database.
#include "cloudbridge/service/front/HandedConnection.h"

#include <benchmark/benchmark.h>
#include <libsoup/soup.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace {

using cloudbridge::service::HandedConnection;

/// A server of its own loop, a loopback connection whose server end it is handed request by request.
struct HandOver {
    HandOver() {
        g_main_context_push_thread_default(context);
        server = soup_server_new("raw-paths", TRUE, nullptr);
        soup_server_add_handler(server, nullptr, &HandOver::handle, this, nullptr);
        g_signal_connect(server, "request-started", G_CALLBACK(&HandOver::started), this);
        const int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        bind(listening, reinterpret_cast<sockaddr*>(&address), size);
        listen(listening, 1);
        getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size);
        client = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        connect(client, reinterpret_cast<sockaddr*>(&address), size);
        const int end = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        close(listening);
        const int on = 1;
        setsockopt(end, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        socket = g_socket_new_from_fd(end, nullptr);
        local = g_socket_get_local_address(socket, nullptr);
        remote = g_socket_get_remote_address(socket, nullptr);
    }
    ~HandOver() {
        if (handed) g_object_unref(handed);
        g_object_unref(local);
        g_object_unref(remote);
        g_object_unref(socket);
        close(client);
        g_object_unref(server);
        g_main_context_pop_thread_default(context);
        while (g_main_context_iteration(context, FALSE)) {}
        g_main_context_unref(context);
    }
    static void handle(SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer data) {
        soup_server_message_set_status(message, 200, nullptr);
        soup_message_headers_replace(soup_server_message_get_response_headers(message), "Content-Type", "application/json");
        GBytes* body = g_bytes_new_static(Body.data(), Body.size());
        soup_message_body_append_bytes(soup_server_message_get_response_body(message), body);
        g_bytes_unref(body);
        HandedConnection::bodyFollowsHead(static_cast<HandOver*>(data)->handed);
    }
    static void started(SoupServer*, SoupServerMessage* message, gpointer data) {
        g_signal_connect(message, "wrote-body", G_CALLBACK(&HandOver::wrote), data);
    }
    static void wrote(SoupServerMessage* message, gpointer data) {
        auto* self = static_cast<HandOver*>(data);
        if (GIOStream* stolen = soup_server_message_steal_connection(message)) {
            benchmark::DoNotOptimize(HandedConnection::takeBack(self->handed, stolen));
            g_object_unref(stolen);
            self->taken = true;
        }
    }
    /// One request: handed over, answered, taken back; false when it went otherwise.
    bool once() {
        taken = false;
        GIOStream* before = handed;
        handed = HandedConnection::again(before, socket, Head);
        if (before) g_object_unref(before);
        soup_server_accept_iostream(server, handed, local, remote, nullptr);
        while (!taken && !g_socket_is_closed(socket)) g_main_context_iteration(context, TRUE);
        return taken && answerRead();
    }
    /// The client's read of the answer: its head, then its body's bytes.
    bool answerRead() {
        std::string got;
        char buffer[4096];
        while (got.size() < Body.size() || got.compare(got.size() - Body.size(), Body.size(), Body) != 0) {
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return false;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }

    static inline const std::string Head = "GET /a/b.json?auth=t HTTP/1.1\r\nHost: h\r\nUser-Agent: bench\r\n\r\n";
    static inline const std::string Body = std::string("{\"text\":\"").append(352, 'x').append("\"}");
    GMainContext* context = g_main_context_new();
    SoupServer* server = nullptr;
    int client = -1;
    GSocket* socket = nullptr;
    GSocketAddress* local = nullptr;
    GSocketAddress* remote = nullptr;
    GIOStream* handed = nullptr;  // the connection the socket was last handed in, handed again as the front does
    bool taken = false;
};

void BM_HandOverAnswerTakeBack(benchmark::State& state) {
    HandOver run;
    for (auto _ : state) {
        if (!run.once()) {
            state.SkipWithError("the request was not answered and taken back");
            break;
        }
    }
}
BENCHMARK(BM_HandOverAnswerTakeBack);

}  // namespace
