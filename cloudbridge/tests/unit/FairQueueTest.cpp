// The places that the pools' jobs wait in for their workers, shared fairly between clients by
// the time their jobs take, without a database: the order jobs are served in, at every length
// of an address's blocks and by account, how many workers one client's jobs may hold, who gives
// way when the places are full, and what is remembered of clients served.
#include "cloudbridge/service/shares/FairQueue.h"
#include "cloudbridge/service/shares/FairWorkerPool.h"
#include "cloudbridge/service/shares/PrefixRule.h"
#include "cloudbridge/service/shares/PrefixTree.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace cloudbridge::service {
namespace {

using namespace std::chrono_literals;

using Queue = FairQueue<std::string>;  // each job's item its name, "address account n"

/// The queue's jobs; what it refused, and the order it serves them.
struct Places {
    explicit Places(std::size_t places, std::size_t workers = 64) : queue(places, workers) {}
    Queue queue;
    std::vector<std::string> refused;
    Queue::Clock::time_point now = Queue::Clock::now();
    std::vector<Queue::Begun> running;

    void push(const std::string& address, const std::string& account, int n) { push(address, account, n, now); }
    void push(const std::string& address, const std::string& account, int n, Queue::Clock::time_point since,
              std::size_t bytes = 0) {
        const std::string name = address + " " + account + " " + std::to_string(n);
        if (auto out = queue.push({ClientKeys::of(address, account), since, name, bytes})) refused.push_back(out->item);
    }
    /// The next job begun, left running ("" when none may begin).
    std::string begin(Queue::Holding holding = Queue::Holding::WithinShares) {
        auto job = queue.pop(now, holding);
        if (!job) return "";
        std::string named = job->job.item;
        running.push_back(std::move(*job));
        return named;
    }
    /// The running job `at` (the oldest by default) ended, having taken `took` (by default as
    /// long as a job holds its worker at least).
    void end(std::size_t at = 0, Queue::Clock::duration took = PoolShares::Held) {
        queue.done(running.at(at), took, now);
        running.erase(running.begin() + static_cast<std::ptrdiff_t>(at));
    }
    /// The next job, run for `took` (the time going on meanwhile).
    std::string next(Queue::Clock::duration took = PoolShares::Held) {
        std::string named = begin();
        if (named.empty()) return named;
        now += took;
        end(running.size() - 1, took);
        return named;
    }
    /// The next job begun, once the rest of its client's places after a long job is over.
    std::string beginAfterRest() {
        std::string named = begin();
        if (named.empty() && queue.retryAt() != Queue::Clock::time_point::max()) {
            now = std::max(now, queue.retryAt());
            named = begin();
        }
        return named;
    }
    std::vector<std::string> served() {
        std::vector<std::string> order;
        for (std::string named = next(); !named.empty(); named = next()) order.push_back(named);
        return order;
    }
};

TEST(FairQueueTest, ANewcomerGoesBeforeAnotherClientsSecondAndAClientServedWaitsItsTurn) {
    Places places(16);
    places.push("10.0.0.1", "", 1);
    places.push("10.0.0.1", "", 2);
    places.push("10.0.1.1", "", 1);
    places.push("10.0.2.1", "u", 1);
    places.push("10.0.2.1", "v", 2);  // the same address with another account: one client's second
    EXPECT_EQ(places.served(), (std::vector<std::string>{"10.0.0.1  1", "10.0.1.1  1", "10.0.2.1 u 1", "10.0.0.1  2",
                                                         "10.0.2.1 v 2"}));
    // What a client used is remembered, whether others wait or none does, so that keeping one job
    // waiting does not make it count as never served.
    places.push("10.0.7.1", "", 1);
    places.push("10.0.7.1", "", 2);
    places.push("10.0.8.1", "", 1);
    EXPECT_EQ(places.next(), "10.0.7.1  1");
    EXPECT_EQ(places.next(), "10.0.8.1  1");
    places.push("10.0.8.1", "", 2);
    EXPECT_EQ(places.served(), (std::vector<std::string>{"10.0.7.1  2", "10.0.8.1  2"}));
    places.push("10.0.7.1", "", 3);
    places.push("10.0.9.1", "", 1);
    EXPECT_EQ(places.served(), (std::vector<std::string>{"10.0.9.1  1", "10.0.7.1  3"}));
    EXPECT_TRUE(places.refused.empty());
}

TEST(FairQueueTest, EachNetworkAtEveryLengthHasOneShareOfThePoolsTimeAsItsJobsTookIt) {
    // Clients that keep a job waiting all along, each job taking its client's time; the turns
    // of the last client (an honest one, its own block and account) over 600 jobs served.
    struct Client {
        const char *address, *account;
        int milliseconds;
    };
    const struct {
        const char* what;
        std::vector<Client> clients;
        double share;  // of the turns, for the last client
    } cases[] = {
        {"two clients whose jobs cost alike", {{"10.0.0.1", "", 1}, {"10.9.0.1", "h", 1}}, 0.5},
        {"a client whose jobs cost five times the honest one's", {{"10.0.0.1", "", 5}, {"10.9.0.1", "h", 1}}, 5.0 / 6},
        {"many addresses of one block", {{"10.0.0.1", "", 1}, {"10.0.0.2", "", 1}, {"10.0.0.3", "", 1}, {"10.9.0.1", "h", 1}},
         0.5},
        {"many blocks of one /16", {{"10.0.0.1", "", 1}, {"10.0.1.1", "", 1}, {"10.0.2.1", "", 1}, {"10.9.0.1", "h", 1}},
         0.5},
        {"many /16s of one /8", {{"10.0.0.1", "", 1}, {"10.1.0.1", "", 1}, {"10.2.0.1", "", 1}, {"11.9.0.1", "h", 1}},
         0.5},
        {"many accounts of one address", {{"10.0.0.1", "a", 1}, {"10.0.0.1", "b", 1}, {"10.0.0.1", "c", 1}, {"10.9.0.1", "h", 1}},
         0.5},
        {"an IPv6 subscriber's /64s in its /56",
         {{"2001:db8:1:100::1", "", 1}, {"2001:db8:1:101::1", "", 1}, {"2001:db8:1:1ff::1", "", 1}, {"2001:db8:9::1", "h", 1}},
         0.5},
        {"three /48s of one /32", {{"2001:db8:1:100::1", "", 1}, {"2001:db8:2:200::1", "", 1},
                                            {"2001:db8:ff:300::1", "", 1}, {"2001:db9::1", "h", 1}},
         0.5},
        {"the honest /48 beside another /48 of the same /32 holding three /64s",
         {{"2001:db8:1:1::1", "", 1}, {"2001:db8:1:2::1", "", 1}, {"2001:db8:1:3::1", "", 1}, {"2001:db8:2::1", "h", 1}},
         0.5},
    };
    for (const auto& one : cases) {
        Places places(64);
        std::map<std::string, const Client*> named;
        for (const Client& client : one.clients) {
            places.push(client.address, client.account, 0);
            named[std::string(client.address) + " " + client.account + " 0"] = &client;
        }
        int honest = 0;
        for (int turn = 0; turn < 600; ++turn) {
            const std::string served = places.begin();
            ASSERT_FALSE(served.empty()) << one.what;
            const Client& client = *named.at(served);
            honest += &client == &one.clients.back();
            places.now += std::chrono::milliseconds(client.milliseconds);
            places.end(0, std::chrono::milliseconds(client.milliseconds));
            places.push(client.address, client.account, 0);
        }
        EXPECT_NEAR(honest / 600.0, one.share, 0.02) << one.what;
    }
}

TEST(FairQueueTest, WithinABlockItsPlacesShareItsPartAndNoneSavesUpTimeItDidNotAskFor) {
    Places places(64);
    // Two addresses of one block take turns within it, a third block's address beside them has half.
    for (const char* address : {"10.0.0.1", "10.0.0.1", "10.0.0.2", "10.0.0.2", "10.1.0.1", "10.1.0.1"})
        places.push(address, "", 0);
    EXPECT_EQ(places.served(), (std::vector<std::string>{"10.0.0.1  0", "10.1.0.1  0", "10.0.0.2  0", "10.1.0.1  0",
                                                         "10.0.0.1  0", "10.0.0.2  0"}));
    // A client that used the pool alone for half a second is not behind a newcomer for all of
    // it: the newcomer begins at the clock (the old client's last turn), as one that comes back
    // after idling does, and is ahead by that last job's 10 ms alone.
    for (int n = 0; n < 50; ++n) {
        places.push("10.2.0.1", "", n);
        places.next(10ms);
    }
    for (int n = 0; n < 5; ++n) places.push("10.3.0.1", "", n);
    for (int n = 0; n < 4; ++n) places.push("10.2.0.1", "", n);
    std::vector<std::string> order;
    for (std::string named = places.next(4ms); !named.empty(); named = places.next(4ms)) order.push_back(named);
    EXPECT_EQ(order, (std::vector<std::string>{"10.3.0.1  0", "10.3.0.1  1", "10.3.0.1  2", "10.2.0.1  0", "10.3.0.1  3",
                                               "10.2.0.1  1", "10.3.0.1  4", "10.2.0.1  2", "10.2.0.1  3"}));
}

TEST(FairQueueTest, AClientHoldsHalfTheWorkersWhileOthersAreAboutAndAllWhileAlone) {
    Places places(64, 4);
    for (int n = 0; n < 6; ++n) places.push("10.0.0.1", "a", n);
    // Alone it takes what is free.
    EXPECT_EQ(places.begin(), "10.0.0.1 a 0");
    EXPECT_EQ(places.begin(), "10.0.0.1 a 1");
    EXPECT_EQ(places.begin(), "10.0.0.1 a 2");
    places.push("10.9.0.1", "h", 0);
    EXPECT_EQ(places.begin(), "10.9.0.1 h 0") << "a newcomer's turn comes first";
    // While the other runs, and for a while after it was last seen, the flood of long jobs holds
    // two at most.
    places.end(0, 300ms);
    EXPECT_EQ(places.begin(), "");
    places.end(0, 300ms);
    EXPECT_EQ(places.begin(), "10.0.0.1 a 3");
    EXPECT_EQ(places.begin(), "");
    places.end(1);  // the other's job
    places.now += PoolShares::Recent - 1ms;
    EXPECT_EQ(places.begin(), "") << "the other was about lately";
    EXPECT_EQ(places.queue.retryAt(), places.now + 1ms) << "until the other has been quiet long enough";
    places.now += 2ms;
    EXPECT_EQ(places.begin(), "10.0.0.1 a 4") << "quiet for a while: the flood takes any worker free";
    EXPECT_EQ(places.begin(), "10.0.0.1 a 5");
    // Short jobs go beyond their share while no other client's may begin within its own, and
    // the other's next goes first.
    Places cheap(64, 4);
    cheap.push("10.9.0.1", "h", 0);
    ASSERT_EQ(cheap.next(), "10.9.0.1 h 0");
    for (int n = 0; n < 6; ++n) cheap.push("10.0.0.1", "a", n);
    ASSERT_EQ(cheap.next(), "10.0.0.1 a 0");
    for (int n = 1; n < 5; ++n) EXPECT_EQ(cheap.begin(), "10.0.0.1 a " + std::to_string(n)) << "short: all four";
    cheap.push("10.9.0.1", "h", 1);
    EXPECT_EQ(cheap.begin(), "");
    cheap.end(0, 1ms);
    EXPECT_EQ(cheap.begin(), "10.9.0.1 h 1");
    // While stopping, what waits runs whatever the shares.
    Places stopping(64, 2);
    for (int n = 0; n < 2; ++n) stopping.push("10.0.0.1", "", n);
    stopping.push("10.9.0.1", "", 0);
    EXPECT_EQ(stopping.begin(), "10.0.0.1  0");
    EXPECT_EQ(stopping.begin(), "10.9.0.1  0");
    EXPECT_FALSE(stopping.queue.pop(stopping.now));
    EXPECT_TRUE(stopping.queue.pop(stopping.now, Queue::Holding::Anyway));
}

TEST(FairQueueTest, CheapJobsOfAClientWhoseJobsQueueHoldTheirWorkersAWhileAnotherWaitsAndOneAfterAnotherNone) {
    Places places(64, 4);
    places.push("10.0.0.1", "", 9);
    ASSERT_EQ(places.next(100us), "10.0.0.1  9");  // its jobs known to be cheap
    for (int n = 0; n < 4; ++n) places.push("10.0.0.1", "", n);
    EXPECT_EQ(places.begin(), "10.0.0.1  0");
    EXPECT_EQ(places.begin(), "10.0.0.1  1");
    places.push("10.9.0.1", "", 0);  // another's job waits that may begin
    places.end(0, 100us);
    places.end(0, 100us);
    EXPECT_EQ(places.begin(), "10.9.0.1  0");
    EXPECT_EQ(places.begin(), "") << "two cheap jobs that ended while more waited still hold the client's half";
    EXPECT_EQ(places.queue.retryAt(), places.now + PoolShares::Held - 100us) << "until Held after they began";
    // The other client's cheap job, none of its others waiting, holds nothing.
    places.end(0, 100us);
    places.push("10.9.0.1", "", 1);
    EXPECT_EQ(places.begin(), "10.9.0.1  1");
    places.now += PoolShares::Held - 100us;
    EXPECT_EQ(places.begin(), "10.0.0.1  2");
    // Beside another's long job that runs, nothing of it waiting, cheap jobs hold nothing.
    Places beside(64, 4);
    beside.push("10.5.0.1", "", 0);
    EXPECT_EQ(beside.begin(), "10.5.0.1  0");
    for (int n = 0; n < 4; ++n) beside.push("10.0.0.1", "", n);
    EXPECT_EQ(beside.begin(), "10.0.0.1  0");
    EXPECT_EQ(beside.begin(), "10.0.0.1  1");
    beside.end(1, 100us);
    beside.end(1, 100us);
    EXPECT_EQ(beside.begin(), "10.0.0.1  2") << "no other client waits: no hold";
}

TEST(FairQueueTest, TheWorkersAreSharedFromTheWidestPrefixDownWhateverTheOtherPrefixesHoldTogether) {
    // Flooding clients keep four jobs waiting each beside an honest client that was about lately
    // (its last job ended) or not: how many of their jobs may begin within their shares (on
    // workers free; known to be cheap, so that the long jobs' quarter does not bound them), and
    // whether the honest client's next job then finds a worker the flood left, or the next one
    // that frees.
    struct Client {
        const char *address, *account;
    };
    const struct {
        const char* what;
        std::size_t workers;
        std::vector<Client> flood;
        Client honest;
        bool honestAbout;
        std::size_t floodRuns;
    } cases[] = {
        // Calls without an account (sign-ins, token refreshes): their prefixes alone bound them.
        {"two /24s inside the honest client's /16", 4, {{"10.1.1.1", ""}, {"10.1.2.1", ""}}, {"10.1.3.1", ""}, true, 2},
        {"two /16s of their own beside the honest one's", 4, {{"10.1.0.1", ""}, {"10.2.0.1", ""}}, {"10.3.0.1", ""},
         true, 2},
        {"two /24s inside one other /16", 4, {{"10.1.1.1", ""}, {"10.1.2.1", ""}}, {"10.2.0.1", ""}, true, 2},
        {"two /8s of their own", 4, {{"10.0.0.1", ""}, {"11.0.0.1", ""}}, {"12.0.0.1", ""}, true, 2},
        {"three /24s beside the honest one: a worker each", 4, {{"10.1.1.1", ""}, {"10.1.2.1", ""}, {"10.1.4.1", ""}},
         {"10.1.3.1", ""}, true, 3},
        {"one address", 4, {{"10.1.1.1", ""}}, {"10.1.3.1", ""}, true, 2},
        {"two /48s inside the honest client's IPv6 /32", 4, {{"2001:db8:1::1", ""}, {"2001:db8:2::1", ""}},
         {"2001:db8:3::1", ""}, true, 2},
        {"two /64s inside the honest client's /56", 4, {{"2001:db8:1:101::1", ""}, {"2001:db8:1:102::1", ""}},
         {"2001:db8:1:103::1", ""}, true, 2},
        {"the honest client not about: the flood takes all", 4, {{"10.1.1.1", ""}, {"10.1.2.1", ""}}, {"10.1.3.1", ""},
         false, 4},
        // Calls of accounts (writes): the accounts share the workers too, beside the prefixes.
        {"two accounts in each of two /24s inside the honest client's /16", 4,
         {{"10.1.1.1", "a"}, {"10.1.1.1", "b"}, {"10.1.2.1", "c"}, {"10.1.2.1", "d"}}, {"10.1.3.1", "h"}, true, 2},
        {"one address of many accounts", 4, {{"10.1.1.1", "a"}, {"10.1.1.1", "b"}, {"10.1.1.1", "c"}}, {"10.1.3.1", "h"},
         true, 2},
        {"one account from two /16s", 6, {{"10.1.0.1", "a"}, {"10.2.0.1", "a"}}, {"10.3.0.1", "h"}, true, 3},
        {"two accounts from two /8s of their own", 6, {{"10.0.0.1", "a"}, {"11.0.0.1", "b"}}, {"12.0.0.1", "h"}, true,
         4},
        // Each share is its parent's divided, not the whole divided again at each length.
        {"three /16s of another /8: a third of its half each", 8, {{"10.1.0.1", ""}, {"10.2.0.1", ""}, {"10.3.0.1", ""}},
         {"11.0.0.1", ""}, true, 3},
        {"three /48s of another IPv6 /32", 8, {{"2001:db8:1::1", ""}, {"2001:db8:2::1", ""}, {"2001:db8:3::1", ""}},
         {"2001:db9::1", ""}, true, 3},
    };
    for (const auto& one : cases) {
        Places places(64, one.workers);
        if (one.honestAbout) {
            places.push(one.honest.address, one.honest.account, 0);
            ASSERT_FALSE(places.next().empty()) << one.what;
        }
        for (const Client& client : one.flood) {
            places.push(client.address, client.account, 9);
            ASSERT_FALSE(places.next(1ms).empty()) << one.what;
        }
        for (int n = 0; n < 4; ++n)
            for (const Client& client : one.flood) places.push(client.address, client.account, n);
        std::size_t began = 0;
        while (!places.begin(Queue::Holding::Strictly).empty()) ++began;
        EXPECT_EQ(began, one.floodRuns) << one.what;
        places.push(one.honest.address, one.honest.account, 1);
        const std::string honest = std::string(one.honest.address) + " " + one.honest.account + " 1";
        if (began < one.workers) {
            EXPECT_EQ(places.begin(), honest) << one.what << ": on a worker the flood left free";
            continue;
        }
        // Every worker is taken: one of the flood's costly jobs ends.
        places.end(0, 100ms);
        EXPECT_EQ(places.begin(), honest) << one.what << ": the next worker free is the honest client's";
        EXPECT_EQ(places.begin(), "") << one.what << ": and the flood, with the honest client about, takes no other";
    }
}

TEST(PrefixRuleTest, EachPrefixsShareIsItsParentsDividedBetweenItsPartsAbout) {
    const struct {
        const char* what;
        std::size_t whole;
        std::array<std::size_t, PrefixRule::Levels> about;
        std::size_t least;
        PrefixRule::Shares shares;
    } cases[] = {
        {"alone at every length", 4, {1, 1, 1, 1}, 1, {4, 4, 4, 4}},
        {"halved at the /8, halved again within it", 8, {2, 2, 1, 1}, 1, {4, 2, 2, 2}},
        {"a third of a half", 12, {2, 3, 1, 2}, 0, {6, 2, 2, 1}},
        {"many parts: one each at least", 4, {2, 255, 3, 1}, 1, {2, 1, 1, 1}},
        {"many parts, no least: nothing", 4, {2, 255, 3, 1}, 0, {2, 0, 0, 0}},
        {"no parts counted counts as one", 6, {0, 2, 0, 1}, 1, {6, 3, 3, 3}},
    };
    for (const auto& one : cases)
        EXPECT_EQ(PrefixRule::along(one.whole, [&](std::size_t level) { return one.about[level]; }, one.least), one.shares)
            << one.what;
}

TEST(PrefixTreeTest, EachLeafsShareIsItsParentsDividedBetweenTheNodesPartsAboutThere) {
    // A tree whose parts stay about for 10 s after they last held some.
    struct Nothing {};
    using Tree = PrefixTree<Nothing>;
    const auto now = Tree::Clock::now();
    const struct {
        const char* what;
        std::size_t whole, least;
        std::vector<const char*> holding;               // hold some now
        std::vector<std::pair<const char*, int>> held;  // stopped holding so many seconds ago
        std::vector<const char*> made;                  // in the tree, never holding
        const char* asked;                              // in the tree or a newcomer
        PrefixRule::Shares shares;
        // Then held what went elsewhere (a read moved on), stopped so many seconds ago.
        std::vector<std::pair<const char*, int>> elsewhere = {};
    } cases[] = {
        {"alone: the whole at every length", 8, 1, {}, {}, {}, "10.1.1.1", {8, 8, 8, 8}},
        {"each length divides its parent's share, never the whole again", 8, 1,
         {"10.1.1.1", "11.1.1.1", "10.2.1.1", "10.1.2.1"}, {}, {}, "10.1.1.1", {4, 2, 1, 1}},
        {"a newcomer counts once beside those about", 12, 1, {"10.1.1.1", "10.1.1.2"}, {}, {}, "10.1.1.3",
         {12, 12, 12, 4}},
        {"a part in the tree that holds nothing is not about", 8, 1, {"10.1.1.1"}, {}, {"11.1.1.1", "10.2.1.1"},
         "10.1.1.1", {8, 8, 8, 8}},
        {"nor one whose linger is past; one within it is", 9, 1, {"10.1.1.1"}, {{"11.1.1.1", 5}, {"12.1.1.1", 11}}, {},
         "10.1.1.1", {4, 4, 4, 4}},
        {"a part that held and holds again counts once", 8, 1, {"10.1.1.1", "11.1.1.1"}, {{"11.1.1.1", 5}}, {},
         "10.1.1.1", {4, 4, 4, 4}},
        {"nor one whose holds all went elsewhere", 9, 1, {"10.1.1.1"}, {}, {}, "10.1.1.1", {9, 9, 9, 9},
         {{"11.1.1.1", 5}, {"12.1.1.1", 1}}},
        {"one that held before keeps what remains of that linger", 9, 1, {"10.1.1.1"},
         {{"11.1.1.1", 5}, {"12.1.1.1", 11}}, {}, "10.1.1.1", {4, 4, 4, 4}, {{"11.1.1.1", 3}, {"12.1.1.1", 1}}},
        {"many parts: the least each", 4, 1, {"10.1.1.1", "10.2.1.1", "10.3.1.1", "10.4.1.1", "10.5.1.1"}, {}, {},
         "10.9.1.1", {4, 1, 1, 1}},
        {"no least: nothing", 4, 0, {"10.1.1.1", "10.2.1.1", "10.3.1.1", "10.4.1.1", "10.5.1.1"}, {}, {}, "10.9.1.1",
         {4, 0, 0, 0}},
        {"IPv6 at its own lengths", 8, 1, {"2001:db8::1", "2001:db9::1"}, {}, {}, "2001:db8:0:1::1", {4, 4, 4, 2}},
    };
    for (const auto& one : cases) {
        Tree tree(1, PoolShares::Recent);
        const auto hold = [&](const char* address, bool holding, Tree::Clock::time_point at) {
            for (Tree::Node* node : tree.reach(ClientKeys::prefixesOf(address))) tree.holds(*node, holding, at);
        };
        for (const auto& [address, ago] : one.held) {
            hold(address, true, now - std::chrono::seconds(ago + 1));
            hold(address, false, now - std::chrono::seconds(ago));
        }
        for (const auto& [address, ago] : one.elsewhere) {
            for (Tree::Node* node : tree.reach(ClientKeys::prefixesOf(address)))
                tree.holds(*node, true, now - std::chrono::seconds(ago + 1));
            for (Tree::Node* node : tree.reach(ClientKeys::prefixesOf(address)))
                tree.holds(*node, false, now - std::chrono::seconds(ago), false);
        }
        for (const char* address : one.holding) hold(address, true, now);
        for (const char* address : one.made) tree.reach(ClientKeys::prefixesOf(address));
        const Tree::Along along = std::as_const(tree).along(ClientKeys::prefixesOf(one.asked));
        EXPECT_EQ(tree.shares(along, one.whole, one.least, now), one.shares) << one.what;
    }
}

TEST(FairQueueTest, LongJobsOfAnyNumberOfClientsLeaveShortOnesAWorker) {
    // An honest client whose jobs are short beside attackers, each its own /16 (or IPv6 /32, or
    // /24 of the honest client's /16), one job at a time of 300 ms each: on four workers.
    const struct {
        const char* what;
        const char* format;  // of the n-th attacker's address
        const char* honest;
    } cases[] = {
        {"IPv4 /16s", "%d.1.0.1", "0.9.0.1"},
        {"IPv6 /32s", "2001:%x::1", "2002:9::1"},
        {"IPv4 /24s inside the honest client's /16", "11.9.%d.1", "11.9.0.1"},
    };
    for (const auto& one : cases)
        for (int attackers : {3, 4, 255}) {
            const std::string what = std::string(one.what) + ", " + std::to_string(attackers);
            const std::string honest = std::string(one.honest) + " h ";
            Places places(1024, 4);
            places.push(one.honest, "h", 0);
            ASSERT_EQ(places.next(), honest + "0") << what;
            for (int n = 1; n <= attackers; ++n) {
                char address[64];
                std::snprintf(address, sizeof address, one.format, n);
                places.push(address, "", 0);
            }
            // Jobs not known to be short take a quarter of the workers, whoever's they are.
            std::size_t began = 0;
            while (!places.begin().empty()) ++began;
            EXPECT_EQ(began, 1u) << what;
            places.now += 300ms;
            int next = 1;
            places.push(one.honest, "h", next);
            EXPECT_EQ(places.begin(), honest + std::to_string(next)) << what << ": on the worker they left";
            // Round after round a long job ends and its client sends another; newcomers' first
            // jobs go before others' second ones, and the honest client's worker stays its own.
            const auto honestAt = [&] {
                std::size_t at = 0;
                while (at < places.running.size() && places.running[at].job.item.find(" h ") == std::string::npos) ++at;
                return at;
            };
            for (int round = 0; round < attackers + 8; ++round) {
                const std::size_t oldest = honestAt() == 0 ? 1 : 0;
                const std::string ended = places.running.at(oldest).job.item;
                places.end(oldest, 300ms);
                places.push(ended.substr(0, ended.find(' ')), "", round + 1);
                ASSERT_LT(honestAt(), places.running.size()) << what << ", round " << round;
                std::string first = places.begin();
                // With no other attacker's job waiting, the one that ended rests after it while
                // the honest client is about; the honest job ends meanwhile.
                const bool rested = first.empty();
                if (rested) {
                    places.end(honestAt(), 1ms);
                    first = places.beginAfterRest();
                }
                EXPECT_FALSE(first.empty()) << what << ", round " << round;
                if (round + 3 < attackers) {
                    EXPECT_EQ(first.substr(first.size() - 2), " 0") << what << ", round " << round << ": a newcomer's";
                }
                EXPECT_EQ(places.begin(), "") << what << ", round " << round;
                if (!rested) {
                    places.end(honestAt(), 1ms);
                    EXPECT_EQ(places.begin(), "") << what << ", round " << round << ": the honest client's worker is left";
                }
                places.push(one.honest, "h", ++next);
                EXPECT_EQ(places.begin(), honest + std::to_string(next)) << what << ", round " << round;
                places.now += 100ms;
            }
            EXPECT_TRUE(places.refused.empty()) << what;
        }
}

TEST(FairQueueTest, LongJobsTogetherHoldAQuarterOfTheWorkersWhileShortJobsAreAbout) {
    // Newcomers, each its own /16 inside 127/8 beside a short client's, one job each not known
    // to be short: how many of theirs begin, the workers free, and whether the short client's
    // next two jobs then begin on those left.
    const struct {
        const char* what;
        std::size_t workers;
        int newcomers;
        Queue::Clock::duration shortAgo;  // when the short client's job ended
        std::size_t began;
    } cases[] = {
        {"255 beside a short client, four workers", 4, 255, 0s, 1},
        {"3 beside a short client, four workers", 4, 3, 0s, 1},
        {"255 beside a short client, eight workers", 8, 255, 0s, 2},
        {"255, no short job within Recent: every worker", 4, 255, PoolShares::Recent, 4},
    };
    for (const auto& one : cases) {
        Places places(1024, one.workers);
        places.push("127.0.90.1", "h", 0);
        ASSERT_EQ(places.next(1ms), "127.0.90.1 h 0") << one.what;
        places.now += one.shortAgo;
        for (int n = 1; n <= one.newcomers; ++n) places.push(std::string("127.").append(std::to_string(n)).append(".0.1"), "", 0);
        std::size_t began = 0;
        while (!places.begin().empty()) ++began;
        EXPECT_EQ(began, one.began) << one.what;
        if (began == one.workers) continue;
        for (int n = 1; n <= 2; ++n) places.push("127.0.90.1", "h", n);
        EXPECT_EQ(places.begin(), "127.0.90.1 h 1") << one.what;
        EXPECT_EQ(places.begin(), "127.0.90.1 h 2") << one.what << ": beyond its share";
        places.now += 1ms;  // none of the newcomers' begins on the workers the short jobs leave
        places.end(places.running.size() - 1, 1ms);
        places.end(places.running.size() - 1, 1ms);
        EXPECT_EQ(places.begin(), "") << one.what;
    }
}

TEST(FairQueueTest, ALongJobsPlacesRestByTheirSharesWhileShortJobsAreAbout) {
    // On four workers, a client's job of one second ends beside a short client's (whose short
    // job ended when the case says): how long the client's next job waits, the workers free.
    const struct {
        const char* what;
        const char* address;
        std::vector<const char*> others;  // clients whose jobs ran meanwhile: about
        Queue::Clock::duration shortAgo;  // when the short client's job ended, before the long one
        Queue::Clock::duration took;
        Queue::Clock::duration rest;
    } cases[] = {
        {"a /16 of its own: half the workers its share", "10.1.0.1", {}, 0s, 1s, 1s},
        {"two /24s inside the short client's /16: one worker each", "10.9.1.1", {"10.9.2.1"}, 0s, 1s, 3s},
        {"the same, its job twice as long", "10.9.1.1", {"10.9.2.1"}, 0s, 2s, 6s},
        {"no short job within Recent: alone, its share every worker", "10.1.0.1", {}, PoolShares::Recent, 1s, 0s},
        {"a job short of Long", "10.1.0.1", {}, 0s, PoolShares::Long - 1ms, 0s},
    };
    for (const auto& one : cases) {
        Places places(64, 4);
        places.push("10.9.0.1", "h", 0);
        ASSERT_EQ(places.next(1ms), "10.9.0.1 h 0") << one.what;
        places.now += one.shortAgo;
        for (const char* other : one.others) {
            places.push(other, other, 0);
            ASSERT_NE(places.next(1ms), "") << one.what;
        }
        const std::string client = std::string(one.address) + " a ";
        places.push(one.address, "a", 0);
        ASSERT_EQ(places.begin(), client + "0") << one.what;
        places.now += one.took;
        places.end(places.running.size() - 1, one.took);
        places.push(one.address, "a", 1);
        if (one.rest > 0s) {
            places.now += one.rest - 1ms;
            EXPECT_EQ(places.begin(), "") << one.what << ": it rests";
            EXPECT_EQ(places.queue.retryAt(), places.now + 1ms) << one.what;
            places.now += 1ms;
        }
        EXPECT_EQ(places.begin(), client + "1") << one.what;
    }
}

TEST(FairQueueTest, AShortClientInsideAPrefixThatRestsDoesNotWaitForItsNeighboursLongJobs) {
    // On four workers beside three other /16s, a neighbour's /24 inside the short client's /16
    // ends a job of one second: the /16 rests three seconds for it. Which of the next jobs wait.
    const struct {
        const char* what;
        const char* address;
        const char* account;
        std::size_t bytes;
        bool waits;
    } cases[] = {
        {"the short client's short job", "10.9.0.1", "h", 0, false},
        {"a newcomer of the /16, not known short", "10.9.3.1", "n", 0, true},
        {"the neighbour's next job", "10.9.1.1", "a", 0, true},
        {"the short client's large call", "10.9.0.1", "h", PoolShares::LargeBytes, true},
    };
    for (const auto& one : cases) {
        Places places(64, 4);
        places.push("10.9.0.1", "h", 0);
        ASSERT_EQ(places.next(1ms), "10.9.0.1 h 0") << one.what;
        for (const char* other : {"10.1.0.1", "10.2.0.1", "10.3.0.1"}) {
            places.push(other, other, 0);
            ASSERT_NE(places.next(1ms), "") << one.what;
        }
        places.push("10.9.1.1", "a", 0);
        ASSERT_EQ(places.begin(), "10.9.1.1 a 0") << one.what;
        places.now += 1s;
        places.end(places.running.size() - 1, 1s);
        places.push(one.address, one.account, 1, places.now, one.bytes);
        const std::string job = std::string(one.address) + " " + one.account + " 1";
        EXPECT_EQ(places.begin(), one.waits ? "" : job) << one.what;
        if (one.waits) {
            EXPECT_EQ(places.beginAfterRest(), job) << one.what << ": once the rest is over";
        }
    }
}

TEST(FairQueueTest, LargeCallsOfAllClientsRestTogetherAsOneClassBesideShortCallsAbout) {
    // On four workers, newcomers each of its own /16 in 127/8 send one call each, of the size the
    // case says, beside short clients; the first runs 300 ms: how long the next newcomer's first
    // call then waits, and that meanwhile a client's small call begins, though its own calls ran
    // long once and so are not known short.
    constexpr std::size_t Large = PoolShares::LargeBytes;
    const struct {
        const char* what;
        int newcomers;
        std::size_t bytes;
        std::vector<const char*> shortClients;  // whose 1 ms calls ended just before
        const char* small;  // the client whose small calls ran long once
        Queue::Clock::duration rest;
    } cases[] = {
        {"255 large: the class is one part beside the short client's /8", 255, Large, {"127.0.90.1"}, "127.0.80.1", 300ms},
        {"3 large: likewise", 3, Large, {"127.0.90.1"}, "127.0.80.1", 300ms},
        {"255 large beside short calls of two other /8s: a worker the class's share", 255, Large,
         {"10.9.0.1", "11.9.0.1"}, "10.8.0.1", 900ms},
        {"255 not large: no class, each a first call", 255, Large - 1, {"127.0.90.1"}, "127.0.80.1", 0ms},
        {"255 large, no short call about: every worker theirs", 255, Large, {}, "127.0.80.1", 0ms},
    };
    for (const auto& one : cases) {
        Places places(1024, 4);
        // A small call that ran long once, then a short one: not known short on average.
        places.push(one.small, "s", 0, places.now);
        ASSERT_FALSE(places.next(300ms).empty()) << one.what;
        places.now += 1s;
        places.push(one.small, "s", 1, places.now);
        ASSERT_FALSE(places.next(1ms).empty()) << one.what;
        if (one.shortClients.empty()) places.now += PoolShares::Recent;
        for (const char* address : one.shortClients) {
            places.push(address, "h", 0, places.now);
            ASSERT_FALSE(places.next(1ms).empty()) << one.what;
        }
        const auto newcomer = [](int n) { return std::string("127.").append(std::to_string(n)).append(".0.1"); };
        for (int n = 1; n <= one.newcomers; ++n) places.push(newcomer(n), "", 0, places.now, one.bytes);
        std::size_t began = 0;
        while (!places.begin().empty()) ++began;
        EXPECT_EQ(began, one.shortClients.empty() ? 4u : 1u) << one.what << ": calls not known short hold a quarter";
        if (began != 1) continue;
        places.now += 300ms;
        places.end(0, 300ms);
        if (one.rest > 0ms) {
            EXPECT_EQ(places.begin(), "") << one.what << ": the class rests";
            EXPECT_EQ(places.queue.retryAt(), places.now + one.rest) << one.what;
            places.push(one.small, "s", 2, places.now);
            EXPECT_EQ(places.begin(), std::string(one.small).append(" s 2")) << one.what << ": a small call does not wait for the class";
            places.now += 1ms;
            places.end(0, 1ms);
            places.now += one.rest - 2ms;
            EXPECT_EQ(places.begin(), "") << one.what << ": the class rests";
            places.now += 1ms;
        }
        EXPECT_NE(places.begin(), "") << one.what;
    }
}

TEST(FairQueueTest, ALargeCallIsLongWhoeverSendsIt) {
    // On four workers, a newcomer's call holds the quarter for long calls beside a client whose
    // calls are known short: that client's large call waits for the quarter, its small one not.
    Places places(64, 4);
    for (int n = 0; n < 3; ++n) {
        places.push("10.9.0.1", "h", n);
        ASSERT_EQ(places.next(1ms), "10.9.0.1 h " + std::to_string(n));
    }
    places.push("10.1.0.1", "", 0);
    ASSERT_EQ(places.begin(), "10.1.0.1  0");
    places.push("10.9.0.1", "h", 3, places.now, PoolShares::LargeBytes);
    EXPECT_EQ(places.begin(), "") << "a large call of a client known short";
    places.now += 300ms;
    places.end(0, 300ms);
    EXPECT_EQ(places.begin(), "10.9.0.1 h 3") << "once the quarter is free";
    places.push("10.1.0.1", "", 1);
    places.push("10.9.0.1", "h", 4);
    EXPECT_EQ(places.begin(), "10.9.0.1 h 4") << "its small call beside its large one";
    EXPECT_EQ(places.begin(), "") << "the newcomer's next: it rests, and the quarter is the large call's";
}

TEST(FairQueueTest, AShortClientIsJudgedByWhatItsJobsTakeOnAverage) {
    // Beside long jobs holding their quarter of the workers, whether the client's next job takes
    // one of those they leave, after its jobs took what each case says.
    const struct {
        const char* what;
        std::vector<Queue::Clock::duration> took;
        bool known;
    } cases[] = {
        {"short jobs", {1ms, 1ms, 1ms}, true},
        {"short jobs and one slow", {1ms, 1ms, 1ms, 1ms, 150ms}, true},
        {"a long job", {300ms}, false},
        {"a long job and then a few short ones", {300ms, 1ms, 1ms, 1ms}, false},
        {"a long job long ago and many short since", {300ms, 1ms, 1ms, 1ms, 1ms, 1ms, 1ms, 1ms, 1ms, 1ms, 1ms}, true},
    };
    for (const auto& one : cases) {
        Places places(64, 4);
        places.push("10.8.0.1", "", 0);
        ASSERT_FALSE(places.next(1ms).empty()) << one.what;  // a short job lately: the reserve is kept
        int n = 0;
        for (const auto took : one.took) {
            places.push("10.9.0.1", "h", n++);
            ASSERT_FALSE(places.beginAfterRest().empty()) << one.what;
            places.now += took;
            places.end(0, took);
        }
        places.now += 1s;  // the rest of its places after a long job over
        for (const char* address : {"10.1.0.1", "10.2.0.1", "10.3.0.1"}) places.push(address, "", 0);
        EXPECT_NE(places.begin(), "") << one.what;
        EXPECT_EQ(places.begin(), "") << one.what;
        places.push("10.9.0.1", "h", n);
        EXPECT_EQ(places.begin() == "10.9.0.1 h " + std::to_string(n), one.known) << one.what;
    }
}

TEST(FairQueueTest, AJobInProgressCountsForItsClientsTurnAsItRuns) {
    Places places(64, 4);
    places.push("10.1.0.1", "", 0);
    places.push("10.2.0.1", "", 0);
    EXPECT_EQ(places.begin(), "10.1.0.1  0");
    EXPECT_EQ(places.begin(), "10.2.0.1  0");
    places.now += 5ms;
    places.end(1, 5ms);  // the second's ends; the first's runs on, 200 ms in all
    places.now += 195ms;
    places.push("10.1.0.1", "", 1);
    places.push("10.2.0.1", "", 1);
    EXPECT_EQ(places.begin(), "10.2.0.1  1") << "the client whose job still runs has used more";
}

TEST(FairQueueTest, AClientAloneIsHeldBackByNoShareAndNoHold) {
    // Alone, however its jobs queue, cheap ones hold nothing and costly ones take every worker.
    Places places(64, 4);
    for (int n = 0; n < 8; ++n) places.push("10.0.0.1", "a", n);
    for (int n = 0; n < 4; ++n) EXPECT_EQ(places.begin(), "10.0.0.1 a " + std::to_string(n));
    places.end(0, 100us);
    EXPECT_EQ(places.begin(), "10.0.0.1 a 4") << "a cheap job alone holds no worker";
    places.now += 500ms;
    for (int n = 0; n < 4; ++n) places.end(0, 500ms);
    for (int n = 5; n < 8; ++n) EXPECT_EQ(places.begin(), "10.0.0.1 a " + std::to_string(n)) << "long, alone";
}

TEST(FairQueueTest, InFullPlacesTheClientHoldingMostGivesWayNeverTheNewcomer) {
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> flood;  // address, account
        std::string refused;
    } cases[] = {
        {"one address", {{"10.0.0.1", ""}, {"10.0.0.1", ""}, {"10.0.0.1", ""}, {"10.0.0.1", ""}}, "10.0.0.1  3"},
        {"many addresses of one block",
         {{"10.0.0.1", ""}, {"10.0.0.2", ""}, {"10.0.0.3", ""}, {"10.0.0.4", ""}},
         "10.0.0.4  3"},
        {"one account from many blocks", {{"10.0.1.1", "u"}, {"10.0.2.1", "u"}, {"10.0.3.1", "u"}, {"10.0.4.1", "u"}},
         "10.0.4.1 u 3"},
        {"one IPv6 subscriber's addresses",
         {{"2001:db8:1:2::1", ""}, {"2001:db8:1:2::2", ""}, {"2001:db8:1:2::3", ""}, {"2001:db8:1:2::4", ""}},
         "2001:db8:1:2::4  3"},
        {"many /64s of one /48",
         {{"2001:db8:1:2::1", ""}, {"2001:db8:1:3::1", ""}, {"2001:db8:1:4::1", ""}, {"2001:db8:1:5::1", ""}},
         "2001:db8:1:5::1  3"},
    };
    for (const auto& one : cases) {
        Places places(4);
        int n = 0;
        for (const auto& [address, account] : one.flood) places.push(address, account, n++);
        ASSERT_TRUE(places.refused.empty()) << one.what;
        places.push("10.9.9.9", "", 99);
        EXPECT_EQ(places.refused, std::vector<std::string>{one.refused}) << one.what;
        const auto served = places.served();
        ASSERT_EQ(served.size(), 4u) << one.what;
        EXPECT_EQ(served[1], "10.9.9.9  99") << one.what << ": the newcomer's turn comes after the first served";
    }
    // A client's own second job in full places of others' first ones is its own to give way.
    Places places(3);
    for (const char* address : {"10.0.1.1", "10.0.2.1", "10.0.3.1"}) places.push(address, "", 1);
    places.push("10.0.1.1", "", 2);
    EXPECT_EQ(places.refused, std::vector<std::string>{"10.0.1.1  2"});
    // Of clients holding as many, the one that used most gives way, whatever came last.
    Places used(2);
    used.push("10.1.0.1", "", 0);
    ASSERT_EQ(used.next(), "10.1.0.1  0");
    used.push("10.1.0.1", "", 1);
    used.push("10.2.0.1", "", 0);
    used.push("10.3.0.1", "", 0);
    EXPECT_EQ(used.refused, std::vector<std::string>{"10.1.0.1  1"});
}

