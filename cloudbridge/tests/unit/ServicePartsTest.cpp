// The service's parts that need neither a database nor a network: the health of the database
// as the workers see it, the worker pool, the connections' caps, and the command line.
#include "cloudbridge/service/front/ConnectionGate.h"
#include "cloudbridge/service/database/DatabaseHealth.h"
#include "cloudbridge/service/front/HeadReading.h"
#include "cloudbridge/service/program/Settings.h"

#include <gtest/gtest.h>

#include <gio/gio.h>

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <set>

namespace cloudbridge::service {
namespace {

using namespace std::chrono_literals;

// Time is a variable the test moves by hand, so the delays are checked to the millisecond and
// nothing sleeps. With a first delay of 40ms and a longest of 100ms, the tries fall due 40, then
// 80, then 100ms apart, since the doubled 160 is bounded.
TEST(DatabaseHealthTest, AnOutageIsLoggedOnceAndTriedAgainAfterDoublingDelays) {
    std::vector<std::string> lines;
    auto now = DatabaseHealth::Clock::now();
    // The clock captures `now` by reference, so adding to `now` later moves the time the health
    // sees; a copy would freeze it at the start.
    DatabaseHealth health([&](const std::string& line) { lines.push_back(line); }, 40ms, 100ms, [&] { return now; });
    EXPECT_TRUE(health.mayConnect());
    // reached() returns the epoch that begins with it. A connection keeps that value and hands it
    // back to lost(), which can then tell a connection of the present from one made before an
    // outage.
    const auto first = health.reached();
    // The first of these losses opens the outage and writes the line; the four after it neither
    // write again nor push back the first try, which still falls due at 40ms.
    for (int i = 0; i < 5; ++i) health.lost("connection refused", first);  // every worker finds it
    EXPECT_TRUE(health.down());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("connection refused"), std::string::npos);
    now += 39ms;
    EXPECT_FALSE(health.mayConnect()) << "no try before the first delay";
    now += 1ms;
    EXPECT_TRUE(health.mayConnect());
    // The call that answered true has used up this delay's try, so a second caller at the same
    // instant gets false: one worker tries the database while the others go on failing fast.
    EXPECT_FALSE(health.mayConnect()) << "one try per delay";
    // Current stands for a failure that belongs to no earlier epoch, such as a try that made no
    // connection. It continues the outage, so no line is added.
    health.lost("still refused", DatabaseHealth::Current);
    EXPECT_EQ(lines.size(), 1u) << "the same outage";
    now += 79ms;
    EXPECT_FALSE(health.mayConnect()) << "the delay has doubled";
    now += 1ms;
    EXPECT_TRUE(health.mayConnect());
    // The try granted just before is never reported as failed, yet another is granted 100ms later.
    // A worker that takes the try and tells nothing back therefore cannot keep the database shut
    // to the others.
    now += 100ms;
    EXPECT_TRUE(health.mayConnect()) << "and stops at the longest";
    const auto second = health.reached();
    EXPECT_FALSE(health.down());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("reached again"), std::string::npos);
    // The first epoch ended with the outage. Connections made in it may fail long after the
    // recovery, when they are next used; taking that for a loss would stop the workers from a
    // database that answers.
    health.lost("server closed the connection", first);
    EXPECT_FALSE(health.down()) << "a connection made before the recovery only went stale";
    health.lost("server closed the connection", second);
    EXPECT_TRUE(health.down()) << "a connection of the present epoch failing is a new outage";
    // One line for the first outage, one for the recovery and one for the second outage.
    EXPECT_EQ(lines.size(), 3u);
}

// The bound applies to the first delay as well as to the doubled ones. With 250ms first and 50ms
// longest the tries fall due at 50 and 100ms, not at 250.
TEST(DatabaseHealthTest, ALongestDelayBelowTheFirstBoundsTheFirstTry) {
    auto now = DatabaseHealth::Clock::now();
    DatabaseHealth health([](const std::string&) {}, 250ms, 50ms, [&] { return now; });
    health.lost("connection refused", DatabaseHealth::Current);
    now += 49ms;
    EXPECT_FALSE(health.mayConnect());
    now += 1ms;
    EXPECT_TRUE(health.mayConnect()) << "the first try waits no longer than the longest delay";
    // Doubling has nothing to add once the longest delay is reached: the second wait is 50ms
    // again.
    now += 50ms;
    EXPECT_TRUE(health.mayConnect());
}

