// How the service shares its reads between clients, without a database: whom a read is
// counted for, the turns of the small reads on the loop's connections, the queue of large reads, the budget of answers not yet sent and the shares of
// the large reads' time and connections.
#include "cloudbridge/service/shares/AnswerBudget.h"
#include "cloudbridge/service/shares/BudgetShares.h"
#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/records/LargeReadQueue.h"
#include "cloudbridge/service/shares/LargeReadShares.h"
#include "cloudbridge/service/records/SmallReadQueue.h"
#include "cloudbridge/service/front/LatestClients.h"
#include "cloudbridge/service/shares/TakingPace.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cloudbridge::service {
namespace {

TEST(ClientKeysTest, AnAddressIsCountedByEachPrefixOneNetworkMayHoldAndItsBlockIsOneOfThem) {
    const struct {
        const char* address;
        ClientKeys::Prefixes prefixes;
        const char* block;
    } cases[] = {
        {"127.0.3.1", {"127.0.0.0/8", "127.0.0.0/16", "127.0.3.0/24", "127.0.3.1/32"}, "127.0.3.0/24"},
        {"::ffff:127.0.3.1", {"127.0.0.0/8", "127.0.0.0/16", "127.0.3.0/24", "127.0.3.1/32"}, "127.0.3.0/24"},
        {"255.10.200.9", {"255.0.0.0/8", "255.10.0.0/16", "255.10.200.0/24", "255.10.200.9/32"}, "255.10.200.0/24"},
        {"2001:db8:a:b:c::1", {"2001:db8::/32", "2001:db8:a::/48", "2001:db8:a::/56", "2001:db8:a:b::/64"},
         "2001:db8:a:b::/64"},
        {"2001:db8:a:bcde::", {"2001:db8::/32", "2001:db8:a::/48", "2001:db8:a:bc00::/56", "2001:db8:a:bcde::/64"},
         "2001:db8:a:bcde::/64"},
        // Zeros within the /64 written as every prefix writes them, not as a second form.
        {"2001:db8::1", {"2001:db8::/32", "2001:db8::/48", "2001:db8::/56", "2001:db8::/64"}, "2001:db8::/64"},
        {"::1", {"::/32", "::/48", "::/56", "::/64"}, "::/64"},
        {"?", {"?", "?", "?", "?"}, "?"},  // no address: the text itself
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClientKeys::prefixesOf(c.address), c.prefixes) << c.address;
        const ClientKeys keys = ClientKeys::of(c.address, "");
        EXPECT_EQ(keys.prefixes, c.prefixes) << c.address;
        EXPECT_EQ(keys.block, c.block) << c.address;
        EXPECT_EQ(ClientKeys::blockOf(c.address), c.block) << c.address;
    }
    EXPECT_TRUE(ClientKeys::of("127.0.3.1", "").counted()[2].empty()) << "no account, no key of one";
}

/// The queue's reads named "address account n"; what it refused, and the order it serves them.
struct QueueRun {
    QueueRun(std::size_t total, std::size_t perClient, std::size_t perBlock = std::numeric_limits<std::size_t>::max())
        : queue(total, perClient, perBlock) {}
    LargeReadQueue queue;
    std::vector<std::string> refused;
    std::int64_t clock = 0;

    void push(const std::string& address, const std::string& account, int n) {
        LargeReadQueue::Read read{ClientKeys::of(address, account), ++clock, {}, {}};
        read.statement.node = address + " " + account + " " + std::to_string(n);
        if (auto out = queue.push(std::move(read))) refused.push_back(out->statement.node);
    }
    std::string next() {
        auto read = queue.pop();
        return read ? read->statement.node : "";
    }
    std::vector<std::string> served() {
        std::vector<std::string> order;
        while (auto next = queue.pop()) order.push_back(next->statement.node);
        return order;
    }
};

TEST(LargeReadQueueTest, EachClientHasItsTurnAndItsCap) {
    QueueRun run(100, 3);
    for (int n = 0; n < 3; ++n) run.push("a", "u", n);
    run.push("b", "v", 0);
    run.push("c", "u", 3);  // the account's fourth read, from another address
    run.push("a", "w", 4);  // the address's fourth
    EXPECT_EQ(run.refused, (std::vector<std::string>{"c u 3", "a w 4"}));
    EXPECT_EQ(run.served(), (std::vector<std::string>{"a u 0", "b v 0", "a u 1", "a u 2"}))
        << "after a's first the newcomer, then a again";
}

TEST(LargeReadQueueTest, ANewcomerTakesThePlaceOfTheNewestReadOfTheClientHoldingMost) {
    QueueRun run(4, 8);
    for (int n = 0; n < 3; ++n) run.push("a", "u", n);
    run.push("b", "v", 0);
    run.push("c", "x", 0);  // full: a holds most
    run.push("b", "v", 1);  // b would hold 2, as a does: the newest of them gives way, b's own
    EXPECT_EQ(run.refused, (std::vector<std::string>{"a u 2", "b v 1"}));
    EXPECT_EQ(run.served(), (std::vector<std::string>{"a u 0", "b v 0", "c x 0", "a u 1"}));
}

TEST(LargeReadQueueTest, ReadsPastTheirTimeAreTakenOutOldestFirst) {
    QueueRun run(10, 10);
    for (int n = 0; n < 4; ++n) run.push("a", "u", n);
    std::vector<std::string> old;
    for (auto& read : run.queue.olderThan(3)) old.push_back(read.statement.node);
    EXPECT_EQ(old, (std::vector<std::string>{"a u 0", "a u 1"}));
    EXPECT_EQ(run.queue.oldest(), 3);
    EXPECT_EQ(run.served(), (std::vector<std::string>{"a u 2", "a u 3"}));
    EXPECT_EQ(run.queue.oldest(), -1);
}

/// Turns of clients that each keep reads waiting, asking again as soon as one is served, each
/// read ended at once having taken its client's time (µs): how many turns each client had.
std::map<std::string, int> turnsOf(QueueRun& run, const std::map<std::string, std::pair<int, std::int64_t>>& clients,
                                   int turns) {
    std::map<std::string, int> asked, had;
    for (const auto& [address, kept] : clients)
        for (int n = 0; n < kept.first; ++n) run.push(address, "u" + address, asked[address]++);
    for (int turn = 0; turn < turns; ++turn) {
        const std::string served = run.next();
        const std::string address = served.substr(0, served.find(' '));
        ++had[address];
        run.queue.spent(ClientKeys::of(address, "u" + address), clients.at(address).second);
        run.push(address, "u" + address, asked[address]++);
    }
    return had;
}