TEST(FairQueueTest, JobsPastTheirTimeAreTakenOutAndAFloodOfNewAddressesIsNotAllRemembered) {
    Places places(8);
    const auto now = places.now;
    places.push("10.0.0.1", "", 1, now - 20s);
    places.push("10.0.0.1", "", 2, now);
    places.push("10.0.1.1", "", 1, now - 20s);
    auto late = places.queue.olderThan(now - 10s, now);
    ASSERT_EQ(late.size(), 2u);
    EXPECT_EQ(places.queue.size(), 1u);
    EXPECT_EQ(places.served(), std::vector<std::string>{"10.0.0.1  2"});
    // Each job of its own address and account, IPv4 and IPv6, each costing more than the last
    // (so that every client served stays above the clock): what is remembered stays bounded.
    for (int i = 0; i < 5000; ++i) {
        char address[64];
        if (i % 2) std::snprintf(address, sizeof address, "10.1.%d.%d", i / 250 % 250, i % 250);
        else std::snprintf(address, sizeof address, "2001:db8:%x:%x:%x::1", i, i * 7, i * 13);
        places.push(address, "account " + std::to_string(i), i);
        ASSERT_EQ(places.next(std::chrono::milliseconds(i)), std::string(address) + " account " + std::to_string(i) + " " +
                                                                  std::to_string(i));
        EXPECT_LE(places.queue.remembered(), Queue::RememberedPerPlace * 8) << i;
    }
    EXPECT_TRUE(places.refused.empty());
}