/// A head noted in pieces cut at the positions given (each a piece's end), and the rest in one;
/// `early`: whether it was taken for too large after a piece before the last.
HeadReading readInPieces(const std::string& head, const std::vector<std::size_t>& cuts, bool& early) {
    HeadReading reading;
    std::size_t at = 0;
    early = false;
    // The cuts must ascend and lie within the head, as `cut - at` is unsigned and would wrap round
    // otherwise. The cut 1 of a four-byte head gives pieces of one byte and three; no cuts at all
    // give the head in one piece.
    for (std::size_t cut : cuts) {
        reading.note(head.data() + at, cut - at);
        early = early || reading.tooLarge();
        at = cut;
    }
    reading.note(head.data() + at, head.size() - at);
    return reading;
}

// The same bytes must lead to the same verdict whatever the sizes of the reads they come in, so
// each head is noted whole and in many cuttings, and the three answers are compared after the last
// piece.
TEST(HeadReadingTest, DecidesAsTheServerDoesHoweverTheHeadIsCut) {
    constexpr std::size_t limit = HeadReading::HeadBytes;
    const std::string start = "GET / HTTP/1.1\r\nX: ";  // a header of N bytes makes a head of N + 21 before its blank line
    // The limit counts the head without its blank line. With bare line ends the request line takes
    // 15 bytes, "X: " 3 and the header's end 1, so N bytes of header make N + 19, and limit - 19
    // just fills the limit. What lies past the limit is not looked at: the request line of 70000
    // letters counts as not ended though its line end was noted.
    struct Case {
        std::string what, head;
        bool tooLarge, lineEnded, ended;
    } cases[] = {
        {"a head", "GET /nothing HTTP/1.1\r\nHost: x\r\n\r\n", false, true, true},
        {"a head of bare line ends", "GET / HTTP/1.1\nHost: x\n\n", false, true, true},
        {"a partial request line", "GET /nothi", false, false, false},
        {"half a head", "GET / HTTP/1.1\r\nHo", false, true, false},
        {"a long request line", "GET /" + std::string(70000, 'a') + " HTTP/1.1\r\n\r\n", true, false, false},
        {"long headers", start + std::string(70000, 'b') + "\r\n\r\n", true, true, false},
        {"a head of the most the server reads", start + std::string(limit - 21, 'b') + "\r\n\r\n", false, true, true},
        {"a head a byte longer, whose end is not read", start + std::string(limit - 20, 'b') + "\r\n\r\n", true, true, false},
        {"a head of the most with bare line ends", "GET / HTTP/1.1\nX: " + std::string(limit - 19, 'b') + "\n\n", false, true,
         true},
        // The server takes no blank line within a head's first two (three) bytes for its end.
        {"blank lines at the start", "\r\n\r\n", false, true, false},
        {"bare blank lines at the start", "\n\n", false, true, false},
        {"a line and a blank line within the first bytes", "a\n\r\n", false, true, false},
        {"blank lines and then one it takes", "\r\n\r\n\r\n", false, true, true},
        {"bare blank lines and then one it takes", "\n\n\n", false, true, true},
    };
    for (const auto& c : cases) {
        // The last two cuts fall inside or just before the closing blank line, where an end has to
        // be recognised across two pieces. The shortest head here has two bytes, so size() - 2 is
        // at least 0; there the first piece is empty, which must change nothing.
        std::vector<std::vector<std::size_t>> cuttings{{}, {1}, {c.head.size() - 1}, {c.head.size() - 2}};
        // These cuts stand around the limit, where a count wrong by one would show. Heads that do
        // not reach a cut skip it, since a cut must lie within the head.
        for (std::size_t at : {limit - 2, limit - 1, limit, limit + 1, limit + 2, limit + 3})
            if (at < c.head.size()) cuttings.push_back({at});
        // A short head is cut once at each possible place. For a head of 70000 bytes that would
        // mean as many readings of the whole head, so the long ones keep to the cuts chosen above.
        if (c.head.size() < 200)
            for (std::size_t at = 1; at < c.head.size(); ++at) cuttings.push_back({at});
        // One cut fewer than there are bytes, since readInPieces notes the remainder itself: a
        // head of four bytes gets the cuts 1, 2 and 3 and so four pieces of one byte.
        std::vector<std::size_t> bytes(c.head.size() - 1);  // a byte a piece
        for (std::size_t at = 0; at < bytes.size(); ++at) bytes[at] = at + 1;
        cuttings.push_back(bytes);
        for (const auto& cuts : cuttings) {
            bool early = false;
            const HeadReading reading = readInPieces(c.head, cuts, early);
            const std::string how = c.what + " in " + std::to_string(cuts.size() + 1) + " pieces" +
                                    (cuts.empty() ? std::string() : ", the first of " + std::to_string(cuts[0]));
            EXPECT_EQ(reading.tooLarge(), c.tooLarge) << how;
            // The check is one-sided. A head that is too large may be known as such early or at
            // its last piece, depending on the cut, but one that fits must not be refused while
            // its end is still on the way, for a refusal could not be taken back.
            EXPECT_TRUE(!early || c.tooLarge) << how << ": never too large before the rest came";
            EXPECT_EQ(reading.lineEnded(), c.lineEnded) << how;
            EXPECT_EQ(reading.ended(), c.ended) << how;
        }
    }
}