TEST(LargeReadQueueTest, TurnsFollowTheTimeEachClientsReadsTook) {
    using Turns = std::map<std::string, int>;
    struct Case {
        const char* what;
        std::map<std::string, std::pair<int, std::int64_t>> clients;  // reads kept waiting, µs a read
        Turns expected;
    };
    const std::vector<Case> cases{
        {"reads five times as costly take a fifth of the turns",
         {{"10.0.1.1", {1, 5000}}, {"10.0.2.1", {1, 1000}}},
         {{"10.0.1.1", 10}, {"10.0.2.1", 50}}},
        {"a client reading on two connections beside three keeping one each, all alike: a quarter",
         {{"10.0.1.1", {1, 2000}}, {"10.0.2.1", {1, 2000}}, {"10.0.3.1", {1, 2000}}, {"10.0.9.1", {2, 2000}}},
         {{"10.0.1.1", 15}, {"10.0.2.1", 15}, {"10.0.3.1", 15}, {"10.0.9.1", 15}}},
        {"reads cheaper than a turn's charge count it: turns alike",
         {{"10.0.1.1", {1, 10}}, {"10.0.2.1", {1, 500}}},
         {{"10.0.1.1", 30}, {"10.0.2.1", 30}}},
    };
    for (const Case& c : cases) {
        QueueRun run(100, 8);
        const Turns had = turnsOf(run, c.clients, 60);
        for (const auto& [address, turns] : c.expected)
            EXPECT_NEAR(had.count(address) ? had.at(address) : 0, turns, 1) << c.what << ": " << address;
        run.queue.takeAll();
    }
}

TEST(LargeReadQueueTest, AClientsTimeIsRememberedWhileNothingOfItsWaits) {
    // x's read is served and runs long; nothing of x waits. A newcomer y and x's next read: y
    // goes first however long x waits, as x has used more than the queue's clock.
    QueueRun run(100, 8);
    run.push("10.0.1.1", "x", 0);
    run.push("10.0.3.1", "z", 0);
    EXPECT_EQ(run.next(), "10.0.1.1 x 0");
    run.queue.spent(ClientKeys::of("10.0.1.1", "x"), 50000);
    run.push("10.0.1.1", "x", 1);
    run.push("10.0.2.1", "y", 0);
    EXPECT_EQ(run.served(), (std::vector<std::string>{"10.0.3.1 z 0", "10.0.2.1 y 0", "10.0.1.1 x 1"}));
}

TEST(LargeReadQueueTest, ClientsServedBesideAReadThatWaitsAreRememberedWithinABound) {
    // One read waits all along (its turn taken by others); a thousand clients of their own come,
    // each served at the clock, which they leave where it is: each stays above it.
    QueueRun run(4, 8);
    run.push("10.9.9.9", "w", 0);
    const auto notW = [](const LargeReadQueue::Read& read) { return read.client.account != "w"; };
    for (int n = 0; n < 1000; ++n) {
        run.push("10." + std::to_string(n / 250) + "." + std::to_string(n % 250) + ".1", "c" + std::to_string(n), 0);
        const auto read = run.queue.pop(notW);
        ASSERT_TRUE(read);
        run.queue.spent(read->client, 1000);
        EXPECT_LE(run.queue.remembered(), FairQueue<LargeReadQueue::Read>::RememberedPerPlace * 4) << n;
    }
    EXPECT_EQ(run.queue.waitingOf("a 10.9.9.9"), 1u) << "what waits is kept";
    EXPECT_EQ(run.next(), "10.9.9.9 w 0");
}

TEST(LargeReadQueueTest, AFullQueueOfClientsWithOneReadEachMakesRoomForANewcomer) {
    {  // clients of their own networks: the one served last gives way
        QueueRun run(3, 8);
        run.push("10.0.1.1", "x", 0);
        run.push("10.0.2.1", "y", 0);
        run.push("10.0.3.1", "z", 0);
        EXPECT_EQ(run.next(), "10.0.1.1 x 0");
        run.push("10.0.1.1", "x", 1);  // full again, with one read of each
        run.push("10.0.4.1", "n", 0);
        EXPECT_EQ(run.refused, (std::vector<std::string>{"10.0.1.1 x 1"}));
        EXPECT_EQ(run.served(), (std::vector<std::string>{"10.0.2.1 y 0", "10.0.3.1 z 0", "10.0.4.1 n 0"}));
    }
    {  // many addresses of one network, an account each: the network holds them all
        QueueRun run(4, 8);
        for (int n = 1; n <= 4; ++n) run.push("127.0.3." + std::to_string(n), "a" + std::to_string(n), 0);
        run.push("127.0.4.9", "n", 0);
        EXPECT_EQ(run.refused, (std::vector<std::string>{"127.0.3.4 a4 0"}));
        EXPECT_EQ(run.served(), (std::vector<std::string>{"127.0.3.1 a1 0", "127.0.4.9 n 0", "127.0.3.2 a2 0",
                                                          "127.0.3.3 a3 0"}));
    }
    {  // none served yet, one each: the newcomer waits its turn as the others came first
        QueueRun run(2, 8);
        run.push("10.0.1.1", "x", 0);
        run.push("10.0.2.1", "y", 0);
        run.push("10.0.3.1", "z", 0);
        EXPECT_EQ(run.refused, (std::vector<std::string>{"10.0.3.1 z 0"}));
    }
}

TEST(LargeReadQueueTest, AnAddressBlockKeepsItsShareAndTakesOneTurnARound) {
    QueueRun run(100, 8, 3);
    for (int n = 1; n <= 4; ++n) run.push("127.0.3." + std::to_string(n), "u" + std::to_string(n), 0);
    run.push("2001:db8:0:1::1", "v1", 0);
    run.push("2001:db8:0:1::2", "v2", 0);
    run.push("10.0.0.1", "w", 0);
    EXPECT_EQ(run.refused, (std::vector<std::string>{"127.0.3.4 u4 0"})) << "the block's fourth";
    EXPECT_EQ(run.served(), (std::vector<std::string>{"127.0.3.1 u1 0", "2001:db8:0:1::1 v1 0", "10.0.0.1 w 0",
                                                      "127.0.3.2 u2 0", "2001:db8:0:1::2 v2 0", "127.0.3.3 u3 0"}));
}

TEST(LargeReadQueueTest, AReadThatCannotBeginYetLeavesTheTurnToTheNext) {
    QueueRun run(10, 10);
    run.push("10.0.1.1", "x", 0);
    run.push("10.0.2.1", "y", 0);
    const auto notX = [](const LargeReadQueue::Read& read) { return read.client.account != "x"; };
    const LargeReadQueue::Read* seen = run.queue.peek(notX);
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->statement.node, "10.0.2.1 y 0") << "the read in turn, left waiting";
    EXPECT_EQ(run.queue.size(), 2u);
    auto next = run.queue.pop(notX);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->statement.node, "10.0.2.1 y 0");
    EXPECT_FALSE(run.queue.pop([](const LargeReadQueue::Read&) { return false; })) << "none fits: none taken";
    EXPECT_EQ(run.next(), "10.0.1.1 x 0");
}