TEST(FairWorkerPoolTest, RunsEveryJobOnItsThreadsBeforeItEnds) {
    std::atomic<int> ran{0};
    std::mutex mutex;
    std::set<std::size_t> workers;
    {
        FairWorkerPool pool(3, 1000, 60s);
        for (int i = 0; i < 100; ++i)
            EXPECT_TRUE(pool.post(ClientKeys::of("10.0." + std::to_string(i % 7) + ".1", ""),
                                  [&](std::size_t worker) {
                                      std::lock_guard lock(mutex);
                                      workers.insert(worker);
                                      ++ran;
                                  },
                                  [](FairWorkerPool::Refusal) { ADD_FAILURE() << "refused"; }));
    }
    EXPECT_EQ(ran, 100) << "the places are run out before the threads end";
    for (std::size_t worker : workers) EXPECT_LT(worker, 3u);
}

/// Jobs held until they are let go, and what happened to each, in order.
struct HeldJobs {
    std::mutex mutex;
    std::condition_variable changed;
    std::set<std::string> open;
    bool all = false;  // every job let go, those to come too
    std::vector<std::string> done, began;

    void note(std::vector<std::string>& list, std::string what) {
        std::lock_guard lock(mutex);
        list.push_back(std::move(what));
        changed.notify_all();
    }
    bool waitFor(const std::vector<std::string>& list, std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, 60s, [&] { return list.size() >= count; });
    }
    void letGo(const std::string& name) {
        std::lock_guard lock(mutex);
        open.insert(name);
        changed.notify_all();
    }
    void letAllGo() {
        std::lock_guard lock(mutex);
        all = true;
        changed.notify_all();
    }
    bool post(FairWorkerPool& pool, const char* address, std::string name) {
        return pool.post(
            ClientKeys::of(address, ""),
            [this, name](std::size_t worker) {
                note(began, name);
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return all || open.count(name) > 0; });
                lock.unlock();
                note(done, name + " ran on " + std::to_string(worker));
            },
            [this, name](FairWorkerPool::Refusal why) {
                note(done, name + (why == FairWorkerPool::Refusal::GaveWay ? " gave way" : " too late"));
            });
    }
};

