// One turn of a pool's queue for an honest client (its short job taken to wait, begun and ended)
// beside 1, 255 and 4,096 other clients, each a /16 of its own, whose large calls wait while
// their class rests after one ran long: the load of many attackers' large PATCHes. Its goal: the
// same cost at every size, as a turn passes over the large calls held together instead of
// looking at each.
#include "cloudbridge/service/shares/FairQueue.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

using cloudbridge::service::ClientKeys;
using cloudbridge::service::PoolShares;
using Queue = cloudbridge::service::FairQueue<int>;
using namespace std::chrono_literals;

constexpr std::size_t Workers = 4;
constexpr std::size_t LargeCall = 280000;  // a 20,000-key PATCH's body
constexpr std::size_t SmallCall = 328;     // the honest PUT's

/// The n-th waiting client's address, a /16 of its own.
std::string attacker(std::size_t n) {
    return std::to_string(1 + n / 256).append(".").append(std::to_string(n % 256)).append(".0.1");
}

void PoolTurnBesideWaitingLargeCalls(benchmark::State& state) {
    const auto waiting = static_cast<std::size_t>(state.range(0));
    Queue queue(waiting + 16, Workers);
    auto now = Queue::Clock::now();
    const ClientKeys honest = ClientKeys::of("127.0.90.1", "honest");
    const auto turn = [&] {
        queue.push({honest, now, 0, SmallCall});
        auto begun = queue.pop(now);
        now += 800us;
        queue.done(*begun, 800us, now);
        return begun.has_value();
    };
    for (int known = 0; known < 3; ++known) turn();  // known short
    for (std::size_t n = 0; n <= waiting; ++n) queue.push({ClientKeys::of(attacker(n), "a"), now, 0, LargeCall});
    // One of them runs long: the class rests after it, beyond what the benchmark runs.
    auto large = queue.pop(now);
    queue.done(*large, 24h, now);
    for (auto _ : state) benchmark::DoNotOptimize(turn());
    state.counters["waiting"] = static_cast<double>(queue.size());
}

BENCHMARK(PoolTurnBesideWaitingLargeCalls)->Arg(1)->Arg(255)->Arg(4096);

}  // namespace