/// The loop's read connections kept busy by clients: each keeps its connections' reads waiting
/// or out, asking again as each is answered, and each read holds its slot for its client's time.
struct SlotRun {
    struct Client {
        std::string address, account;
        std::size_t connections;
        std::int64_t micros;  // a read's time on its slot
        bool movesOn = false;  // its read leaves its slot for the large reads, where it waits on
    };
    explicit SlotRun(std::size_t slots) : slots(slots), queue(4096, slots) {}
    std::size_t slots;
    SmallReadQueue queue;
    std::int64_t clock = 1000000000;  // µs
    std::map<std::string, Client> clients;
    std::multimap<std::int64_t, SmallReadQueue::Begun> out;  // by when each read out ends
    std::map<std::string, int> answered;
    std::size_t most = 0;  // the most reads out at once
    bool writerAbout = false;  // a client that only writes is about (its writes seen)

    static SmallReadQueue::Clock::time_point at(std::int64_t micros) {
        return SmallReadQueue::Clock::time_point(std::chrono::microseconds(micros));
    }
    void ask(const Client& client) {
        LargeReadQueue::Read read{ClientKeys::of(client.address, client.account), clock, {}, {}};
        read.statement.node = client.address;
        EXPECT_FALSE(queue.push(std::move(read))) << "nothing refused";
    }
    void fill() {
        while (out.size() < slots) {
            auto next = queue.pop(at(clock), writerAbout);
            if (!next) break;
            out.emplace(clock + clients.at(next->job.item.statement.node).micros, std::move(*next));
        }
        most = std::max(most, out.size());
    }
    void run(const std::vector<Client>& those, std::int64_t span) {
        if (writerAbout) queue.seen(ClientKeys::of("10.2.0.9", "writer"), at(clock));
        for (const Client& client : those) {
            clients[client.address] = client;
            for (std::size_t n = 0; n < client.connections; ++n) ask(client);
        }
        fill();
        const std::int64_t until = clock + span;
        while (true) {
            // A read that held its slot on may let another begin once its hold is over.
            const std::int64_t retry = queue.retryAt();
            if (!out.empty() && out.begin()->first <= until && (retry < 0 || out.begin()->first <= retry)) {
                end();
                continue;
            }
            if (retry < 0 || retry > until) break;
            clock = std::max(clock + 1, retry);
            fill();
        }
    }
    void end() {
        auto ended = out.extract(out.begin());
        clock = ended.key();
        const Client& client = clients.at(ended.mapped().job.item.statement.node);
        if (client.movesOn) {
            queue.moved(ended.mapped(), std::chrono::microseconds(client.micros), at(clock), writerAbout);
            fill();
            return;
        }
        queue.done(ended.mapped(), std::chrono::microseconds(client.micros), at(clock), writerAbout);
        ++answered[client.address];
        ask(client);
        fill();
    }
    /// The reads answered of the addresses that begin with `prefix`.
    int answeredOf(const std::string& prefix) const {
        int count = 0;
        for (const auto& [address, n] : answered)
            if (address.starts_with(prefix)) count += n;
        return count;
    }
};

TEST(SmallReadQueueTest, AClientsReadsTakeTheSlotsItsShareGivesHoweverManyConnectionsOthersKeep) {
    using Client = SlotRun::Client;
    // Each network's addresses, of one account.
    const auto addresses = [](const char* network, std::size_t count, std::size_t connections, std::int64_t micros) {
        std::vector<Client> made;
        for (std::size_t n = 1; n <= count; ++n)
            made.push_back({std::string(network).append(std::to_string(n)), network, connections, micros});
        return made;
    };
    const auto together = [](std::vector<Client> one, const std::vector<Client>& other) {
        one.insert(one.end(), other.begin(), other.end());
        return one;
    };
    std::vector<Client> networks;  // 15 /16s of their own, an address each
    for (int n = 1; n <= 15; ++n) {
        const std::string address = std::string("10.").append(std::to_string(30 + n)).append(".0.1");
        networks.push_back({address, address, 4, 1000});
    }
    // 300 accounts of two /24s, an address each, whose one read each went on to the large reads.
    std::vector<Client> movedOn;
    for (int n = 0; n < 300; ++n) {
        const std::string address =
            std::string("10.1.").append(std::to_string(n / 150)).append(".").append(std::to_string(1 + n % 150));
        movedOn.push_back({address, address, 1, 1000, true});
    }
    // Each case's figures in 100 ms of 16 slots: the bystander's reads answered (10.2.0.0/16),
    // its part of all answered, and all answered; below zero, not looked at.
    const struct {
        const char* what;
        std::vector<Client> clients;
        int bystander;
        double part;
        int all;
        bool writer = false;  // beside a client of 10.2.0.0/16 that only writes
    } cases[] = {
        // A cheap read holds its slot for PoolShares::Held (4 ms) while more of its client's wait
        // and another's are about: the network that queues 64 has 8 slots of a read per 4 ms.
        {"a bystander's 8 connections beside one network's 64 from 8 addresses: each of its reads at once",
         together(addresses("10.2.0.", 8, 1, 1000), addresses("10.1.0.", 8, 8, 1000)), 800, 0.8, -1},
        {"beside reads that cost more than a hold: their half of the slots, read after read",
         together(addresses("10.2.0.", 8, 1, 1000), addresses("10.1.0.", 8, 8, 5000)), 800, 0.83, -1},
        {"beside 15 networks of their own: the bystander's network has its sixteenth",
         together(addresses("10.2.0.", 8, 1, 1000), networks), -1, 1.0 / 16, -1},
        {"one connection beside 64: its read takes a slot at once",
         together(addresses("10.2.0.", 1, 1, 1000), addresses("10.1.0.", 8, 8, 1000)), 100, -1, -1},
        {"one network alone takes every slot, holding none", addresses("10.1.0.", 8, 8, 1000), -1, -1, 1600},
        {"16 connections beside 300 accounts whose reads moved on to the large reads: their /16's half of the slots "
         "while those wait, then every slot, held by no one about elsewhere",
         together(addresses("10.2.0.", 16, 1, 1000), movedOn), 1000, -1, -1},
        {"beside a client that writes: half the slots, held as beside a reader", addresses("10.1.0.", 8, 8, 1000), -1,
         -1, 200, true},
    };
    for (const auto& c : cases) {
        SlotRun run(16);
        run.writerAbout = c.writer;
        run.run(c.clients, 100000);
        EXPECT_LE(run.most, 16u) << c.what << ": never more reads out than slots";
        const int bystander = run.answeredOf("10.2."), all = run.answeredOf("10.");
        if (c.bystander >= 0) {
            EXPECT_NEAR(bystander, c.bystander, c.bystander / 10 + 2) << c.what;
        }
        if (c.part >= 0) {
            EXPECT_NEAR(static_cast<double>(bystander) / all, c.part, 0.02) << c.what;
        }
        if (c.all >= 0) {
            EXPECT_NEAR(all, c.all, c.all / 10) << c.what;
        }
    }
}