/// Declared after a pool, it lets every held job go before the pool's end runs the rest, so
/// that a test that fails while jobs are held fails instead of waiting for good.
struct LetGoAtEnd {
    HeldJobs& held;
    ~LetGoAtEnd() { held.letAllGo(); }
};

TEST(FairWorkerPoolTest, AJobWaitsItsTurnOrIsRefusedAsTooLateOrForANewcomer) {
    HeldJobs held;
    {
        FairWorkerPool pool(1, 2, 60s);
        LetGoAtEnd letGo{held};
        ASSERT_TRUE(held.post(pool, "10.0.0.1", "first"));
        ASSERT_TRUE(held.waitFor(held.began, 1));
        // The worker holds the first: two more fill the places, and a newcomer takes one.
        ASSERT_TRUE(held.post(pool, "10.0.0.1", "second"));
        ASSERT_TRUE(held.post(pool, "10.0.0.1", "third"));
        ASSERT_TRUE(held.post(pool, "10.0.5.1", "newcomer"));
        ASSERT_TRUE(held.waitFor(held.done, 1));
        EXPECT_EQ(held.done.front(), "third gave way");
        for (const char* name : {"first", "second", "newcomer"}) held.letGo(name);
        ASSERT_TRUE(held.waitFor(held.done, 4));
    }
    EXPECT_EQ(held.done, (std::vector<std::string>{"third gave way", "first ran on 0", "newcomer ran on 0", "second ran on 0"}));
}