// The target is compared from its start and as far as the asked path goes, so a query may follow
// it and the request line need not have ended.
TEST(HeadReadingTest, TellsTheRequestsTargetFromItsFirstBytes) {
    HeadReading page;
    page.note("GET /__/auth/action?mode=resetPassword&oobCode=", 48);
    EXPECT_TRUE(page.asks("/__/auth/action"));
    EXPECT_FALSE(page.asks("/v1/events"));
    HeadReading cut;
    cut.note("POST /__/au", 11);
    // What has come so far agrees with the path but does not complete it. False here means "not
    // yet" as well as "no", so a caller has to ask again after the next piece.
    EXPECT_FALSE(cut.asks("/__/auth/action")) << "not yet read";
    cut.note("th/action HTTP/1.1", 18);
    EXPECT_TRUE(cut.asks("/__/auth/action"));
    HeadReading other;
    other.note("GET /x/__/auth/action HTTP/1.1\r\n", 33);
    // The path stands within this target but not at its start, which is not a match.
    EXPECT_FALSE(other.asks("/__/auth/action"));
}

/// Sockets of connections that the gate is asked to take, each as if from its address.
struct GateRun {
    // The address is a string handed over beside a local socket pair, so a test can play clients
    // of as many networks as it likes without a network. The tick is the time between the gate's
    // sweeps; tests that wait for a sweep pass a short one.
    GateRun(int perClient, int perBlock, int total, std::chrono::milliseconds tick = 1000ms)
        : gate(perClient, perBlock, total, tick, [this](GSocket* socket) { forgotten.push_back(socket); }) {}
    ~GateRun() {
        // The GSocket owns its descriptor and closes it when its last reference goes, but the peer
        // is a bare descriptor that has to be closed by hand.
        for (auto [socket, peer] : sockets) {
            g_object_unref(socket);
            close(peer);
        }
    }
    // Declared before the gate so that it is built first and destroyed last: the gate's callback
    // appends to it, and must not find it gone for as long as the gate lives.
    std::vector<GSocket*> forgotten;  // as the gate told of them
    ConnectionGate gate;
    std::vector<std::pair<GSocket*, int>> sockets;

    /// The socket of a connection from the address when the gate takes it; none past a cap (closed).
    GSocket* enter(const std::string& address) {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return nullptr;
        // The GSocket takes over ends[0], which must not be closed separately from here on. The
        // other end stays open until the run ends, so that the gate's socket is not hung up from
        // the far side.
        GSocket* socket = g_socket_new_from_fd(ends[0], nullptr);
        // Recorded before the gate is asked, so that a refused connection is released at the end
        // too.
        sockets.emplace_back(socket, ends[1]);
        const bool taken = gate.enter(socket, address);
        EXPECT_NE(taken, static_cast<bool>(g_socket_is_closed(socket))) << address << ": refused means closed";
        return taken ? socket : nullptr;
    }
};

