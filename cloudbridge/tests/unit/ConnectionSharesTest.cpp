// Who gives way in a full connection table: the places of each address prefix (PrefixShares),
// shared from the widest prefix down, and the gate that closes the connection giving way, in
// whatever state it waits on its client, never one the service works on, without looking at the
// other connections.
#include "cloudbridge/service/front/ConnectionGate.h"
#include "cloudbridge/service/shares/PrefixShares.h"

#include <gtest/gtest.h>

#include <gio/gio.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace cloudbridge::service {
namespace {

using namespace std::chrono_literals;

/// Places held, each `count` times from its address, in order (the first waited longest), and
/// whether they wait on their clients.
struct PlacesHeld {
    std::string address;
    int count;
    bool waits = true;
};

std::vector<PlacesHeld> oneEach(const char* format, int first, int last, int inner) {
    std::vector<PlacesHeld> held;
    for (int a = first; a <= last; ++a)
        for (int b = 0; b < inner; ++b) {
            char address[64];
            std::snprintf(address, sizeof address, format, a, b);
            held.push_back({address, 1});
        }
    return held;
}

/// The places made from the list (numbered from 1 in order, each waiting a millisecond less
/// than the one before), and the number of the one that gives way to the newcomer (0: none).
std::uint64_t yieldingTo(const std::vector<PlacesHeld>& held, const std::string& newcomer) {
    PrefixShares shares;
    const auto start = PrefixShares::Clock::now();
    std::uint64_t place = 0;
    for (const PlacesHeld& h : held)
        for (int n = 0; n < h.count; ++n) {
            shares.hold(++place, h.address);
            if (h.waits) shares.waits(place, start + std::chrono::milliseconds(place));
        }
    return shares.yielding(newcomer);
}

TEST(PrefixSharesTest, ThePartBeyondItsShareAtTheWidestPrefixWhereTheNewcomersHoldsLessGivesWay) {
    const std::vector<PlacesHeld> threeBlocks = {{"127.0.90.1", 4}, {"127.0.90.2", 2}, {"127.0.91.1", 4},
                                           {"127.0.91.2", 4}, {"127.0.92.1", 2}};
    const struct {
        const char* what;
        std::vector<PlacesHeld> held;
        const char* newcomer;
        std::uint64_t yielding;
    } cases[] = {
        {"four blocks full: a fifth's newcomer takes the longest waiting of the most",
         {{"127.0.90.1", 2}, {"127.0.90.2", 2}, {"127.0.91.1", 2}, {"127.0.91.2", 2}, {"127.0.92.1", 5}, {"127.0.93.1", 3}},
         "127.0.94.1", 9},
        {"a block of its share: the address holding most in it gives way to another of it", threeBlocks, "127.0.90.3", 1},
        {"a new block beside them: the block holding most", threeBlocks, "127.0.93.1", 7},
        {"an address that holds most of a block at its share: none", threeBlocks, "127.0.90.1", 0},
        {"the block beyond its share that waits on no client is passed over",
         {{"127.0.1.1", 6, false}, {"127.0.2.1", 5}}, "127.0.3.1", 7},
        {"none waits on its client: none", {{"127.0.1.1", 6, false}, {"127.0.2.1", 5, false}}, "127.0.3.1", 0},
        {"no trading places: a block that gave way takes no place back",
         {{"127.0.90.1", 1}, {"127.0.90.2", 2}, {"127.0.91.1", 4}, {"127.0.92.1", 4}, {"127.0.93.1", 4}, {"127.0.94.1", 1}},
         "127.0.90.1", 0},
        {"nor a newcomer of the address that gave way within its block",
         {{"127.0.91.1", 1}, {"127.0.91.2", 2}}, "127.0.91.1", 0},
        {"4,096 blocks of one each: a newcomer on a /16 of its own", oneEach("127.%d.%d.1", 0, 15, 256), "127.200.0.1", 1},
        {"4,096 /64s of one /52: a newcomer of another /48", oneEach("2001:db8:0:%x%02x::1", 0, 15, 256), "2001:db8:1::1",
         1},
        {"and of another /56 of the same /48", oneEach("2001:db8:0:%x%02x::1", 0, 15, 256), "2001:db8:0:1000::1", 1},
        {"an IPv6 network beside IPv4 blocks", {{"127.0.1.1", 3}, {"2001:db8::1", 1}}, "2001:db8::2", 1},
    };
    for (const auto& c : cases) EXPECT_EQ(yieldingTo(c.held, c.newcomer), c.yielding) << c.what;
}

TEST(PrefixSharesTest, OfAPartThePlaceThatWaitedLongestWithoutProgressGivesWay) {
    PrefixShares shares;
    const auto start = PrefixShares::Clock::now();
    for (std::uint64_t place = 1; place <= 3; ++place) {
        shares.hold(place, "127.0.1.1");
        shares.waits(place, start + std::chrono::milliseconds(place));
    }
    EXPECT_EQ(shares.yielding("127.0.2.1"), 1u);
    shares.waits(1, start + 10ms);  // its client sent a part
    EXPECT_EQ(shares.yielding("127.0.2.1"), 2u);
    shares.works(2);
    EXPECT_EQ(shares.yielding("127.0.2.1"), 3u) << "one the service works on never gives way";
    shares.release(3);
    EXPECT_EQ(shares.yielding("127.0.2.1"), 1u);
    shares.works(1);
    EXPECT_EQ(shares.yielding("127.0.2.1"), 0u);
    shares.release(1);
    shares.release(2);
    EXPECT_EQ(shares.held(), 0u);
    shares.hold(4, "127.0.1.1");
    shares.waits(4, start);
    EXPECT_EQ(shares.yielding("127.0.2.1"), 0u) << "one place beside none is no more than its share";
    shares.hold(5, "127.0.1.1");
    shares.waits(5, start);
    EXPECT_EQ(shares.yielding("127.0.2.1"), 4u) << "nothing left of the places given back";
}

/// Connections the gate is asked to take, over socket pairs, each as if from its address.
struct GateTable {
    explicit GateTable(int total, std::chrono::milliseconds tick = 1000ms) : gate(32, 1024, total, tick) {}
    ~GateTable() {
        for (auto [socket, peer] : sockets) {
            g_object_unref(socket);
            if (peer >= 0) close(peer);
        }
    }
    ConnectionGate gate;
    std::vector<std::pair<GSocket*, int>> sockets;  // the gate's end and the client's

