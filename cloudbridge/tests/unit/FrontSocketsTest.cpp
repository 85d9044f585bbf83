// What the front reads of its sockets and how a closing answer ends, on real sockets: what a
// client took is what was written less what the socket's send queue still holds unacknowledged;
// a closing answer whose socket another closed once all was written ends at once, and one whose
// client goes on sending ends once it has dropped its bound of it.
#include "cloudbridge/service/front/ClosingAnswer.h"
#include "cloudbridge/service/front/SendQueue.h"

#include <gtest/gtest.h>

#include <gio/gio.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

namespace cloudbridge::service {
namespace {

using namespace std::chrono_literals;

/// A TCP connection over loopback: the service's end as a socket (non-blocking) and the
/// client's, whose receive buffer is small, so that a client that reads nothing soon leaves the
/// service's bytes unacknowledged.
struct LoopbackConnection {
    GSocket* service = nullptr;
    int client = -1;

    LoopbackConnection() {
        const int listening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(listening, 1), 0);
        EXPECT_EQ(getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size), 0);
        client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int small = 4096;
        setsockopt(client, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        EXPECT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        const int taken = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        close(listening);
        service = g_socket_new_from_fd(taken, nullptr);
    }
    ~LoopbackConnection() {
        if (service) g_object_unref(service);
        close(client);
    }
    /// Writes on the service's side until its socket takes no more; what it wrote.
    std::size_t fill() {
        const std::string part(65536, 'x');
        std::size_t written = 0;
        for (;;) {
            const ssize_t sent = ::send(g_socket_get_fd(service), part.data(), part.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent <= 0) return written;
            written += static_cast<std::size_t>(sent);
        }
    }
};

TEST(SendQueueTest, WhatAClientTookIsWhatWasWrittenLessWhatItsSocketHoldsUnacknowledged) {
    LoopbackConnection run;
    const std::size_t written = run.fill();
    ASSERT_GT(written, 0u);
    const std::size_t held = SendQueue::unacknowledged(run.service);
    EXPECT_GT(held, 0u) << "a client that reads nothing has not taken all of it";
    EXPECT_LE(held, written);
    // The client reads all it was sent: its side acknowledges it, and the queue empties.
    std::size_t read = 0;
    char buffer[65536];
    const auto until = std::chrono::steady_clock::now() + 20s;
    while ((read < written || SendQueue::unacknowledged(run.service) > 0) && std::chrono::steady_clock::now() < until) {
        const ssize_t got = recv(run.client, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got > 0) read += static_cast<std::size_t>(got);
        else g_usleep(1000);
    }
    EXPECT_EQ(read, written);
    EXPECT_EQ(SendQueue::unacknowledged(run.service), 0u) << "all of it taken";
    g_socket_close(run.service, nullptr);
    EXPECT_EQ(SendQueue::unacknowledged(run.service), 0u) << "a closed socket holds nothing";
}

/// The sources attached to the context (each numbered by it from 1 on).
std::size_t attachedSources(GMainContext* context) {
    GSource* probe = g_idle_source_new();
    const guint next = g_source_attach(probe, context);
    g_source_destroy(probe);
    g_source_unref(probe);
    std::size_t count = 0;
    for (guint id = 1; id < next; ++id) count += g_main_context_find_source_by_id(context, id) != nullptr;
    return count;
}

/// A closing answer on one end of a socket pair, on a context of the test's own.
struct Closing {
    GMainContext* context = g_main_context_new();
    GSocket* socket = nullptr;  // the service's end, a reference of the test's own
    int client = -1;

    explicit Closing(const std::string& text) {
        int ends[2];
        EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends), 0);
        socket = g_socket_new_from_fd(ends[0], nullptr);
        client = ends[1];
        ClosingAnswer::begin(socket, nullptr, text, 30s, context);
    }
    ~Closing() {
        // Whatever is left ends by its own deadlines.
        while (attachedSources(context) > 0) g_main_context_iteration(context, TRUE);
        g_object_unref(socket);
        close(client);
        g_main_context_unref(context);
    }
    /// Runs what is ready, `turns` turns of the loop at most; whether the loop then had nothing to do.
    bool settle(int turns = 100) {
        for (int turn = 0; turn < turns; ++turn)
            if (!g_main_context_iteration(context, FALSE)) return true;
        return false;
    }
};

TEST(ClosingAnswerTest, OneWhoseSocketAnotherClosedOnceAllWasWrittenEndsAtOnce) {
    Closing run("HTTP/1.1 431 Request Header Fields Too Large\r\nConnection: close\r\n\r\n");
    EXPECT_TRUE(run.settle());
    char received[128];
    EXPECT_GT(recv(run.client, received, sizeof received, 0), 0) << "the answer is out, its close lingers";
    EXPECT_EQ(attachedSources(run.context), 2u) << "its watch and its linger's end";
    g_socket_close(run.socket, nullptr);  // as the gate closes a connection that gives way
    EXPECT_TRUE(run.settle()) << "the loop does not turn on it until the linger's end";
    EXPECT_EQ(attachedSources(run.context), 0u) << "it has ended";
}

TEST(ClosingAnswerTest, OneWhoseClientGoesOnSendingEndsOnceItHasDroppedItsBound) {
    Closing run("HTTP/1.1 413 Request Entity Too Large\r\nConnection: close\r\n\r\n");
    const std::string part(65536, 'y');
    std::size_t sent = 0;
    const std::size_t enough = ClosingAnswer::DroppedBytes + (256u << 10);
    while (!g_socket_is_closed(run.socket) && sent < enough) {
        const ssize_t put = ::send(run.client, part.data(), part.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (put > 0) sent += static_cast<std::size_t>(put);
        else if (errno != EAGAIN && errno != EWOULDBLOCK) break;  // its end closed
        run.settle(1);
    }
    run.settle();
    EXPECT_TRUE(g_socket_is_closed(run.socket)) << sent << " bytes sent after the answer";
    EXPECT_GE(sent, ClosingAnswer::DroppedBytes) << "what it still sends is read and dropped up to its bound";
}

}  // namespace
}  // namespace cloudbridge::service
