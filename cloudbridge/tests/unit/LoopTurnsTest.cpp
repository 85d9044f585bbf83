// The requests the event loop takes up, on a loop of the test's own: while clients are about
// beside each other a network's many connections take up only its share of the turns and a
// bystander's request is taken up at once, the crowd's next only once its share allows; a
// cheap turn of a client with more waiting is held a while as a pool's cheap job holds its
// worker; a client alone takes up every request at once; turns held past the longest are given back, so
// that a bystander of the same network is not kept out by them;
// a request waits no longer than its deadline, and past the places the newest of the client
// holding most is refused.
#include "cloudbridge/service/front/LoopTurns.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <map>
#include <string>
#include <vector>

namespace cloudbridge::service {
namespace {

using namespace std::chrono_literals;

struct Turns {
    Turns(std::size_t places, std::size_t slots, std::chrono::milliseconds longest = 10s)
        : context(g_main_context_new()),
          turns(std::make_unique<LoopTurns>(places, slots, longest, [this] { return shared; }, context)) {}
    ~Turns() {
        held.clear();
        turns.reset();
        g_main_context_unref(context);
    }
    void take(const std::string& address, const std::string& name) {
        turns->take(ClientKeys::of(address, ""), [this, name](std::shared_ptr<LoopTurns::Turn> turn) {
            if (!turn) return refused.push_back(name);
            started.push_back(name);
            held[name] = std::move(turn);
        });
    }
    void end(const std::string& name) {
        held.erase(name);
        turnLoop();
    }
    void turnLoop() {
        while (g_main_context_iteration(context, FALSE)) {}
    }
    /// Turns the loop until `done` or the time has passed.
    template <class Done>
    void turnUntil(Done done, std::chrono::milliseconds within) {
        const auto until = std::chrono::steady_clock::now() + within;
        while (!done() && std::chrono::steady_clock::now() < until) g_main_context_iteration(context, FALSE);
    }
    std::size_t startedOf(const std::string& prefix) const {
        std::size_t count = 0;
        for (const auto& name : started) count += name.rfind(prefix, 0) == 0;
        return count;
    }

