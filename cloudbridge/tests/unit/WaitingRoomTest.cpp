// Connections that wait for a head outside the HTTP server, on a loop of the test's own over
// socket pairs: one source watches them however many wait, each head is told as the server
// would take it (whole with every byte read, too large, or its client gone), whether it came
// through the socket or was read before, and a connection closed by another is forgotten; a
// head waits while its client leaves the answers before it untaken, and its connection is
// closed once the client takes none of them for the send timeout; heads read with the request
// before them are told one a turn, after the loop's other work; the connection then handed to
// the server gives the bytes read first, and once taken back leaves the socket to the room; an
// answer's head marked as followed by its body is held by the kernel until the body's write; a
// real HTTP server's kept connection taken back once an answer is written gives every byte its
// client sent after it, whenever the answer and the next request come, and is handed again for
// the socket's next request, its bytes and path anew, unless closed or over another socket; and
// requests that the server's handler paused, once paused again, leave the loop no source of theirs
// however many wait, and are answered whether they were answered before or after that.
#include "cloudbridge/service/front/HandedConnection.h"
#include "cloudbridge/service/front/QuietPauses.h"
#include "cloudbridge/service/front/WaitingRoom.h"

#include <gtest/gtest.h>

#include <gio/gio.h>
#include <libsoup/soup.h>

#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace cloudbridge::service {
namespace {

/// The sources attached to the context: each has a number of the context's own, from 1 on.
std::size_t sourcesOf(GMainContext* context) {
    GSource* probe = g_idle_source_new();
    const guint next = g_source_attach(probe, context);
    g_source_destroy(probe);
    g_source_unref(probe);
    std::size_t count = 0;
    for (guint id = 1; id < next; ++id) count += g_main_context_find_source_by_id(context, id) != nullptr;
    return count;
}

/// One end of a new socket pair (non-blocking), the other end in `client`.
GSocket* pairedSocket(int& client) {
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends), 0);
    client = ends[1];
    return g_socket_new_from_fd(ends[0], nullptr);
}

/// A room on a context of its own, its connections' client ends, and what it told of each.
struct Room {
    struct Told {
        std::string how;  // "whole", "too large: 414" or "too large: 431"
        std::string read;
        GSocket* socket;
    };

    GMainContext* context = g_main_context_new();
    std::vector<Told> told;
    std::size_t takings = 0;  // parts of their answers that the clients were seen to take
    std::unique_ptr<WaitingRoom> room;
    std::vector<std::pair<GSocket*, int>> connections;  // the room's end and the client's

    explicit Room(std::chrono::milliseconds sendTimeout = std::chrono::seconds(30)) {
        room = std::make_unique<WaitingRoom>(
            context, [this](GSocket* socket, GSocketAddress*, std::string read) { tell("whole", socket, std::move(read)); },
            [this](GSocket* socket, const HeadReading& head) {
                tell(head.lineEnded() ? "too large: 431" : "too large: 414", socket, {});
            },
            sendTimeout, [this](GSocket*) { ++takings; });
    }
    ~Room() {
        room.reset();
        for (auto [socket, client] : connections) {
            g_object_unref(socket);
            close(client);
        }
        g_main_context_unref(context);
    }

    void tell(const char* how, GSocket* socket, std::string read) { told.push_back({how, std::move(read), socket}); }
    /// A connection into the room, `read` of it read before; its client's end.
    int enter(const std::string& read = {}) {
        int end = -1;
        GSocket* socket = pairedSocket(end);
        GSocketAddress* client = g_socket_get_local_address(socket, nullptr);
        connections.emplace_back(socket, end);
        room->enter(socket, client, read);
        g_object_unref(client);
        return end;
    }
    GSocket* socketOf(int client) const {
        for (auto [socket, end] : connections)
            if (end == client) return socket;
        return nullptr;
    }
    /// Runs the loop until it has nothing more to do.
    void settle() {
        while (g_main_context_iteration(context, FALSE)) {}
    }
    /// Runs the loop until the condition holds (false past a minute), looking at least every 10 ms.
    template <typename Condition>
    bool until(Condition condition) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        GSource* wake = g_timeout_source_new(10);
        g_source_set_callback(wake, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
        g_source_attach(wake, context);
        while (!condition() && std::chrono::steady_clock::now() < limit) g_main_context_iteration(context, TRUE);
        g_source_destroy(wake);
        g_source_unref(wake);
        return condition();
    }
};

/// Writes at least `count` bytes from the room's end of the connection, as answers its client leaves unread.
void answerUnread(GSocket* socket, std::size_t count) {
    const std::string part(4096, 'a');
    std::size_t written = 0;
    while (written < count) {
        const ssize_t sent = write(g_socket_get_fd(socket), part.data(), part.size());
        ASSERT_GT(sent, 0) << "the socket pair holds " << written << " bytes";
        written += static_cast<std::size_t>(sent);
    }
}

/// Reads `count` bytes of what the room's end wrote, or all of it (0).
void take(int client, std::size_t count = 0) {
    char buffer[4096];
    std::size_t taken = 0;
    while (count == 0 || taken < count) {
        const ssize_t got = recv(client, buffer, std::min(sizeof buffer, count ? count - taken : sizeof buffer), MSG_DONTWAIT);
        if (got <= 0) break;
        taken += static_cast<std::size_t>(got);
    }
}