TEST(FairWorkerPoolTest, AnotherClientsJobRunsWhileOneClientsCostlyJobsHoldTheirShare) {
    HeldJobs held;
    {
        FairWorkerPool pool(2, 16, 60s);
        LetGoAtEnd letGo{held};
        held.letGo("honest 1");
        ASSERT_TRUE(held.post(pool, "10.0.9.1", "honest 1"));  // the honest client is about
        ASSERT_TRUE(held.waitFor(held.done, 1));
        for (const char* name : {"costly 1", "costly 2", "costly 3"}) ASSERT_TRUE(held.post(pool, "10.0.0.1", name));
        ASSERT_TRUE(held.waitFor(held.began, 2));
        ASSERT_TRUE(held.post(pool, "10.0.9.1", "honest 2"));
        ASSERT_TRUE(held.waitFor(held.began, 3));
        EXPECT_EQ(held.began.back(), "honest 2") << "on the worker the costly ones left";
        held.letGo("honest 2");
        ASSERT_TRUE(held.waitFor(held.done, 2));
        EXPECT_EQ(held.done.back().rfind("honest 2 ran on ", 0), 0u) << held.done.back();
        for (const char* name : {"costly 1", "costly 2", "costly 3"}) held.letGo(name);
    }
    EXPECT_EQ(held.done.size(), 5u);
}