    GMainContext* context;
    bool shared = true;
    std::unique_ptr<LoopTurns> turns;
    std::vector<std::string> started, refused;
    std::map<std::string, std::shared_ptr<LoopTurns::Turn>> held;
};

TEST(LoopTurnsTest, ACrowdOfOneNetworkTakesUpItsShareAndABystandersRequestGoesAtOnce) {
    // Eight addresses of one /24, or eight /24s of one /16, beside a client of another network.
    const std::vector<std::string> addressesOf = {"127.0.20.%d", "127.0.%d.1"};
    for (const auto& form : addressesOf) {
        SCOPED_TRACE(form);
        Turns run(64, 4);
        for (int n = 0; n < 12; ++n) {
            char address[32];
            std::snprintf(address, sizeof address, form.c_str(), 20 + n % 8);
            run.take(address, "crowd " + std::to_string(n));
        }
        EXPECT_EQ(run.started.size(), 4u) << "alone among those about, the crowd takes every turn";
        run.take("10.1.0.1", "bystander 0");
        ASSERT_EQ(run.started.size(), 5u);
        EXPECT_EQ(run.started.back(), "bystander 0") << "taken up before the crowd's eight waiting";
        // The crowd holds 4 of its share of 2: two of its turns end and none of its own follows.
        run.end("crowd 0");
        run.end("crowd 1");
        EXPECT_EQ(run.startedOf("crowd"), 4u);
        run.end("bystander 0");
        run.take("10.1.0.1", "bystander 1");
        EXPECT_EQ(run.started.back(), "bystander 1");
        // Below its share, the crowd's next goes (once a cheap turn's hold has passed).
        run.end("crowd 2");
        run.turnUntil([&] { return run.startedOf("crowd") == 5; }, 5s);
        EXPECT_EQ(run.startedOf("crowd"), 5u);
        EXPECT_TRUE(run.refused.empty());
    }
}

TEST(LoopTurnsTest, AClientAloneTakesUpEveryRequestAtOnce) {
    Turns run(64, 4);
    run.shared = false;
    for (int n = 0; n < 12; ++n) run.take("127.0.20." + std::to_string(1 + n % 8), "crowd " + std::to_string(n));
    EXPECT_EQ(run.started.size(), 12u);
    // Beside another client the crowd takes up its share; its others wait, and go once their
    // turns allow (here as the crowd's turns, held on, are given back after the longest).
    run.shared = true;
    run.take("10.1.0.1", "bystander");
    for (int n = 12; n < 16; ++n) run.take("127.0.20.1", "crowd " + std::to_string(n));
    EXPECT_EQ(run.started.size(), 15u);
    EXPECT_EQ(run.turns->waiting(), 2u);
    run.shared = false;
    run.turnUntil([&] { return run.started.size() == 17; }, 5s);
    EXPECT_EQ(run.started.size(), 17u);
}

TEST(LoopTurnsTest, ACheapTurnOfAClientWithMoreWaitingBesideAnotherIsHeldAWhile) {
    Turns run(64, 4);
    run.take("10.1.0.1", "bystander");
    const auto began = std::chrono::steady_clock::now();
    for (int n = 0; n < 4; ++n) run.take("127.0.20.1", "crowd " + std::to_string(n));
    ASSERT_EQ(run.startedOf("crowd"), 2u);
    run.end("crowd 0");
    const auto ended = std::chrono::steady_clock::now();
    // Ended within the hold, its turn is kept until then: the crowd's next waits for it.
    if (ended - began < PoolShares::Held / 2) {
        EXPECT_EQ(run.startedOf("crowd"), 2u);
    }
    run.turnUntil([&] { return run.startedOf("crowd") == 3; }, 5s);
    EXPECT_EQ(run.startedOf("crowd"), 3u);
    EXPECT_GE(std::chrono::steady_clock::now() - began, PoolShares::Held);
}

TEST(LoopTurnsTest, TurnsHeldPastTheLongestAreGivenBackSoThatTheyKeepNoOneOut) {
    // The crowd's requests wait elsewhere (or their clients went), holding every turn of the
    // network that the bystander shares with it; it is taken up once they are given back.
    Turns run(64, 4);
    for (int n = 0; n < 4; ++n) run.take("127.0.20." + std::to_string(1 + n), "crowd " + std::to_string(n));
    run.take("127.0.30.2", "bystander");
    EXPECT_EQ(run.started.size(), 4u);
    run.turnUntil([&] { return run.started.size() == 5; }, 5s);
    ASSERT_EQ(run.started.size(), 5u);
    EXPECT_EQ(run.started.back(), "bystander");
}

TEST(LoopTurnsTest, ATurnThatWaitedElsewhereIsNotPacedAgainNorAreNewcomersHeldToAQuarter) {
    // A turn lasts while its request waits for a worker or the database, whose pools share that
    // time: beside another client's short requests, the client of a turn that lasted long takes
    // up its next request at once, and newcomers of many networks take up more than a quarter.
    Turns run(64, 16);
    run.take("10.1.0.1", "bystander 0");
    run.end("bystander 0");  // a short turn ended lately
    run.take("127.0.20.1", "writer 0");
    run.take("10.1.0.1", "bystander 1");
    const auto began = std::chrono::steady_clock::now();
    run.turnUntil([&] { return std::chrono::steady_clock::now() - began > PoolShares::Long * 2; }, 5s);
    run.end("writer 0");
    run.take("127.0.20.1", "writer 1");
    EXPECT_EQ(run.startedOf("writer"), 2u) << "the writer's next request waits for no rest";
    for (int n = 0; n < 8; ++n) run.take(std::to_string(20 + n) + ".0.0.1", "newcomer " + std::to_string(n));
    EXPECT_EQ(run.startedOf("newcomer"), 8u) << "newcomers hold all but the reserve";
}

TEST(LoopTurnsTest, ARequestWaitsNoLongerThanItsDeadlineNorPastThePlaces) {
    Turns run(6, 2, 50ms);
    for (int n = 0; n < 9; ++n) run.take("127.0.20." + std::to_string(1 + n), "crowd " + std::to_string(n));
    run.take("10.1.0.1", "bystander");
    EXPECT_EQ(run.started, (std::vector<std::string>{"crowd 0", "crowd 1", "bystander"}));
    // Past the six places the crowd's newest gave way, also to make room for the bystander's.
    EXPECT_EQ(run.refused, (std::vector<std::string>{"crowd 8", "crowd 7"}));
    run.turnUntil([&] { return run.refused.size() == 7; }, 5s);
    EXPECT_EQ(run.refused.size(), 7u) << "each waiting request refused at its deadline";
    EXPECT_EQ(run.turns->waiting(), 0u);
}

}  // namespace
}  // namespace cloudbridge::service
