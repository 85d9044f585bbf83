// The connection gate's cost of one newcomer in a full table of 512 to 8,192 connections from
// four address blocks: refused, beside connections that the service works on (none may give
// way), and taken, the longest waiting connection of a block beyond its share giving way (the
// table then made whole again). Its goal: the same cost at every size, as the gate looks at no
// other connection to decide (a refusal swept the whole table before). Also what the gate is
// told of one kept-alive connection's read in such a table, as the front tells it each request.
#include "cloudbridge/service/front/ConnectionGate.h"

#include <benchmark/benchmark.h>

#include <gio/gio.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace {

using cloudbridge::service::ConnectionGate;

/// A gate holding `total` connections over socket pairs, from four /24s of 32 connections an address.
struct FullTable {
    explicit FullTable(std::size_t total)
        : gate(32, static_cast<int>(total / 4), static_cast<int>(total), std::chrono::milliseconds(1000),
               [this](GSocket* socket) { let = socket; }) {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
        for (std::size_t n = 0; n < total; ++n) enter(addressOf(n));
    }
    ~FullTable() {
        for (auto& [socket, peer] : peers) {
            g_object_unref(socket);
            close(peer);
        }
    }
    static std::string addressOf(std::size_t n) {
        return "127.0." + std::to_string(10 + n % 4) + "." + std::to_string(1 + n / 128);
    }
    /// A connection from the address, and whether the gate took it.
    GSocket* enter(const std::string& address) {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
        GSocket* socket = g_socket_new_from_fd(ends[0], nullptr);
        if (!gate.enter(socket, address)) {
            g_object_unref(socket);
            close(ends[1]);
            return nullptr;
        }
        peers.emplace(socket, ends[1]);
        addresses.emplace(socket, address);
        return socket;
    }
    void forget(GSocket* socket) {
        auto peer = peers.find(socket);
        if (peer == peers.end()) return;
        g_object_unref(socket);
        close(peer->second);
        peers.erase(peer);
        addresses.erase(socket);
    }

    GSocket* let = nullptr;  // the last connection the gate let go
    ConnectionGate gate;
    std::unordered_map<GSocket*, int> peers;
    std::unordered_map<GSocket*, std::string> addresses;
};

void BM_GateRefusesANewcomer(benchmark::State& state) {
    FullTable table(static_cast<std::size_t>(state.range(0)));
    for (auto& [socket, peer] : table.peers) table.gate.worksOn(socket);
    for (auto _ : state) {
        GSocket* taken = table.enter("127.0.14.1");
        benchmark::DoNotOptimize(taken);
        if (taken) state.SkipWithError("a newcomer was taken beside connections that may not give way");
    }
}
BENCHMARK(BM_GateRefusesANewcomer)->Arg(512)->Arg(2048)->Arg(8192);

void BM_GateTakesANewcomerInTheLongestWaitingsPlace(benchmark::State& state) {
    FullTable table(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        GSocket* taken = table.enter("127.0.14.1");
        if (!taken || !table.let) {
            state.SkipWithError("no connection gave way to a newcomer of another block");
            break;
        }
        // The table made whole again: the newcomer leaves, the one that gave way comes back.
        const std::string address = table.addresses[table.let];
        table.forget(table.let);
        table.gate.close(taken);
        table.forget(taken);
        table.let = nullptr;
        table.enter(address);
    }
}
BENCHMARK(BM_GateTakesANewcomerInTheLongestWaitingsPlace)->Arg(512)->Arg(2048)->Arg(8192);

void BM_GateFollowsAKeptConnectionsRead(benchmark::State& state) {
    using std::chrono::milliseconds;
    FullTable table(static_cast<std::size_t>(state.range(0)));
    GSocket* kept = table.peers.begin()->first;
    ConnectionGate& gate = table.gate;
    for (auto _ : state) {
        gate.waitsOnClient(kept);  // its head, handed to the server
        gate.deadline(kept, milliseconds(10000));
        gate.progressed(kept);  // its head read
        gate.deadline(kept, milliseconds(30000));
        gate.pause(kept);  // worked on
        gate.worksOn(kept);
        gate.waitsOnClient(kept);  // its answer taken
        gate.deadline(kept, milliseconds(30000));
        gate.waitsOnClient(kept);  // its next head
        gate.deadline(kept, milliseconds(10000));
    }
}
BENCHMARK(BM_GateFollowsAKeptConnectionsRead)->Arg(512)->Arg(8192);

}  // namespace

BENCHMARK_MAIN();