TEST(FairWorkerPoolTest, AJobIsRefusedAtItsDeadlineWhileTheWorkersRunOthers) {
    HeldJobs held;
    {
        FairWorkerPool pool(1, 16, 100ms);
        LetGoAtEnd letGo{held};
        ASSERT_TRUE(held.post(pool, "10.0.0.1", "first"));
        ASSERT_TRUE(held.waitFor(held.began, 1));
        ASSERT_TRUE(held.post(pool, "10.0.5.1", "late"));
        ASSERT_TRUE(held.waitFor(held.done, 1)) << "refused at its deadline, the only worker held all along";
        EXPECT_EQ(held.done.front(), "late too late");
        held.letGo("first");
        ASSERT_TRUE(held.waitFor(held.done, 2));
    }
    EXPECT_EQ(held.done, (std::vector<std::string>{"late too late", "first ran on 0"}));
}

TEST(FairWorkerPoolTest, TheServicesOwnJobsGoFirstWhateverTheClientsHoldAndNeverGiveWay) {
    HeldJobs held;
    {
        FairWorkerPool pool(1, 1, 60s);
        LetGoAtEnd letGo{held};
        ASSERT_TRUE(held.post(pool, "10.0.0.1", "first"));
        ASSERT_TRUE(held.waitFor(held.began, 1));
        ASSERT_TRUE(held.post(pool, "10.0.5.1", "client"));  // the places are full
        ASSERT_TRUE(pool.postOwn([&held](std::size_t worker) { held.note(held.began, "own on " + std::to_string(worker)); }));
        held.letGo("first");
        held.letGo("client");
        ASSERT_TRUE(held.waitFor(held.done, 2));
    }
    EXPECT_EQ(held.began, (std::vector<std::string>{"first", "own on 0", "client"})) << "before the waiting client's";
    EXPECT_EQ(held.done, (std::vector<std::string>{"first ran on 0", "client ran on 0"})) << "no client gave way to it";
}

}  // namespace
}  // namespace cloudbridge::service