TEST(LatestClientsTest, AClientWhoseReadMovedOnIsNoLongerAboutBesideOthers) {
    // Requests at these times (µs; about for 100 ms); "-x" is x's read moving on to the large reads.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::int64_t>> requests;
        bool many;            // clients about beside each other at 50 ms
        bool othersOfReader;  // another than "reader" about then
    } cases[] = {
        {"a reader alone", {{"reader", 0}, {"reader", 40000}}, false, false},
        {"a reader beside a keeper waiting for a slot", {{"reader", 0}, {"keeper", 10000}, {"reader", 40000}}, true, true},
        {"the keeper's read moved on", {{"reader", 0}, {"keeper", 10000}, {"reader", 40000}, {"-keeper", 45000}}, false,
         false},
        {"moved on as the latest", {{"reader", 0}, {"keeper", 10000}, {"-keeper", 45000}}, false, false},
        {"two readers stay about when a third's read moves on",
         {{"reader", 0}, {"other", 10000}, {"keeper", 20000}, {"-keeper", 45000}}, true, true},
        {"one seen past About", {{"other", -60000}, {"reader", 40000}}, false, false},
    };
    for (const auto& c : cases) {
        LatestClients latest(std::chrono::milliseconds(100));
        for (const auto& [who, at] : c.requests) {
            if (who.starts_with("-")) latest.movedOn(who.substr(1));
            else latest.seen(who, at + 1000000);
        }
        EXPECT_EQ(latest.manySeen(1050000), c.many) << c.what;
        EXPECT_EQ(latest.othersSeen("reader", 1050000), c.othersOfReader) << c.what;
    }
}

TEST(SmallReadQueueTest, TimeChargedToAClientPutsItsNextReadAfterOthers) {
    for (const bool charged : {false, true}) {
        SmallReadQueue queue(16, 1);
        for (const char* address : {"10.1.0.1", "10.2.0.1"}) {
            LargeReadQueue::Read read{ClientKeys::of(address, ""), 1000, {}, {}};
            read.statement.node = address;
            EXPECT_FALSE(queue.push(std::move(read)));
        }
        const auto now = SlotRun::at(2000);
        // Its read moved off the slots took 50 ms on the large reads' connection.
        if (charged) queue.charge(ClientKeys::of("10.1.0.1", ""), std::chrono::milliseconds(50), now);
        auto next = queue.pop(now);
        ASSERT_TRUE(next);
        EXPECT_EQ(next->job.item.statement.node, charged ? "10.2.0.1" : "10.1.0.1") << (charged ? "charged" : "alike");
        EXPECT_FALSE(queue.pop(now)) << "one slot, taken";
    }
}

TEST(SmallReadQueueTest, AReadThatWaitedInThePipelineIsNotPacedNorAreNewcomersHeldToAQuarter) {
    // A read holds its slot while it waits in the database's pipeline behind others': beside
    // another client's short reads, the client of a read that held its slot long takes its next
    // slot at once, and newcomers of many networks take more than a quarter of the slots.
    SmallReadQueue queue(64, 16);
    const auto push = [&](const char* address) {
        LargeReadQueue::Read read{ClientKeys::of(address, ""), 1000, {}, {}};
        read.statement.node = address;
        EXPECT_FALSE(queue.push(std::move(read)));
    };
    push("10.1.0.1");
    auto bystander = queue.pop(SlotRun::at(1000), true);
    ASSERT_TRUE(bystander);
    queue.done(*bystander, std::chrono::milliseconds(1), SlotRun::at(2000), true);  // a short read ended lately
    push("127.0.20.1");
    auto slow = queue.pop(SlotRun::at(3000), true);
    ASSERT_TRUE(slow);
    queue.done(*slow, std::chrono::milliseconds(200), SlotRun::at(203000), true);
    push("127.0.20.1");
    EXPECT_TRUE(queue.pop(SlotRun::at(204000), true)) << "its next read waits for no rest";
    std::vector<std::string> newcomers;
    for (int n = 0; n < 8; ++n) newcomers.push_back(std::to_string(20 + n).append(".0.0.1"));
    for (const auto& address : newcomers) push(address.c_str());
    std::size_t begun = 0;
    while (queue.pop(SlotRun::at(205000), true)) ++begun;
    EXPECT_EQ(begun, 8u) << "newcomers hold all but the reserve";
}