    /// The socket of a connection from the address (none when the gate refused it).
    GSocket* enter(const std::string& address) {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
        GSocket* socket = g_socket_new_from_fd(ends[0], nullptr);
        sockets.emplace_back(socket, ends[1]);
        return gate.enter(socket, address) ? socket : nullptr;
    }
    std::vector<std::size_t> closed() const {
        std::vector<std::size_t> found;
        for (std::size_t at = 0; at < sockets.size(); ++at)
            if (g_socket_is_closed(sockets[at].first)) found.push_back(at);
        return found;
    }
};

TEST(ConnectionGateTest, InAFullTableAConnectionWaitingOnItsClientGivesWayAndOneWorkedOnNever) {
    GateTable run(8);
    std::vector<GSocket*> held;
    for (int n = 0; n < 8; ++n) held.push_back(run.enter("127.0.1." + std::to_string(1 + n % 2)));
    for (int n = 0; n < 6; ++n) run.gate.worksOn(held[n]);
    run.gate.progressed(held[7]);  // too soon after its wait began to count: 6 still waited longer
    ASSERT_NE(run.enter("127.0.2.1"), nullptr);
    EXPECT_EQ(run.closed(), std::vector<std::size_t>{6}) << "the connection waiting longest of the block holding most";
    ASSERT_NE(run.enter("127.0.3.1"), nullptr);
    EXPECT_EQ(run.closed(), (std::vector<std::size_t>{6, 7}));
    EXPECT_EQ(run.enter("127.0.4.1"), nullptr) << "those the service works on never give way";
    run.gate.waitsOnClient(held[0]);  // its answer is to be taken
    ASSERT_NE(run.enter("127.0.4.1"), nullptr);
    EXPECT_EQ(run.closed(), (std::vector<std::size_t>{0, 6, 7, 10}));
    EXPECT_EQ(run.gate.open(), 8);
}

TEST(ConnectionGateTest, ARefusalLooksAtNoOtherConnection) {
    GateTable run(64, 50ms);
    for (int n = 0; n < 64; ++n) {
        GSocket* socket = run.enter("127.0.1." + std::to_string(1 + n % 2));
        ASSERT_NE(socket, nullptr);
        run.gate.worksOn(socket);
    }
    for (auto& [socket, peer] : run.sockets) {  // every client gone, unseen while the service works on them
        close(peer);
        peer = -1;
    }
    EXPECT_EQ(run.enter("127.0.1.3"), nullptr) << "a newcomer of the block holding all";
    EXPECT_EQ(run.closed(), std::vector<std::size_t>{64}) << "only the newcomer closed: no other connection looked at";
    EXPECT_EQ(run.gate.open(), 64);
    // The second's look at the clients finds them gone.
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (run.gate.open() > 0 && std::chrono::steady_clock::now() < until) g_main_context_iteration(nullptr, TRUE);
    EXPECT_EQ(run.gate.open(), 0);
}

}  // namespace
}  // namespace cloudbridge::service