TEST(ConnectionGateTest, AnAddressBlockHoldsItsCapHoweverManyAddressesItHas) {
    // Two for an address, five for a block, and a total of 100 that these arrivals do not come
    // near, so a refusal below is due to one of the first two caps.
    GateRun run(2, 5, 100);
    const struct {
        const char* address;
        bool taken;
    } arrivals[] = {
        {"127.0.3.1", true},         {"127.0.3.1", true},
        {"127.0.3.1", false},        // the address's cap
        {"127.0.3.2", true},         {"127.0.3.3", true},  {"127.0.3.4", true},
        {"127.0.3.5", false},        // the block's cap, from an address that holds none
        {"::ffff:127.0.3.6", false}, // the same block as an IPv6 socket gives it
        {"127.0.4.1", true},         // another block
        {"2001:db8:1:2::1", true},   {"2001:db8:1:2::2", true},  {"2001:db8:1:2:3::4", true},
        {"2001:db8:1:2:5::6", true}, {"2001:db8:1:2:7::8", true},
        {"2001:db8:1:2:9::a", false}, // an IPv6 /64's
        {"2001:db8:1:3::1", true},
    };
    GSocket* first = nullptr;
    for (const auto& arrival : arrivals) {
        GSocket* taken = run.enter(arrival.address);
        EXPECT_EQ(taken != nullptr, arrival.taken) << arrival.address;
        if (!first) first = taken;
    }
    // Five of 127.0.3.x, one of 127.0.4.x, five of the first IPv6 /64 and one of the second; the
    // refused ones are not counted.
    EXPECT_EQ(run.gate.open(), 12);
    // Counted until its socket is closed (a lingering close is one still open), as its closer tells:
    // then the block has room.
    g_socket_close(first, nullptr);
    // The call is static, so whoever closed the socket needs no gate at hand. No main loop runs in
    // this test, so the place has to come back without the gate's timed sweep.
    ConnectionGate::closed(first);
    EXPECT_NE(run.enter("127.0.3.5"), nullptr) << "a place of the block given back";
    EXPECT_EQ(run.enter("127.0.3.7"), nullptr) << "and taken again";
}