TEST(AnswerBudgetTest, AClientsUnreadAnswersKeepOnlyItsOwnReadsFromRoom) {
    auto budget = std::make_shared<AnswerBudget>(8000);  // an address or account 1,000, a block 2,000
    const auto attacker = ClientKeys::of("127.0.3.1", "a");
    EXPECT_TRUE(budget->room(attacker, 20000)) << "nothing taken: one read of any size";
    GBytes* unread = budget->hold(std::string(900, 'x'), attacker);
    const struct {
        ClientKeys client;
        std::size_t more;
        bool room;
    } cases[] = {
        {attacker, 100, true},                               // 1,000 of its own
        {attacker, 101, false},                              // past its share
        {ClientKeys::of("127.0.9.1", "a"), 101, false},      // its account from another network
        {ClientKeys::of("127.0.3.2", "b"), 1100, true},      // its block: 2,000
        {ClientKeys::of("127.0.3.2", "b"), 1101, false},
        {ClientKeys::of("10.0.0.1", "c"), 7100, true},       // another's: what the budget has
        {ClientKeys::of("10.0.0.1", "c"), 7101, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(budget->room(c.client, c.more), c.room)
            << c.client.address << " " << c.client.account << " " << c.more;
    EXPECT_EQ(budget->takenBy("b 127.0.3.0/24"), 900u);
    g_bytes_unref(unread);
    EXPECT_EQ(budget->taken(), 0u);
    EXPECT_TRUE(budget->room(attacker, 1000));
}

TEST(AnswerBudgetTest, ReservationsAndAnswersAreGivenBackAndWhoWaitsIsTold) {
    auto budget = std::make_shared<AnswerBudget>(8000);
    int told = 0;
    budget->onFreed([&] { ++told; });
    const auto client = ClientKeys::of("10.0.0.1", "c");
    auto reservation = budget->reserve(client, 3000);
    GBytes* answer = budget->hold(std::string(500, 'x'), client);
    EXPECT_EQ(budget->taken(), 3500u);
    EXPECT_EQ(budget->takenBy("u c"), 3500u);
    EXPECT_FALSE(budget->room(ClientKeys::of("10.0.0.2", "d"), 4600)) << "within the budget beside both";
    reservation.reset();
    EXPECT_EQ(told, 1);
    g_bytes_unref(answer);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(budget->taken(), 0u);
    EXPECT_EQ(budget->takenBy("u c"), 0u);
}

using Clock = TakingPace::Clock;
using std::chrono::milliseconds;

TEST(TakingPaceTest, AClientsPaceIsWhatItTookOverTheLastWindowAndAYoungAnswerIsNotJudged) {
    const auto handed = Clock::now();
    const auto at = [&](int ms) { return handed + milliseconds(ms); };
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        std::vector<std::pair<int, std::size_t>> samples;  // milliseconds after the handover, bytes taken in all
        int now;
        double rate;
        int took;  // when its client last took a part, after the handover
    } cases[] = {
        {"nothing taken", {}, 5000, 0, 0},
        {"younger than the window: not judged yet", {{100, 50000}}, 1999, inf, 100},
        {"its kernel's fill at first, then nothing", {{10, 4000000}, {20, 4000000}, {3000, 4000000}}, 6000, 0, 10},
        {"steadily, a part every 100 ms", {}, 0, 640000, 0},  // filled below
        {"the window before now, not its life", {{500, 8000}, {4000, 9000}, {6000, 11000}}, 6000, 1000, 6000},
        {"a measure that falls takes nothing back, nor counts again as it rises",
         {{2500, 3000}, {2600, 1000}, {3000, 2000}}, 4500, 0, 2500},
    };
    for (const auto& c : cases) {
        TakingPace pace(handed);
        auto samples = c.samples;
        int now = c.now, took = c.took;
        if (samples.empty() && c.rate > 0) {  // 64 kB every 100 ms for 10 s
            for (int ms = 100; ms <= 10000; ms += 100) samples.push_back({ms, static_cast<std::size_t>(ms) * 640});
            now = took = 10000;
        }
        for (const auto& [ms, taken] : samples) pace.sample(taken, at(ms));
        if (c.rate == inf) EXPECT_EQ(pace.rate(at(now)), inf) << c.what;
        else EXPECT_NEAR(pace.rate(at(now)), c.rate, c.rate / 100 + 1e-9) << c.what;
        EXPECT_EQ(pace.took(), at(took)) << c.what;
    }
}

/// A client's parts named "network/block", or a block alone in the network "r": its /8 and /16
/// the network's, its /24 and address the block's.
BudgetShares::Parts partsNamed(const std::string& name) {
    const auto slash = name.find('/');
    const std::string network = slash == std::string::npos ? "r" : name.substr(0, slash);
    return {"0 " + network, "1 " + network, "2 " + name, "3 " + name};
}

/// An answer waiting in a scene of the budget: its block, its bytes, how many seconds ago its
/// client last took a part, what is left of it, whether it gives way already (then it is no
/// place of those that may: the places count the others), and the bytes a second its client
/// took lately (the pace its send time asks is one byte a second: a reader at that or more takes).
struct Held {
    std::string block;
    std::size_t bytes;
    int idle;
    std::size_t left;
    bool closing = false;
    double rate = 0;
};

/// A budget holding answers and reads being made, in its tree of the prefixes, as the answer
/// budget keeps them.
struct Scene {
    BudgetShares::Tree tree;
    std::size_t bytes = 0, taken = 0, coming = 0;
    std::vector<BudgetShares::Waiting> answers;
    /// The budget as it stands for a read of the block that takes `more`.
    BudgetShares::Budget standing(const std::string& block, std::size_t more) const {
        auto budget = BudgetShares::standing(tree, bytes, taken, coming, partsNamed(block), more);
        for (const BudgetShares::Waiting& answer : answers) BudgetShares::add(budget, tree, answer);
        return budget;
    }
};

/// The budget holding the answers and, in each block named, reads being made of so many bytes.
Scene scene(std::size_t bytes, const std::vector<Held>& answers, const std::map<std::string, std::size_t>& making = {}) {
    const auto now = Clock::now();
    Scene scene;
    scene.bytes = bytes;
    for (const auto& [block, size] : making) {
        BudgetShares::take(scene.tree, partsNamed(block), size);
        scene.taken += size;
    }
    for (const Held& held : answers) {
        BudgetShares::take(scene.tree, partsNamed(held.block), held.bytes);
        scene.taken += held.bytes;
        if (held.closing) {
            BudgetShares::coming(scene.tree, partsNamed(held.block), held.bytes, false);
            scene.coming += held.bytes;
        } else {
            scene.answers.push_back(
                {partsNamed(held.block), held.bytes, held.left, now - std::chrono::seconds(held.idle), held.rate, 1.0});
        }
    }
    return scene;
}

/// A steady reader of 26 beside thirty blocks that hold one stalled answer each: their count
/// makes the fair share 1, which the reader's block passes by most.
std::vector<Held> steadyAmongMany() {
    std::vector<Held> held{{"h", 26, 0, 20, false, 5}};
    for (int n = 0; n < 30; ++n) held.push_back({"m" + std::to_string(n), 1, 60, 1});
    return held;
}

TEST(BudgetSharesTest, TheAnswersOfBlocksBeyondTheirFairSharesWhoseClientsTakeLeastGiveWay) {
    // Four stalled readers of 8 beside one of 5 that stalled first; a sixth block's read takes 24.
    const std::vector<Held> five{{"e", 5, 50, 5}, {"a", 8, 40, 8}, {"b", 8, 30, 8}, {"c", 8, 20, 8}, {"d", 8, 10, 8}};
    // Stalled readers of 11 just past a fair share of 9, beside a steady reader of 16, most beyond it.
    const std::vector<Held> steady{
        {"h", 16, 0, 10, false, 5}, {"a", 11, 20, 11}, {"b", 11, 30, 11}, {"c", 11, 10, 11}, {"d", 11, 40, 11}};
    // A slow honest reader of 20 in a network of its own, beside ten blocks of another network
    // holding 4 each (the most idle the last).
    std::vector<Held> manyBlocks{{"h/1", 20, 50, 20}};
    for (int n = 1; n <= 10; ++n) manyBlocks.push_back({"a/" + std::to_string(n), 4, 10 + n, 4});
    // Two that took a little lately, one at the pace its send time asks, beside one that took nothing.
    const std::vector<Held> little{{"a", 10, 1, 10, false, 1.0}, {"b", 10, 1, 10, false, 0.2}, {"c", 10, 30, 10}};
    const struct {
        const char* what;
        Scene scene;
        const char* block;
        std::size_t more;
        std::vector<std::size_t> yielding;
    } cases[] = {
        {"one closing makes room (fair share 6: the reader of 5 is within it)", scene(60, five), "f", 24, {1}},
        {"as many as room needs, the one left untaken longest first: the reader of 5, beyond a share of 4",
         scene(50, five), "f", 24, {0, 1}},
        {"the answer left untaken longest goes first, though another block holds more beyond its share",
         scene(30, {{"y", 8, 90, 8}, {"x", 6, 20, 6}, {"x", 6, 30, 6}}), "z", 12, {0}},
        {"of answers untaken as long, the block most beyond its share, then the answer with most left",
         scene(30, {{"x", 6, 30, 1}, {"x", 6, 30, 5}, {"y", 8, 30, 8}}), "z", 12, {1}},
        {"the stalled give way; a steady reader stays though its block is most beyond its share", scene(60, steady),
         "f", 6, {4}},
        {"nor when more blocks make the fair share smaller than its answer: the read waits", scene(60, steadyAmongMany()),
         "f", 6, {}},
        {"a client that took nothing first, then the one that took least", scene(30, little), "f", 12, {2, 1}},
        {"one taking at the pace its send time asks stays: not room enough without it", scene(20, little), "f", 12, {}},
        {"answers already giving way are counted as coming back, and leave the rest",
         scene(40, {{"a", 8, 50, 8, true}, {"b", 8, 40, 8}, {"c", 8, 30, 8}}), "f", 30, {0}},
        {"what comes back already makes room enough", scene(40, {{"a", 8, 50, 8, true}, {"b", 8, 40, 8}}), "f", 30,
         {}},
        {"the read's block holds its fair share already", scene(60, five, {{"f", 6}}), "f", 24, {}},
        {"one answer at a time, each block judged again after each: once within its share it keeps an older answer",
         scene(30, {{"x", 3, 30, 3}, {"x", 3, 25, 3}, {"y", 7, 5, 7}}, {{"r", 11}}), "z", 10, {0, 2}},
        {"an answer within its block's fair share stays, however long untaken, beside a read being made",
         scene(30, {{"a", 3, 90, 3}, {"b", 9, 10, 9}}, {{"r", 10}}), "f", 12, {1}},
        {"reads being made never give way: no room enough from the answers beyond",
         scene(40, {{"a", 8, 90, 8}}, {{"r", 30}}), "f", 10, {}},
        {"the read fits", scene(60, five), "f", 23, {}},
        {"the read takes the whole budget", scene(60, five), "f", 60, {}},
        // Shares over the networks: however many blocks a network holds, it has one share.
        {"a read of a network beyond its share makes its own blocks' answers give way, not another's",
         scene(60, manyBlocks), "a/11", 10, {10, 9, 8}},
        {"the honest block reads again, its network within its share: the many blocks give way, each below a "
         "block's share", scene(60, manyBlocks), "h/1", 10, {10, 9, 8}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BudgetShares::yielding(c.scene.standing(c.block, c.more), partsNamed(c.block), c.more), c.yielding)
            << c.what;
    EXPECT_EQ(scene(60, five).standing("f", 24).fair[2], 6u);
    EXPECT_EQ(scene(60, five).standing("a", 24).fair[2], 7u) << "the read's block counted once";
    const auto networks = scene(60, manyBlocks).standing("a/11", 10).fair;
    EXPECT_EQ(networks[0], 25u) << "two networks";
    EXPECT_EQ(networks[2], 2u) << "eleven blocks within the reader's";
}

/// An answer held with a connection of its own, whose client took `taken` of it `idle` ago and
/// nothing since: whether it was closed, and whether it had gone already. Its socket holds
/// `unsent` of what was written to it.
struct Reader {
    bool closed = false;
    bool gone = false;
    std::size_t unsent = 0;
    std::shared_ptr<AnswerBudget::Taking> taking = std::make_shared<AnswerBudget::Taking>();
    Reader(std::size_t written, std::size_t taken, std::chrono::seconds idle) {
        const auto now = Clock::now();
        taking->close = [this] {
            closed = true;
            return !gone;
        };
        taking->unsent = [this] { return unsent; };
        taking->written = written;
        taking->leastRate = 100;
        taking->pace = TakingPace(now - std::chrono::seconds(20));
        taking->pace.sample(taken, now - idle);
        unsent = written - taken;
    }
};

TEST(AnswerBudgetTest, AnswersBeyondTheirFairSharesGiveWayByTheirConnectionsOnceAndComeBack) {
    auto budget = std::make_shared<AnswerBudget>(60000);  // an address or account 7,500, a block 15,000
    std::vector<std::unique_ptr<Reader>> readers;
    std::vector<GBytes*> held;
    for (int n = 0; n < 4; ++n) {  // the first stalled first
        readers.push_back(std::make_unique<Reader>(1000, 1000, std::chrono::seconds(10 - n)));
        const auto client = ClientKeys::of("127.0." + std::to_string(n + 2) + ".2", "u" + std::to_string(n));
        held.push_back(budget->hold(std::string(9000, 'x'), client, readers[n]->taking));
    }
    held.push_back(budget->hold(std::string(6000, 'x'), ClientKeys::of("127.0.6.2", "u4")));  // no connection to close
    const auto newcomer = ClientKeys::of("127.0.7.2", "u5");
    EXPECT_FALSE(budget->room(newcomer, 24000));
    EXPECT_TRUE(budget->shortOfRoom(newcomer, 24000));
    EXPECT_FALSE(budget->shortOfRoom(ClientKeys::of("127.0.2.9", "u9"), 24000)) << "its block's own share is full";
    EXPECT_FALSE(budget->shortOfRoom(ClientKeys::of("127.0.7.2", "u9"), 18000)) << "it fits";
    readers[0]->gone = true;  // closed already when its turn comes
    auto gave = budget->makeRoom(newcomer, 30000);  // 72,000 for 60,000: two go, the first stalled first
    EXPECT_TRUE(readers[0]->closed && readers[1]->closed && !readers[2]->closed && !readers[3]->closed);
    ASSERT_EQ(gave.size(), 1u) << "only a connection really closed is told";
    EXPECT_EQ(gave[0].bytes, 9000u);
    EXPECT_EQ(gave[0].written, 1000u);
    EXPECT_EQ(gave[0].taken, 1000u);
    EXPECT_GE(gave[0].idle, std::chrono::seconds(9));
    EXPECT_EQ(gave[0].rate, 0);
    EXPECT_EQ(gave[0].partHeld, 9000u);
    EXPECT_EQ(gave[0].fairShare, 5000u);  // 30,000 beside the read, between six blocks
    EXPECT_TRUE(budget->makeRoom(newcomer, 30000).empty()) << "nothing more while their bytes come back";
    EXPECT_FALSE(readers[2]->closed);
    EXPECT_FALSE(budget->room(newcomer, 30000));
    g_bytes_unref(held[0]);
    g_bytes_unref(held[1]);
    EXPECT_TRUE(budget->room(newcomer, 30000));
    EXPECT_FALSE(budget->shortOfRoom(newcomer, 30000));
    // A second round once those bytes are back (24,000 held, 40,000 asked, a fair share of 5,000):
    // what the first closed no longer counts as on its way back, and the next stalled gives way.
    const auto later = ClientKeys::of("127.0.8.2", "u6");
    EXPECT_TRUE(budget->shortOfRoom(later, 40000));
    gave = budget->makeRoom(later, 40000);
    EXPECT_EQ(gave.size(), 1u);
    EXPECT_TRUE(readers[2]->closed && !readers[3]->closed);
    for (std::size_t n = 2; n < held.size(); ++n) g_bytes_unref(held[n]);
    EXPECT_EQ(budget->taken(), 0u);
}

TEST(AnswerBudgetTest, AClientIsJudgedByWhatItsConnectionHadAcknowledgedNotByWhatWasWritten) {
    // Two answers of 9,000 beyond a fair share of 5,000, each written up to 8,000 nine seconds
    // ago and nothing since; a third only just handed over. Of the first two, one client's side
    // has since taken what its socket held, the other's has not; the young one is not judged yet.
    auto budget = std::make_shared<AnswerBudget>(36000);
    Reader took(8000, 1000, std::chrono::seconds(9)), stalled(8000, 1000, std::chrono::seconds(9)), young(0, 0, {});
    young.taking->pace = TakingPace();
    GBytes* answers[] = {budget->hold(std::string(9000, 'x'), ClientKeys::of("127.0.2.2", "a"), took.taking),
                         budget->hold(std::string(9000, 'x'), ClientKeys::of("127.0.3.2", "b"), stalled.taking),
                         budget->hold(std::string(9000, 'x'), ClientKeys::of("127.0.4.2", "c"), young.taking)};
    took.unsent = 0;
    const auto newcomer = ClientKeys::of("127.0.5.2", "d");
    auto gave = budget->makeRoom(newcomer, 16000);  // 43,000 for 36,000: one goes
    EXPECT_TRUE(stalled.closed && !took.closed && !young.closed);
    ASSERT_EQ(gave.size(), 1u);
    EXPECT_EQ(gave[0].written, 8000u);
    EXPECT_EQ(gave[0].taken, 1000u);
    gave = budget->makeRoom(newcomer, 24000);  // the next would be the young one or the reader who took: none
    EXPECT_TRUE(gave.empty());
    EXPECT_FALSE(took.closed || young.closed);
    for (GBytes* answer : answers) g_bytes_unref(answer);
}

TEST(AnswerBudgetTest, ABlockWhoseAnswerGaveWayMakesNoneGiveWayForItsOwnReadsForTheTimeRemembered) {
    // Three stalled answers of 9,000 beyond their fair shares; one gives way to a newcomer, and
    // its client asks again once the budget is full again: only after the time remembered may
    // its read make another stalled answer give way (otherwise its reads wait for room as any).
    for (const auto remembered : {std::chrono::milliseconds(3600000), std::chrono::milliseconds(0)}) {
        auto budget = std::make_shared<AnswerBudget>(36000, remembered);
        std::vector<std::unique_ptr<Reader>> readers;
        std::vector<GBytes*> held;
        for (int n = 0; n < 3; ++n) {
            readers.push_back(std::make_unique<Reader>(1000, 1000, std::chrono::seconds(10 - n)));
            held.push_back(budget->hold(std::string(9000, 'x'), ClientKeys::of("127.0." + std::to_string(n + 2) + ".2",
                                                                                "u" + std::to_string(n)),
                                        readers[n]->taking));
        }
        ASSERT_EQ(budget->makeRoom(ClientKeys::of("127.0.5.2", "u3"), 16000).size(), 1u);
        ASSERT_TRUE(readers[0]->closed);
        g_bytes_unref(held[0]);
        held[0] = budget->hold(std::string(9000, 'x'), ClientKeys::of("127.0.6.2", "u4"));  // full again
        const auto again = ClientKeys::of("127.0.2.3", "u0");
        const bool mayTakeRoom = remembered.count() == 0;
        EXPECT_TRUE(budget->shortOfRoom(ClientKeys::of("127.0.7.2", "u5"), 16000)) << "another block's read may";
        EXPECT_EQ(budget->shortOfRoom(again, 16000), mayTakeRoom) << remembered.count();
        EXPECT_EQ(budget->makeRoom(again, 16000).size(), mayTakeRoom ? 1u : 0u) << remembered.count();
        EXPECT_EQ(readers[1]->closed, mayTakeRoom);
        for (GBytes* answer : held) g_bytes_unref(answer);
    }
}

TEST(LargeReadSharesTest, AClientsReadsSpendItsOwnShareOfTimeAndOweTheWholeABurstAtMost) {
    LargeReadShares shares(2);
    const auto heavy = ClientKeys::of("127.0.3.1", "a"), light = ClientKeys::of("10.0.0.1", "b");
    std::int64_t now = 1000000000;
    ASSERT_TRUE(shares.mayBegin(heavy, now));
    shares.begin(heavy, now);
    shares.end(heavy, now, now + 300000, LargeReadShares::Way::Share);  // a read of 300 ms
    now += 300000;
    EXPECT_FALSE(shares.mayBegin(heavy, now));
    // Its 200 ms past its credit, at an eighth of the time (spare time once it owes no more
    // than its slack); the whole owes a burst at most.
    const std::int64_t heavyAgain = now + static_cast<std::int64_t>(200000 / LargeReadShares::ClientShare);
    const std::int64_t heavySpare =
        now + static_cast<std::int64_t>((200000 - LargeReadShares::Slack) / LargeReadShares::ClientShare);
    const std::int64_t wholeAgain = now + static_cast<std::int64_t>(LargeReadShares::Burst / LargeReadShares::Share);
    const std::int64_t wholeReserve =
        now + static_cast<std::int64_t>((LargeReadShares::Burst + LargeReadShares::Reserve) / LargeReadShares::Share);
    EXPECT_NEAR(static_cast<double>(shares.readyAt(heavy, false, now)), static_cast<double>(heavySpare), 2);
    EXPECT_NEAR(static_cast<double>(shares.readyAt(heavy, true, now)), static_cast<double>(wholeReserve), 2)
        << "alone, the whole's share alone holds it (its reserve kept)";
    EXPECT_NEAR(static_cast<double>(shares.readyAt(light, false, now)), static_cast<double>(wholeAgain), 2);
    EXPECT_FALSE(shares.mayBegin(light, wholeAgain - 10));
    EXPECT_TRUE(shares.mayBegin(light, wholeAgain));
    EXPECT_FALSE(shares.mayBegin(ClientKeys::of("127.0.3.2", "c"), wholeAgain)) << "the heavy one's network";
    EXPECT_FALSE(shares.mayBegin(ClientKeys::of("10.0.0.1", "a"), wholeAgain)) << "its account";
    EXPECT_TRUE(shares.mayBegin(heavy, heavyAgain));
    shares.begin(light, wholeAgain);
    shares.end(light, wholeAgain, wholeAgain + 1000, LargeReadShares::Way::Share);
    EXPECT_EQ(shares.remembered(), 6u);
    shares.begin(light, heavyAgain + 2000000);
    shares.end(light, heavyAgain + 2000000, heavyAgain + 2000000, LargeReadShares::Way::Share);
    EXPECT_EQ(shares.remembered(), 0u) << "a client whose credit is full again is forgotten";
}

TEST(LargeReadSharesTest, SpareTimeIsOwedOnlyPastItsSlackAndNotAtAllAlone) {
    LargeReadShares shares(2);
    const auto client = ClientKeys::of("127.0.3.1", "a"), fresh = ClientKeys::of("10.9.9.9", "");
    std::int64_t now = 1000000000;
    const auto read = [&](std::int64_t took, LargeReadShares::Way way) {
        shares.begin(client, now);
        now += took;
        shares.end(client, now - took, now, way);
        // Then until the whole's credit holds its reserve again, a little of the client's back.
        while (!shares.maySpare(fresh, true, now)) now += 1000;
    };
    read(125000, LargeReadShares::Way::Share);  // 25 ms past its credit, 6 ms once the whole's is back
    EXPECT_FALSE(shares.mayBegin(client, now)) << "beyond its share";
    EXPECT_TRUE(shares.maySpare(client, false, now)) << "owing less than its slack";
    for (int n = 0; n < 20; ++n) read(LargeReadShares::Slack, LargeReadShares::Way::Spare);
    EXPECT_TRUE(shares.mayBegin(client, now)) << "cheap reads in spare time cost it nothing: its credit refills";
    read(500000, LargeReadShares::Way::Spare);
    EXPECT_FALSE(shares.maySpare(client, false, now)) << "a costly one is owed past its slack";
    EXPECT_TRUE(shares.maySpare(client, true, now)) << "but spare time is its own while no other client is about";
    now += static_cast<std::int64_t>(600000 / LargeReadShares::ClientShare);
    ASSERT_TRUE(shares.mayBegin(client, now));
    read(5000000, LargeReadShares::Way::Alone);
    EXPECT_TRUE(shares.mayBegin(client, now)) << "what it took alone it does not owe";
}

TEST(LargeReadSharesTest, AnotherAddressIsAboutWhileItsReadRunsOrItsCreditRefills) {
    LargeReadShares shares(4);
    const auto mine = ClientKeys::of("127.0.3.1", "a"), other = ClientKeys::of("10.0.0.2", "b");
    std::int64_t now = 1000000000;
    shares.begin(mine, now);
    EXPECT_FALSE(shares.othersAbout(mine));
    EXPECT_FALSE(shares.othersAbout(ClientKeys::of("127.0.3.1", "c"))) << "its own address, another account";
    EXPECT_TRUE(shares.othersAbout(other)) << "its read runs";
    shares.begin(other, now);
    shares.end(other, now, now + 8000, LargeReadShares::Way::Share);
    now += 8000;
    shares.end(mine, now - 8000, now, LargeReadShares::Way::Share);
    EXPECT_TRUE(shares.othersAbout(mine)) << "its credit refills";
    now += static_cast<std::int64_t>(8000 / LargeReadShares::ClientShare);
    shares.forget(now);
    EXPECT_FALSE(shares.othersAbout(mine)) << "full again: gone";
    EXPECT_EQ(shares.remembered(), 0u);
}

TEST(LargeReadSharesTest, SpareTimeLeavesTheReadsWithinTheirSharesAReserveAndAConnection) {
    LargeReadShares shares(2);
    const auto owing = ClientKeys::of("127.0.3.1", "a"), within = ClientKeys::of("10.0.0.1", "b");
    std::int64_t now = 1000000000;
    shares.begin(owing, now);
    now += 150000;
    shares.end(owing, now - 150000, now, LargeReadShares::Way::Share);
    while (!shares.maySpare(owing, false, now)) now += 1000;
    ASSERT_FALSE(shares.mayBegin(owing, now)) << "beyond its share";
    shares.begin(owing, now);
    EXPECT_FALSE(shares.maySpare(within, true, now)) << "the last connection is left to reads within their shares";
    EXPECT_TRUE(shares.mayBegin(within, now));
    const std::int64_t ready = shares.readyAt(owing, false, now);
    EXPECT_GT(ready, now);
    EXPECT_LT(ready, INT64_MAX) << "its share's time, though no spare time may begin before a read ends";
    now += 60000;
    shares.end(owing, now - 60000, now, LargeReadShares::Way::Spare);
    EXPECT_FALSE(shares.maySpare(within, true, now)) << "the whole's credit under its reserve";
    EXPECT_TRUE(shares.mayBegin(within, now)) << "which is the reads' within their shares";
    while (!shares.maySpare(owing, false, now)) now += 1000;
    shares.begin(within, now);
    EXPECT_FALSE(shares.maySpare(owing, false, now)) << "nor beside a read within its share: the last free connection";
    shares.end(within, now, now, LargeReadShares::Way::Share);
    EXPECT_TRUE(shares.maySpare(owing, false, now));
}

TEST(LargeReadSharesTest, AClientTakesHalfTheConnectionsAtMost) {
    const std::int64_t now = 1000000000;
    for (const std::size_t connections : {1u, 2u, 4u}) {
        LargeReadShares shares(connections);
        const auto client = ClientKeys::of("127.0.3.1", "a");
        std::size_t begun = 0;
        while (begun < connections && shares.mayBegin(client, now)) {
            shares.begin(client, now);
            ++begun;
        }
        EXPECT_EQ(begun, std::max<std::size_t>(1, connections / 2)) << connections;
        EXPECT_FALSE(shares.maySpare(client, true, now)) << connections << ": alone too";
        EXPECT_TRUE(shares.mayBegin(ClientKeys::of("10.0.0.1", "b"), now)) << connections;
    }
}

}  // namespace
}  // namespace cloudbridge::service