void send(int client, const std::string& bytes) {
    ASSERT_EQ(write(client, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

TEST(WaitingRoomTest, OneSourceWatchesTheConnectionsHoweverManyWait) {
    Room run;
    const std::size_t alone = sourcesOf(run.context);
    EXPECT_EQ(alone, 1u) << "the room's watch";
    std::vector<int> clients;
    for (int i = 0; i < 64; ++i) {
        clients.push_back(run.enter());
        send(clients.back(), "GET /nothing HTTP/1.1\r\nHo");
    }
    run.settle();
    EXPECT_EQ(run.room->waiting(), 64u);
    EXPECT_EQ(sourcesOf(run.context), alone) << "64 half heads add no source to the loop";
    for (int i = 0; i < 32; ++i) send(clients[i], "st: x\r\n\r\nGET /next");
    run.settle();
    ASSERT_EQ(run.told.size(), 32u);
    for (const auto& told : run.told) {
        EXPECT_EQ(told.how, "whole");
        EXPECT_EQ(told.read, "GET /nothing HTTP/1.1\r\nHost: x\r\n\r\nGET /next") << "what came after the head too";
    }
    EXPECT_EQ(run.room->waiting(), 32u);
    EXPECT_EQ(sourcesOf(run.context), alone);
}

TEST(WaitingRoomTest, TellsEachHeadAsTheServerTakesItHoweverItComes) {
    constexpr std::size_t limit = HeadReading::HeadBytes;
    const std::string start = "GET / HTTP/1.1\r\nX: ";  // a header of N bytes makes a head of N + 21 before its blank line
    const std::string most = start + std::string(limit - 21, 'b') + "\r\n";
    const std::string longLine = "GET /" + std::string(70000, 'a') + " HTTP/1.1\r\n\r\n";
    const std::string longHeaders = start + std::string(70000, 'b') + "\r\n\r\n";
    auto inPieces = [](const std::string& bytes, std::size_t size) {
        std::vector<std::string> pieces;
        for (std::size_t at = 0; at < bytes.size(); at += size) pieces.push_back(bytes.substr(at, size));
        return pieces;
    };
    const struct {
        std::string what;
        std::string before;               // read before it entered (a kept-alive connection's)
        std::vector<std::string> pieces;  // each sent and read before the next
        bool ends;                        // the client ends its side after them
        std::string told;                 // "" while it waits, "closed" for a socket closed untold
    } cases[] = {
        {"a head in pieces with a body after it", "",
         {"GET /x HT", "TP/1.1\r\nHost: x\r\nContent-Length: 3\r\n", "\r", "\nabc"}, false, "whole"},
        {"a head of the most the server reads, its blank line split", "", {most + "\r", "\n"}, false, "whole"},
        {"a head a byte longer", "", {start + std::string(limit - 20, 'b') + "\r\n", "\r\n"}, false, "too large: 431"},
        {"a request line too long, in one write", "", {longLine}, false, "too large: 414"},
        {"a request line too long, in pieces", "", inPieces(longLine, 1000), false, "too large: 414"},
        {"headers too large, in pieces", "", inPieces(longHeaders, 1000), false, "too large: 431"},
        {"half a head held", "", {"GET /nothing HTTP/1.1\r\nHo"}, false, ""},
        {"blank lines that the server does not take for a head's end", "", {"\r\n\r\n"}, false, ""},
        {"blank lines then one that it takes", "", {"\r\n\r\n", "\r\n"}, false, "whole"},
        {"half a head, and its client's side ended", "", {"GET /nothing HTTP/1.1\r\nHo"}, true, "whole"},
        {"nothing, and its client's side ended", "", {}, true, "closed"},
        {"a pipelined request read before", "GET /a HTTP/1.1\r\n\r\nGET /b", {}, false, "whole"},
        {"half a head read before, its rest sent", "GET /a HT", {"TP/1.1\r\n", "\r\n"}, false, "whole"},
        {"a head too large read before", longHeaders, {}, false, "too large: 431"},
    };
    for (const auto& c : cases) {
        Room run;
        const int client = run.enter(c.before);
        EXPECT_TRUE(run.told.empty()) << c.what << ": nothing is told from within the caller's turn";
        std::string sent = c.before;
        for (const auto& piece : c.pieces) {
            send(client, piece);
            sent += piece;
            run.settle();
        }
        if (c.ends) shutdown(client, SHUT_WR);
        run.settle();
        GSocket* socket = run.socketOf(client);
        if (c.told.empty() || c.told == "closed") {
            EXPECT_TRUE(run.told.empty()) << c.what;
            EXPECT_EQ(run.room->waiting(), c.told.empty() ? 1u : 0u) << c.what;
            EXPECT_EQ(static_cast<bool>(g_socket_is_closed(socket)), !c.told.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(run.told.size(), 1u) << c.what;
        EXPECT_EQ(run.told[0].how, c.told) << c.what;
        EXPECT_EQ(run.room->waiting(), 0u) << c.what;
        EXPECT_FALSE(g_socket_is_closed(socket)) << c.what << ": the socket is the caller's";
        int unread = 0;
        ioctl(g_socket_get_fd(socket), FIONREAD, &unread);
        if (c.told == "whole") EXPECT_EQ(run.told[0].read, sent) << c.what;
        else
            EXPECT_LE(sent.size() - c.before.size() - static_cast<std::size_t>(unread), limit + 2)
                << c.what << ": the room read no more than the server would have";
    }
}

TEST(WaitingRoomTest, AConnectionClosedByAnotherIsForgottenAndTheRestClosedAtTheEnd) {
    Room run;
    const int closed = run.enter(), left = run.enter();
    send(closed, "GET /a");
    send(left, "GET /b");
    run.settle();
    g_socket_close(run.socketOf(closed), nullptr);  // as the gate closes one at its deadline
    run.room->forget(run.socketOf(closed));
    EXPECT_EQ(run.room->waiting(), 1u);
    run.room->forget(run.socketOf(closed));  // told twice: nothing more
    const int due = run.enter("GET /c HTTP/1.1\r\n\r\n");
    g_socket_close(run.socketOf(due), nullptr);  // before the turn at which its head is told
    run.settle();
    EXPECT_TRUE(run.told.empty());
    EXPECT_EQ(run.room->waiting(), 1u);
    run.room.reset();
    EXPECT_TRUE(g_socket_is_closed(run.socketOf(left))) << "the room's end closes the connections still waiting";
    char byte = 0;
    EXPECT_EQ(read(left, &byte, 1), 0) << "and its client sees the end";
}

TEST(WaitingRoomTest, AHeadWaitsUnreadWhileItsClientLeavesTheAnswersBeforeItUntaken) {
    Room run;
    int end = -1;
    GSocket* socket = pairedSocket(end);
    GSocketAddress* address = g_socket_get_local_address(socket, nullptr);
    run.connections.emplace_back(socket, end);
    answerUnread(socket, 2 * WaitingRoom::UntakenBytes);
    run.room->enter(socket, address, "GET /b HTTP/1.1\r\n\r\n");  // a pipelined head, read before
    g_object_unref(address);
    send(end, "GET /c HTTP/1.1\r\n\r\n");
    run.settle();
    EXPECT_TRUE(run.told.empty()) << "held back";
    take(end, WaitingRoom::UntakenBytes / 4);
    ASSERT_TRUE(run.until([&] { return run.takings == 1; })) << "a part taken is told";
    EXPECT_TRUE(run.told.empty()) << "still too much untaken";
    int unread = 0;
    ioctl(g_socket_get_fd(socket), FIONREAD, &unread);
    EXPECT_GT(unread, 0) << "nothing more is read of it meanwhile";
    take(end);
    ASSERT_TRUE(run.until([&] { return !run.told.empty(); }));
    EXPECT_EQ(run.told[0].read, "GET /b HTTP/1.1\r\n\r\n") << "told once taken, with what was read before alone";
    EXPECT_FALSE(g_socket_is_closed(socket));
}

TEST(WaitingRoomTest, AClientThatTakesNoneOfItsAnswersForTheSendTimeoutIsClosed) {
    constexpr auto timeout = std::chrono::milliseconds(200);
    const struct {
        std::string what;
        std::size_t unread;  // what its client leaves untaken
        std::string before;
        bool closed;
    } cases[] = {
        {"a head held back for answers untaken", 2 * WaitingRoom::UntakenBytes, "GET /b HTTP/1.1\r\n\r\n", true},
        {"an idle connection with a little untaken", 100, "", true},
        {"half a head with a little untaken", 100, "GET /b HT", true},
        {"an idle connection with all taken", 0, "", false},
    };
    Room run(timeout);
    std::vector<GSocket*> sockets;
    for (const auto& c : cases) {
        int end = -1;
        GSocket* socket = pairedSocket(end);
        GSocketAddress* address = g_socket_get_local_address(socket, nullptr);
        run.connections.emplace_back(socket, end);
        if (c.unread) answerUnread(socket, c.unread);
        run.room->enter(socket, address, c.before);
        g_object_unref(address);
        sockets.push_back(socket);
    }
    const auto began = std::chrono::steady_clock::now();
    ASSERT_TRUE(run.until([&] { return g_socket_is_closed(sockets[0]) && g_socket_is_closed(sockets[1]) &&
                                       g_socket_is_closed(sockets[2]); }));
    EXPECT_GE(std::chrono::steady_clock::now() - began, timeout) << "not before the send timeout";
    for (std::size_t n = 0; n < sockets.size(); ++n)
        EXPECT_EQ(static_cast<bool>(g_socket_is_closed(sockets[n])), cases[n].closed) << cases[n].what;
    EXPECT_TRUE(run.told.empty());
    EXPECT_EQ(run.room->waiting(), 1u);
}

TEST(WaitingRoomTest, AClientIsJudgedByTheAnswersItTakesNotByThoseWrittenToItMeanwhile) {
    // Answers go on being written to both connections (as those of requests sent ahead of them
    // would be) while one client takes none of them and the other takes each: the first is
    // closed at the send timeout however much more is written to it, the second kept.
    constexpr auto timeout = std::chrono::milliseconds(300);
    Room run(timeout);
    int leaving = -1, taking = -1;
    GSocket* const left = pairedSocket(leaving);
    GSocket* const taken = pairedSocket(taking);
    for (auto [socket, end] : {std::pair{left, leaving}, std::pair{taken, taking}}) {
        GSocketAddress* address = g_socket_get_local_address(socket, nullptr);
        run.connections.emplace_back(socket, end);
        answerUnread(socket, 1000);  // the answer before, which its client leaves untaken
        run.room->enter(socket, address);
        g_object_unref(address);
    }
    take(taking);
    const std::string answer(100, 'a');
    auto written = std::chrono::steady_clock::now();
    const auto began = written;
    bool full = false;  // the socket of the client that takes none holds no more
    const auto writeAnswers = [&] {
        if (std::chrono::steady_clock::now() - written < std::chrono::milliseconds(20)) return;
        written = std::chrono::steady_clock::now();
        for (GSocket* socket : {left, taken}) {
            if (g_socket_is_closed(socket)) continue;
            const bool wrote = write(g_socket_get_fd(socket), answer.data(), answer.size()) > 0;
            full = full || (socket == left && !wrote);
        }
        take(taking);
    };
    ASSERT_TRUE(run.until([&] {
        writeAnswers();
        return static_cast<bool>(g_socket_is_closed(left));
    }));
    EXPECT_FALSE(full) << "a client that takes none is closed while answers are still written to it";
    EXPECT_GE(std::chrono::steady_clock::now() - began, timeout) << "not before the send timeout";
    EXPECT_FALSE(g_socket_is_closed(taken)) << "a client that takes each answer is kept";
    EXPECT_EQ(run.room->waiting(), 1u);
}

TEST(WaitingRoomTest, HeadsReadWithTheRequestBeforeThemAreToldOneATurnBesideOtherWork) {
    Room run;
    for (const char* path : {"/a", "/b", "/c"}) run.enter(std::string("GET ") + path + " HTTP/1.1\r\n\r\n");
    // Another of the loop's sources, ready at each turn.
    int turns = 0;
    GSource* busy = g_timeout_source_new(0);
    g_source_set_callback(
        busy, [](gpointer count) -> gboolean { return ++*static_cast<int*>(count) < 10 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE; },
        &turns, nullptr);
    g_source_attach(busy, run.context);
    g_source_unref(busy);
    for (std::size_t told = 1; told <= 3; ++told) {
        g_main_context_iteration(run.context, FALSE);
        ASSERT_EQ(run.told.size(), told) << "one a turn";
        EXPECT_EQ(run.told.back().read.substr(0, 6), std::string("GET /") + "abc"[told - 1]) << "in the order they came";
        EXPECT_EQ(turns, static_cast<int>(told)) << "the other source is served at each of those turns";
    }
}

/// A connection handed to the server over a socket pair, `read` read before.
struct Handed {
    explicit Handed(const std::string& read)
        : socket(pairedSocket(client)), connection(HandedConnection::over(socket, read)),
          input(G_POLLABLE_INPUT_STREAM(g_io_stream_get_input_stream(connection))) {}
    ~Handed() {
        g_io_stream_close(connection, nullptr, nullptr);
        g_object_unref(connection);
        g_object_unref(socket);
        close(client);
    }
    int client = -1;
    GSocket* socket;
    GIOStream* connection;
    GPollableInputStream* input;
};

TEST(HandedConnectionTest, GivesTheBytesReadBeforeThenTheSockets) {
    Handed run("GET / HTTP/1.1\r\n\r\nGET /s");
    EXPECT_TRUE(g_pollable_input_stream_is_readable(run.input)) << "what was read before is there at once";
    std::string got;
    char buffer[8];
    for (;;) {
        GError* fault = nullptr;
        const gssize n = g_pollable_input_stream_read_nonblocking(run.input, buffer, sizeof buffer, nullptr, &fault);
        if (n <= 0) {
            EXPECT_TRUE(g_error_matches(fault, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK)) << "then the socket's, which has none";
            g_clear_error(&fault);
            break;
        }
        got.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, "GET / HTTP/1.1\r\n\r\nGET /s");
    EXPECT_FALSE(g_pollable_input_stream_is_readable(run.input));
    ASSERT_EQ(write(run.client, "econd", 5), 5);
    EXPECT_TRUE(g_pollable_input_stream_is_readable(run.input));
    EXPECT_EQ(g_pollable_input_stream_read_nonblocking(run.input, buffer, sizeof buffer, nullptr, nullptr), 5);
    EXPECT_EQ(std::string(buffer, 5), "econd");
}

TEST(HandedConnectionTest, ATakenBackSocketIsReadNoMoreAndLeftOpen) {
    Handed run("GET /1 HTTP/1.1\r\n\r\nGET /2 HTTP/1.1\r\n\r\n");
    char buffer[19];
    ASSERT_EQ(g_pollable_input_stream_read_nonblocking(run.input, buffer, sizeof buffer, nullptr, nullptr), 19)
        << "the server reads its first request";
    EXPECT_TRUE(HandedConnection::handed(run.connection));
    EXPECT_EQ(HandedConnection::takeBack(run.connection, nullptr), "GET /2 HTTP/1.1\r\n\r\n") << "what it did not read";
    EXPECT_FALSE(HandedConnection::handed(run.connection));
    ASSERT_EQ(write(run.client, "x", 1), 1);
    GError* fault = nullptr;
    EXPECT_EQ(g_pollable_input_stream_read_nonblocking(run.input, buffer, sizeof buffer, nullptr, &fault), -1);
    EXPECT_TRUE(g_error_matches(fault, G_IO_ERROR, G_IO_ERROR_WOULD_BLOCK)) << "the socket is read elsewhere";
    g_clear_error(&fault);
    EXPECT_FALSE(g_pollable_input_stream_is_readable(run.input));
    g_io_stream_close(run.connection, nullptr, nullptr);
    EXPECT_FALSE(g_socket_is_closed(run.socket)) << "the connection's end leaves the socket open";
    EXPECT_EQ(recv(g_socket_get_fd(run.socket), buffer, sizeof buffer, 0), 1) << "and its byte unread";
}

/// A TCP connection over loopback: the server's end (non-blocking, no Nagle) and the client's.
struct LoopbackPair {
    LoopbackPair() {
        const int listening = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(listen(listening, 1), 0);
        EXPECT_EQ(getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size), 0);
        client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        EXPECT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), size), 0);
        const int served = accept4(listening, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        close(listening);
        const int on = 1;
        EXPECT_EQ(setsockopt(served, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on), 0);
        server = g_socket_new_from_fd(served, nullptr);
        connection = HandedConnection::over(server, "GET / HTTP/1.1\r\n\r\n");
        output = G_POLLABLE_OUTPUT_STREAM(g_io_stream_get_output_stream(connection));
    }
    ~LoopbackPair() {
        g_io_stream_close(connection, nullptr, nullptr);
        g_object_unref(connection);
        g_object_unref(server);
        close(client);
    }
    /// The bytes written on the server's end that the kernel has not sent yet.
    int unsent() const {
        int held = -1;
        EXPECT_EQ(ioctl(g_socket_get_fd(server), SIOCOUTQNSD, &held), 0);
        return held;
    }
    void write(const std::string& text) {
        EXPECT_EQ(g_pollable_output_stream_write_nonblocking(output, text.data(), text.size(), nullptr, nullptr),
                  static_cast<gssize>(text.size()));
    }
    /// What the client has received once `size` bytes are in (waiting for them).
    std::string received(std::size_t size) {
        std::string got;
        char buffer[512];
        while (got.size() < size) {
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }
    int client = -1;
    GSocket* server;
    GIOStream* connection;
    GPollableOutputStream* output;
};

TEST(HandedConnectionTest, AHeadWhoseBodyFollowsLeavesWithItAndNoOtherWriteIsHeld) {
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n", body = "null";
    LoopbackPair pair;
    pair.write(head);
    EXPECT_EQ(pair.unsent(), 0) << "a head not marked goes at once";
    pair.write(body);
    EXPECT_EQ(pair.received(head.size() + body.size()), head + body);
    for (int answer = 0; answer < 2; ++answer) {
        HandedConnection::bodyFollowsHead(pair.connection);
        pair.write(head);
        EXPECT_EQ(pair.unsent(), static_cast<int>(head.size())) << "a marked head waits for its body, answer " << answer;
        pair.write(body);
        EXPECT_EQ(pair.unsent(), 0) << "and goes with it";
        EXPECT_EQ(pair.received(head.size() + body.size()), head + body);
    }
    pair.write(head);
    EXPECT_EQ(pair.unsent(), 0) << "the mark holds one write only";
    EXPECT_EQ(pair.received(head.size()), head);
    GIOStream* taken = HandedConnection::over(pair.server, "");
    HandedConnection::takeBack(taken, nullptr);
    HandedConnection::bodyFollowsHead(taken);  // a connection taken back is marked no more
    EXPECT_TRUE(g_io_stream_close(taken, nullptr, nullptr));
    g_object_unref(taken);
}

/// A real HTTP server on a loop of the test's own, given a kept connection handed as the front
/// hands it (its first head read before), which it takes back once its first answer is written.
struct KeptServer {
    enum class Answering { InTheHandler, NextTurn, Later };
    enum class Sending { AfterTheAnswer, AtItsFirstByte, ReadWithTheFirst };

    explicit KeptServer(Answering answering) : answering(answering) {
        g_main_context_push_thread_default(context);
        server = soup_server_new(nullptr, nullptr);
        EXPECT_TRUE(soup_server_listen_local(server, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, nullptr));
        soup_server_add_handler(server, nullptr, &KeptServer::handle, this, nullptr);
        g_signal_connect(server, "request-started", G_CALLBACK(&KeptServer::started), this);
    }
    ~KeptServer() {
        g_object_unref(server);
        g_main_context_pop_thread_default(context);
        while (g_main_context_iteration(context, FALSE)) {}
        g_main_context_unref(context);
    }
    static void reply(SoupServerMessage* message, GIOStream* connection) {
        soup_server_message_set_status(message, 200, nullptr);
        GBytes* body = g_bytes_new_static("done", 4);
        soup_message_body_append_bytes(soup_server_message_get_response_body(message), body);
        g_bytes_unref(body);
        HandedConnection::bodyFollowsHead(connection);
    }
    static void handle(SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer data) {
        auto* self = static_cast<KeptServer*>(data);
        if (self->answering == Answering::InTheHandler) return reply(message, self->handed);
        soup_server_message_pause(message);
        GSource* answer = g_timeout_source_new(self->answering == Answering::Later ? 30 : 0);
        g_source_set_callback(
            answer,
            [](gpointer data) -> gboolean {
                auto* self = static_cast<KeptServer*>(data);
                reply(self->paused, self->handed);
                soup_server_message_unpause(self->paused);
                return G_SOURCE_REMOVE;
            },
            self, nullptr);
        self->paused = message;
        g_source_attach(answer, self->context);
        g_source_unref(answer);
    }
    static void started(SoupServer*, SoupServerMessage* message, gpointer data) {
        g_signal_connect(message, "wrote-body", G_CALLBACK(&KeptServer::wrote), data);
    }
    static void wrote(SoupServerMessage* message, gpointer data) {
        auto* self = static_cast<KeptServer*>(data);
        if (self->taken) return;
        GIOStream* handed = G_IO_STREAM(g_object_ref(self->handed));
        if (GIOStream* stolen = soup_server_message_steal_connection(message)) {
            self->read = HandedConnection::takeBack(handed, stolen);
            self->taken = true;
            g_object_unref(stolen);
        }
        g_object_unref(handed);
    }
    /// What follows the first request on the connection, `before` of it read before, as the
    /// front would get it back: what the take-back gave, then what the socket gives (`count`
    /// bytes, waited for).
    std::string nextOf(LoopbackPair& pair, const std::string& before, std::size_t count) {
        handed = HandedConnection::over(pair.server, before);
        GSocketAddress* local = g_socket_get_local_address(pair.server, nullptr);
        GSocketAddress* remote = g_socket_get_remote_address(pair.server, nullptr);
        EXPECT_TRUE(soup_server_accept_iostream(server, handed, local, remote, nullptr));
        g_object_unref(local);
        g_object_unref(remote);
        GSource* wake = g_timeout_source_new(5);
        g_source_set_callback(wake, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
        g_source_attach(wake, context);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (read.size() < count && std::chrono::steady_clock::now() < limit) {
            g_main_context_iteration(context, TRUE);
            char buffer[4096];
            const ssize_t got = taken ? recv(g_socket_get_fd(pair.server), buffer, sizeof buffer, MSG_DONTWAIT) : 0;
            if (got > 0) read.append(buffer, static_cast<std::size_t>(got));
        }
        g_source_destroy(wake);
        g_source_unref(wake);
        g_object_unref(handed);
        return read;
    }

    GMainContext* context = g_main_context_new();
    SoupServer* server = nullptr;
    Answering answering;
    GIOStream* handed = nullptr;
    SoupServerMessage* paused = nullptr;
    bool taken = false;
    std::string read;
};

TEST(HandedConnectionTest, AKeptConnectionTakenBackGivesEveryByteSentAfterItsAnswerWhateverTheTiming) {
    using Answering = KeptServer::Answering;
    using Sending = KeptServer::Sending;
    const std::string body(1100, 'x'), length = std::to_string(body.size());
    const std::string first = std::string("PUT /a HTTP/1.1\r\nHost: h\r\nContent-Length: ").append(length).append("\r\n\r\n") + body;
    const std::string next = std::string("PUT /b HTTP/1.1\r\nHost: h\r\nContent-Length: ").append(length).append("\r\n\r\n") + body;
    for (Answering answering : {Answering::InTheHandler, Answering::NextTurn, Answering::Later}) {
        for (Sending sending : {Sending::AfterTheAnswer, Sending::AtItsFirstByte, Sending::ReadWithTheFirst}) {
            KeptServer kept(answering);
            LoopbackPair pair;
            // Read before: the first request's head, or both requests whole (the server reads the
            // next one's bytes ahead). The client sends the rest, then the next request.
            const bool ahead = sending == Sending::ReadWithTheFirst;
            const std::string before = ahead ? first + next : first.substr(0, first.find("\r\n\r\n") + 4);
            std::thread client([&] {
                if (ahead) return;
                const std::string rest = first.substr(before.size());
                EXPECT_EQ(::write(pair.client, rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
                std::string answer;
                char buffer[512];
                while (answer.find("done") == std::string::npos) {
                    const ssize_t got = recv(pair.client, buffer, sending == Sending::AtItsFirstByte ? 1 : sizeof buffer, 0);
                    if (got <= 0 || sending == Sending::AtItsFirstByte) break;
                    answer.append(buffer, static_cast<std::size_t>(got));
                }
                EXPECT_EQ(::write(pair.client, next.data(), next.size()), static_cast<ssize_t>(next.size()));
            });
            const std::string got = kept.nextOf(pair, before, next.size());
            client.join();
            EXPECT_TRUE(kept.taken) << "answering " << static_cast<int>(answering);
            EXPECT_EQ(got, next) << "answering " << static_cast<int>(answering) << ", sending " << static_cast<int>(sending);
        }
    }
}

/// A real HTTP server on a loop of the test's own that answers each request with the path its
/// connection gave it (HandedConnection::takePath, "none" when none), and takes the socket back
/// once each answer is written, as the front does.
struct AgainServer {
    AgainServer() {
        g_main_context_push_thread_default(context);
        server = soup_server_new(nullptr, nullptr);
        soup_server_add_handler(server, nullptr, &AgainServer::handle, this, nullptr);
        g_signal_connect(server, "request-started", G_CALLBACK(&AgainServer::started), this);
    }
    ~AgainServer() {
        g_object_unref(server);
        g_main_context_pop_thread_default(context);
        while (g_main_context_iteration(context, FALSE)) {}
        g_main_context_unref(context);
    }
    static void started(SoupServer*, SoupServerMessage* message, gpointer data) {
        auto* self = static_cast<AgainServer*>(data);
        self->path = HandedConnection::takePath(self->handed).value_or("none");
        g_signal_connect(message, "wrote-body", G_CALLBACK(&AgainServer::wrote), data);
    }
    static void handle(SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer data) {
        auto* self = static_cast<AgainServer*>(data);
        soup_server_message_set_status(message, 200, nullptr);
        const std::string body = std::string("[").append(self->path).append("]");
        soup_message_body_append(soup_server_message_get_response_body(message), SOUP_MEMORY_COPY, body.data(), body.size());
        HandedConnection::bodyFollowsHead(self->handed);
    }
    static void wrote(SoupServerMessage* message, gpointer data) {
        auto* self = static_cast<AgainServer*>(data);
        if (GIOStream* stolen = soup_server_message_steal_connection(message)) {
            self->rest = HandedConnection::takeBack(self->handed, stolen);
            self->taken = true;
            g_object_unref(stolen);
        }
    }
    /// Hands `connection` over and waits until its answer is written and the socket taken back.
    bool serve(GIOStream* connection, GSocket* socket) {
        handed = connection;
        taken = false;
        GSocketAddress* local = g_socket_get_local_address(socket, nullptr);
        GSocketAddress* remote = g_socket_get_remote_address(socket, nullptr);
        EXPECT_TRUE(soup_server_accept_iostream(server, connection, local, remote, nullptr));
        g_object_unref(local);
        g_object_unref(remote);
        GSource* wake = g_timeout_source_new(5);
        g_source_set_callback(wake, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
        g_source_attach(wake, context);
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!taken && std::chrono::steady_clock::now() < limit) g_main_context_iteration(context, TRUE);
        g_source_destroy(wake);
        g_source_unref(wake);
        return taken;
    }

    GMainContext* context = g_main_context_new();
    SoupServer* server = nullptr;
    GIOStream* handed = nullptr;
    std::string path, rest;
    bool taken = false;
};

TEST(HandedConnectionTest, ATakenBackConnectionIsHandedAgainForItsSocketsNextRequestOnlyWhenTheServerLeftItWhole) {
    AgainServer served;
    LoopbackPair pair;  // its connection never served: still the server's to read
    const std::string second = "GET /r2 HTTP/1.1\r\nHost: h\r\n\r\n", third = "GET /r3/../%2E HTTP/1.1\r\nHost: h\r\n\r\n";
    // Each request's read before (the second read with the first: what the take-back gave) and
    // the answer each must get: its own path, as sent.
    const std::vector<std::pair<std::string, std::string>> requests = {
        {"GET /r1 HTTP/1.1\r\nHost: h\r\n\r\n" + second, "[/r1]"}, {"", "[/r2]"}, {third, "[/r3/../%2E]"},
        {"GET /r4?x=1 HTTP/1.1\r\nHost: h\r\n\r\n", "[/r4]"}};
    GIOStream* before = G_IO_STREAM(g_object_ref(pair.connection));
    for (std::size_t n = 0; n < requests.size(); ++n) {
        const std::string read = n == 1 ? served.rest : requests[n].first;
        GIOStream* connection = HandedConnection::again(before, pair.server, read);
        if (n == 0) EXPECT_NE(connection, before) << "one the server still has is not given again";
        else EXPECT_EQ(connection, before) << "request " << n + 1 << ": the one taken back is given again";
        EXPECT_TRUE(HandedConnection::handed(connection));
        g_object_unref(before);
        before = connection;
        ASSERT_TRUE(served.serve(connection, pair.server)) << "request " << n + 1;
        std::string got;
        char buffer[512];
        while (got.find("\r\n\r\n") == std::string::npos || got.back() != ']') {  // the whole answer
            const ssize_t size = recv(pair.client, buffer, sizeof buffer, 0);
            if (size <= 0) break;
            got.append(buffer, static_cast<std::size_t>(size));
        }
        EXPECT_EQ(got.substr(got.find("\r\n\r\n") + 4), requests[n].second) << "request " << n + 1 << " got " << got;
        EXPECT_EQ(served.rest, n == 0 ? second : "") << "request " << n + 1 << ": what the server read ahead comes back";
    }
    // Not given again: while a source over its input is held (the server's last request could
    // read it), over another socket, or closed.
    GSource* held = g_pollable_input_stream_create_source(G_POLLABLE_INPUT_STREAM(g_io_stream_get_input_stream(before)), nullptr);
    GIOStream* watched = HandedConnection::again(before, pair.server, "");
    EXPECT_NE(watched, before) << "while its input is watched";
    HandedConnection::takeBack(watched, nullptr);
    g_object_unref(watched);
    g_source_unref(held);
    int otherClient = -1;
    GSocket* other = pairedSocket(otherClient);
    GIOStream* elsewhere = HandedConnection::again(before, other, "");
    EXPECT_NE(elsewhere, before) << "over another socket";
    HandedConnection::takeBack(elsewhere, nullptr);
    g_object_unref(elsewhere);
    g_object_unref(other);
    close(otherClient);
    EXPECT_TRUE(g_io_stream_close(before, nullptr, nullptr));
    GIOStream* closed = HandedConnection::again(before, pair.server, "GET / HTTP/1.1\r\n\r\n");
    EXPECT_NE(closed, before) << "once closed";
    EXPECT_EQ(HandedConnection::takePath(closed), "/") << "a new one has its own path";
    HandedConnection::takeBack(closed, nullptr);
    g_object_unref(closed);
    g_object_unref(before);
    EXPECT_FALSE(g_socket_is_closed(pair.server)) << "a connection taken back leaves its socket open";
}

/// A real HTTP server on a loop of the test's own whose handler pauses every request, quietly
/// (through QuietPauses) or not, and answers each once told to (`answerSoon`: in the handler,
/// before the pause again, with an answer too large to be written at once; otherwise on
/// `answerAll`).
struct PausingServer {
    PausingServer(bool quietly, bool answerSoon) : quietly(quietly), answerSoon(answerSoon) {
        g_main_context_push_thread_default(context);
        server = soup_server_new(nullptr, nullptr);
        EXPECT_TRUE(soup_server_listen_local(server, 0, SOUP_SERVER_LISTEN_IPV4_ONLY, nullptr));
        soup_server_add_handler(server, nullptr, &PausingServer::handle, this, nullptr);
        GSList* uris = soup_server_get_uris(server);
        port = g_uri_get_port(static_cast<GUri*>(uris->data));
        g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    }
    ~PausingServer() {
        quiet.reset();
        for (int client : clients) close(client);
        g_object_unref(server);
        g_main_context_pop_thread_default(context);
        while (g_main_context_iteration(context, FALSE)) {}
        g_main_context_unref(context);
    }
    static bool waits(SoupServerMessage* message) { return !g_object_get_data(G_OBJECT(message), "answered"); }
    static void answer(SoupServerMessage* message, bool large) {
        static const std::string largeAnswer = std::string(4 << 20, 'x').append("done");
        const std::string& text = large ? largeAnswer : std::string("done");
        g_object_set_data(G_OBJECT(message), "answered", GINT_TO_POINTER(1));
        soup_server_message_set_status(message, 200, nullptr);
        soup_server_message_set_response(message, "text/plain", SOUP_MEMORY_COPY, text.data(), text.size());
        soup_server_message_unpause(message);
    }
    static void handle(SoupServer*, SoupServerMessage* message, const char*, GHashTable*, gpointer data) {
        auto* self = static_cast<PausingServer*>(data);
        soup_server_message_pause(message);
        if (self->quietly) self->quiet->add(message);
        self->paused.push_back(message);
        if (self->answerSoon) answer(message, true);
    }
    /// `count` more requests, each on a connection of its own, sent once the one before was
    /// taken by the handler; the loop then goes round until it has nothing left to do.
    void send(std::size_t count) {
        for (std::size_t n = 0; n < count; ++n) {
            const std::size_t awaited = paused.size() + 1;
            const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(port));
            EXPECT_EQ(connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            const std::string request = "PUT /r HTTP/1.1\r\nHost: h\r\nContent-Length: 2\r\n\r\nab";
            EXPECT_EQ(::write(client, request.data(), request.size()), static_cast<ssize_t>(request.size()));
            clients.push_back(client);
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (paused.size() < awaited && std::chrono::steady_clock::now() < limit) g_main_context_iteration(context, TRUE);
        }
        while (g_main_context_iteration(context, FALSE)) {}
    }
    /// Answers every request not yet answered; how many of the clients got their answers.
    std::size_t answerAll() {
        for (SoupServerMessage* message : paused) {
            if (waits(message)) answer(message, false);
        }
        std::vector<std::string> got(clients.size());
        std::size_t whole = 0;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (whole < clients.size() && std::chrono::steady_clock::now() < limit) {
            g_main_context_iteration(context, FALSE);
            whole = 0;
            for (std::size_t n = 0; n < clients.size(); ++n) {
                char buffer[65536];
                const ssize_t read = recv(clients[n], buffer, sizeof buffer, MSG_DONTWAIT);
                if (read > 0) got[n].append(buffer, static_cast<std::size_t>(read));
                whole += got[n].size() >= 4 && got[n].compare(got[n].size() - 4, 4, "done") == 0;
            }
        }
        return whole;
    }

    GMainContext* context = g_main_context_new();
    SoupServer* server = nullptr;
    bool quietly, answerSoon;
    std::unique_ptr<QuietPauses> quiet = std::make_unique<QuietPauses>(context, &PausingServer::waits);
    int port = 0;
    std::vector<int> clients;
    std::vector<SoupServerMessage*> paused;  // the server's, alive until their answers are written
};

TEST(QuietPausesTest, RequestsWaitingForTheirAnswersLeaveTheLoopNoSourceAndAreAnsweredWhenTheyAre) {
    struct Case {
        bool quietly, answerSoon;
    };
    for (const Case& test : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        PausingServer server(test.quietly, test.answerSoon);
        server.send(1);
        const std::size_t one = sourcesOf(server.context);
        server.send(15);
        const std::size_t sixteen = sourcesOf(server.context);
        // Answered soon, each connection's answer still being written keeps its own sources.
        if (!test.answerSoon) {
            EXPECT_EQ(sixteen, test.quietly ? one : one + 15) << "quietly " << test.quietly;
        }
        EXPECT_EQ(server.answerAll(), 16U) << "quietly " << test.quietly << ", answered soon " << test.answerSoon;
    }
}

}  // namespace
}  // namespace cloudbridge::service