TEST(ConnectionGateTest, AConnectionIsClosedOnAskingOnlyWhileTheGateHoldsItOpen) {
    GateRun run(2, 5, 100);
    GSocket* taken = run.enter("127.0.3.1");
    ASSERT_NE(taken, nullptr);
    // The answer says whether this call did the closing, so a second call for the same socket gets
    // false.
    EXPECT_TRUE(run.gate.close(taken));
    EXPECT_TRUE(g_socket_is_closed(taken));
    EXPECT_FALSE(run.gate.close(taken)) << "closed already";
    int ends[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    GSocket* unknown = g_socket_new_from_fd(ends[0], nullptr);
    // Added by hand because it did not come through enter(), so that the run's destructor releases
    // it as well.
    run.sockets.emplace_back(unknown, ends[1]);
    EXPECT_FALSE(run.gate.close(unknown)) << "a connection the gate does not hold";
    EXPECT_FALSE(g_socket_is_closed(unknown));
}

TEST(ConnectionGateTest, TellsOfEachConnectionItLetsGoOnce) {
    // Two blocks of two connections fill the table of four. The newcomer of a third block is let
    // in all the same, and the oldest connection of a block at its cap makes room.
    GateRun run(2, 2, 4, 10ms);
    GSocket* oldest = run.enter("127.0.1.1");
    GSocket* closed = run.enter("127.0.1.2");
    GSocket* late = run.enter("127.0.2.1");
    ASSERT_NE(run.enter("127.0.2.2"), nullptr);
    ASSERT_NE(run.enter("127.0.3.1"), nullptr) << "a newcomer of a third block in the full table";
    ASSERT_EQ(run.forgotten, std::vector<GSocket*>{oldest}) << "the connection that gave way to it, at once";
    g_socket_close(closed, nullptr);  // by another
    // A deadline of 0ms has passed as soon as it is set, but the connection is closed by the next
    // sweep and not by this call.
    run.gate.deadline(late, 0ms);
    // The sweeps run from the default main context, which the loop has to drive. Each iteration
    // may block until the 10ms tick wakes it; the ten seconds end the test if the gate tells of
    // too few.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (run.forgotten.size() < 3 && std::chrono::steady_clock::now() < until) g_main_context_iteration(nullptr, TRUE);
    // The first entry was checked above and is skipped. The other two are compared as a set
    // because their order within a sweep is not promised; a set hides duplicates, which the count
    // below would show.
    EXPECT_EQ(std::set<GSocket*>(run.forgotten.begin() + 1, run.forgotten.end()), (std::set<GSocket*>{closed, late}))
        << "one found closed and one past its deadline, at the next sweep";
    EXPECT_TRUE(g_socket_is_closed(late));
    EXPECT_EQ(run.forgotten.size(), 3u) << "each once";
    // Five were taken and three let go.
    EXPECT_EQ(run.gate.open(), 2);
}

TEST(ConnectionGateTest, AConnectionIsClosedByItsLatestDeadlineOnly) {
    // The caps are wide enough for four connections of one block, so none is refused or gives way
    // and a connection can go by its deadline alone.
    GateRun run(4, 8, 16, 10ms);
    GSocket* sooner = run.enter("127.0.1.1");
    GSocket* later = run.enter("127.0.1.2");
    GSocket* paused = run.enter("127.0.1.3");
    GSocket* moved = run.enter("127.0.1.4");
    ASSERT_TRUE(sooner && later && paused && moved);
    // A later call replaces the earlier one whichever is nearer: 60s and then 0ms closes the
    // connection, 0ms and then 60s keeps it. The main context does not run before the loop below,
    // so a zero deadline is not acted on before it is replaced or paused.
    run.gate.deadline(sooner, 60s);
    run.gate.deadline(sooner, 0ms);
    run.gate.deadline(later, 0ms);
    run.gate.deadline(later, 60s);
    run.gate.deadline(paused, 0ms);
    run.gate.pause(paused);
    // Moved out, back by half and then to the present: the last value counts, however often and in
    // whichever direction the deadline moved before.
    for (const auto within : {0ms, 60000ms, 30000ms, 0ms}) run.gate.deadline(moved, within);
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (run.forgotten.size() < 2 && std::chrono::steady_clock::now() < until) g_main_context_iteration(nullptr, TRUE);
    EXPECT_EQ(std::set<GSocket*>(run.forgotten.begin(), run.forgotten.end()), (std::set<GSocket*>{sooner, moved}))
        << "those whose latest deadline has passed, at one sweep";
    // These two once had a deadline of 0ms as well. Had it still counted, the sweep that closed
    // the others would have closed them too.
    EXPECT_FALSE(g_socket_is_closed(later)) << "moved later";
    EXPECT_FALSE(g_socket_is_closed(paused)) << "its clock stopped";
    EXPECT_EQ(run.gate.open(), 2);
}

TEST(ConnectionGateTest, ABlocksCapIsAQuarterOfAllUnlessGivenAndAtLeastAClients) {
    // A perBlock of 0 stands for "not given". A quarter of 4096 is 1024; a quarter of 64 is 16,
    // raised to the client's 32; a quarter of 6 is 1, raised to 4. A given 10 is kept, and a given
    // 8 is raised to 32, which matters for settings filled in by code, as the command line refuses
    // a block's cap below a client's.
    const struct {
        int perClient, perBlock, total, cap;
    } cases[] = {{32, 0, 4096, 1024}, {32, 0, 64, 32}, {4, 0, 6, 4}, {4, 10, 100, 10}, {32, 8, 4096, 32}};
    for (const auto& c : cases) {
        FrontSettings settings;
        settings.connectionsPerClient = c.perClient;
        settings.connectionsPerBlock = c.perBlock;
        settings.maxConnections = c.total;
        EXPECT_EQ(settings.blockConnections(), c.cap) << c.perClient << " " << c.perBlock << " " << c.total;
    }
}

TEST(SettingsTest, ValuesAreCheckedAndEachNameTakenOnce) {
    // Puts the same basic options before those under test, so that a case lists only what it
    // varies. The error comes back through the reference, and the result is empty when the line is
    // refused.
    auto parse = [](std::vector<const char*> arguments, std::string& error) {
        std::vector<const char*> argv{"cloudbridge-service", "--database", "dbname=x", "--token-key-file", "k",
                                      "--api-key-file", "a"};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return Settings::parse(static_cast<int>(argv.size()), argv.data(), error);
    };
    std::string error;
    auto settings = parse({"--signin-first-delay-seconds", "0.25", "--processes", "3", "--header-timeout-seconds", "1.5",
                           "--link-base-url", "https://accounts.example.org/kav"},
                          error);
    ASSERT_TRUE(settings) << error;
    EXPECT_DOUBLE_EQ(settings->limits.signInFirstDelay.count(), 0.25);
    EXPECT_EQ(settings->processes, 3);
    // Seconds may be given with a fraction, and are kept here as whole milliseconds: 1.5 becomes
    // 1500.
    EXPECT_EQ(settings->front.headerTimeout, 1500ms);
    EXPECT_EQ(settings->limits.signInFreeFailures, 5) << "the default";
    EXPECT_EQ(settings->limits.signInFailuresPerAccount, 100) << "the default";
    EXPECT_EQ(settings->limits.mailsPerRecipientInAll, 25) << "the default";
    EXPECT_EQ(settings->linkBaseUrl, "https://accounts.example.org/kav");
    EXPECT_EQ(settings->front.answerSendTime, 120000ms) << "the default";
    EXPECT_FALSE(settings->maxConnectionsGiven) << "the default fits the descriptor limit";
    // The default total is thus 4096, the very value asked for below; the flag beside it is what
    // tells a wish from a default.
    EXPECT_EQ(settings->front.blockConnections(), 1024) << "by default a quarter of all";
    settings = parse({"--large-read-queue", "16", "--answer-budget-bytes", "1048576", "--send-timeout-seconds", "2.5",
                      "--answer-send-seconds", "60", "--max-connections", "4096", "--signin-failures-per-account", "30",
                      "--mails-per-recipient-in-all", "12"},
                     error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->limits.signInFailuresPerAccount, 30);
    EXPECT_EQ(settings->limits.mailsPerRecipientInAll, 12);
    EXPECT_EQ(settings->limits.largeReadQueue, 16u);
    EXPECT_EQ(settings->front.answerBudget, 1048576u);
    EXPECT_EQ(settings->front.sendTimeout, 2500ms);
    EXPECT_EQ(settings->front.answerSendTime, 60000ms);
    EXPECT_TRUE(settings->maxConnectionsGiven) << "asked for, though its value is the default's";
    // Unless given, the shares follow the table's size: a sender gets a 64th and a block a 16th,
    // so four senders at their full share fill their block's.
    EXPECT_EQ(settings->limits.eventSenderShare(), settings->limits.eventsTableBytes / 64) << "by default";
    EXPECT_EQ(settings->limits.eventBlockShare(), settings->limits.eventsTableBytes / 16) << "by default";
    EXPECT_EQ(settings->front.eventWorkers, 1u) << "by default";
    // The values differ from what the table's size would give: 65536 bytes make default shares of
    // 1024 and 4096, against the 4096 and 16384 asked for.
    settings = parse({"--events-table-bytes", "65536", "--events-bytes-per-sender", "4096", "--events-retention-seconds",
                      "3600", "--event-workers", "2", "--events-bytes-per-block", "16384"},
                     error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->limits.eventSenderShare(), 4096u);
    EXPECT_EQ(settings->limits.eventBlockShare(), 16384u);
    EXPECT_EQ(settings->front.eventWorkers, 2u);
    EXPECT_DOUBLE_EQ(settings->limits.eventsRetention.count(), 3600);
    EXPECT_EQ(settings->front.mail.places, 256u) << "by default";
    EXPECT_EQ(settings->limits.signUpsPerService, 100000) << "by default";
    settings = parse({"--mail-queue", "8", "--mail-send-seconds", "2.5", "--mail-stale-seconds", "60",
                      "--sign-ups-per-wide-network", "5", "--sign-ups-per-service", "7"},
                     error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->front.mail.places, 8u);
    EXPECT_EQ(settings->front.mail.sendTime, 2500ms);
    EXPECT_EQ(settings->front.mail.stale, 60000ms);
    EXPECT_EQ(settings->limits.signUpsPerWideNetwork, 5);
    EXPECT_EQ(settings->limits.signUpsPerService, 7);
    // Most of these break one rule by themselves: a number out of range or with text after it, an
    // unknown or repeated name, a name without its value, a link base with another scheme, a query
    // or markup in it. Others are refused for how two options stand to each other, such as a
    // sender's share as large as the whole table or a block's cap of 4 below a client's 8.
    for (const std::vector<const char*>& bad :
         {std::vector<const char*>{"--port", "70000"}, {"--port", "12x"}, {"--processes", "0"}, {"--nothing", "1"},
          {"--signin-window-seconds", "-1"}, {"--port", "1", "--port", "2"}, {"--workers"},
          {"--storage-keys-file", "f"}, {"--storage-credentials-seconds", "3601"}, {"--link-base-url", "ftp://x"},
          {"--link-base-url", "https://x/?mode=a"}, {"--link-base-url", "https://x/\"><b>"}, {"--large-read-queue", "0"},
          {"--answer-budget-bytes", "10"}, {"--events-table-bytes", "65536", "--events-bytes-per-sender", "65536"},
          {"--events-table-bytes", "65536", "--events-bytes-per-block", "65536"},
          {"--events-retention-seconds", "0"}, {"--event-workers", "0"}, {"--answer-send-seconds", "0"},
          {"--connections-per-block", "16"}, {"--connections-per-client", "8", "--connections-per-block", "4"},
          {"--mail-queue", "0"}, {"--mail-send-seconds", "0"}, {"--sign-ups-per-service", "-1"}}) {
        EXPECT_FALSE(parse(bad, error)) << bad[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace cloudbridge::service
