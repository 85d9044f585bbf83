// The page server's life cycle on queues the test runs by hand: the port scan and its memory,
// start and stop, a dead socket, lifecycle events, network changes and the restart back-off,
// and the log file.
#include "WebServer/SimpleLocalWebServer.h"

#include "PageServerClient.h"
#include "../support/LogLines.h"
#include "../support/ScopedDefaults.h"
#include "../support/TempFolder.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/ManualSerialQueue.h"
#include "platform/core/NotificationObservation.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using app::SimpleLocalWebServer;
using pageserver::unusedPort;

// Stands in for the system's network monitor. It reports one path as soon as it is started and the
// same path again whenever a test calls deliver, so the server sees a network change only when the
// test wants one.
class FakePathMonitor : public platform::NetworkPathMonitor {
public:
    void start(Handler handler) override {
        mHandler = std::move(handler);
        // The report made on starting is the one the server takes as its baseline; the deliver
        // calls that follow count as changes.
        deliver();
    }
    void cancel() override {
        // Dropping the handler turns later deliver calls into no-ops, which is how a network
        // change after stop() comes to nothing.
        mHandler = nullptr;
        ++cancels;
    }
    void deliver() {
        if (mHandler) mHandler(platform::NetworkPath{true, {u"loopback", u"wifi"}});
    }
    int cancels = 0;

private:
    Handler mHandler;
};

class PageServerLifecycleTest : public ::testing::Test {
protected:
    // The main queue is global, so the fixture puts its own in place before a test body can create
    // a server.
    PageServerLifecycleTest() { platform::setMainQueue(&mainQueue); }
    // Runs before the members are destroyed, so the global pointer never refers to a queue that is
    // gone.
    ~PageServerLifecycleTest() override { platform::setMainQueue(nullptr); }

    // Builds a server whose queues, network monitor, randomness and socket state are in the test's
    // hands. The hooks capture the fixture, so the server must not outlive it; the tests hold it
    // in a local variable.
    std::unique_ptr<SimpleLocalWebServer> makeServer(std::uint16_t port) {
        SimpleLocalWebServer::Services services;
        services.serverQueue = serverQueue;
        services.pathMonitorQueue = pathQueue;
        services.fileLogQueue = logQueue;
        auto monitor = std::make_unique<FakePathMonitor>();
        // The server takes ownership of the monitor just below, so the plain pointer is saved
        // first. It always refers to the monitor of the server made last and is valid only as long
        // as that monitor lives.
        pathMonitor = monitor.get();
        services.pathMonitor = std::move(monitor);
        services.logFolder = folder.path / "log";
        // A constant 500 adds half a second to each back-off delay, which makes the delays in the
        // log exact: 1.5s, 2.5s, 4.5s.
        services.random = [](std::uint32_t) { return 500u; };
        // Reads the flag at the moment of the call, so a test can let a running server's socket
        // look dead and then alive again without touching the real one.
        services.socketError = [this](int) { return deadSocket ? ECONNRESET : 0; };
        services.clientThreads = 1;
        return std::make_unique<SimpleLocalWebServer>(common::String::fromUtf8(folder.path.string()), port,
                                                      std::move(services));
    }
    /// Runs the path monitor's queue, then the server's.
    void runQueues() {
        // The path queue goes first, so that work it hands on to the server's queue still runs
        // within the same call.
        pathQueue->runPending();
        serverQueue->runPending();
    }

    platform::ManualMainQueue mainQueue;
    ScopedDefaults defaults;
    LogLines logs;
    testsupport::TempFolder folder{"kav-page-lifecycle"};
    // Shared with the server, so the test can still run what is left in a queue after the server
    // is destroyed, as the log file test does.
    std::shared_ptr<platform::ManualSerialQueue> serverQueue = std::make_shared<platform::ManualSerialQueue>();
    std::shared_ptr<platform::ManualSerialQueue> pathQueue = std::make_shared<platform::ManualSerialQueue>();
    std::shared_ptr<platform::ManualSerialQueue> logQueue = std::make_shared<platform::ManualSerialQueue>();
    FakePathMonitor* pathMonitor = nullptr;
    std::atomic<bool> deadSocket{false};
    std::vector<std::int64_t> started;
    int failures = 0;
    int stops = 0;
    // The three observations come after the counters they write to. Members are destroyed in
    // reverse order, so the callbacks are gone before the counters are.
    platform::NotificationObservation onStart{platform::NotificationCenter::defaultCenter(),
                                              SimpleLocalWebServer::didStartNotification,
                                              [this](const platform::Notification& n) {
                                                  started.push_back(*n.userInfo.at(u"port").integer());
                                              }};
    platform::NotificationObservation onFail{platform::NotificationCenter::defaultCenter(),
                                             SimpleLocalWebServer::didFailNotification,
                                             [this](const platform::Notification&) { ++failures; }};
    platform::NotificationObservation onStop{platform::NotificationCenter::defaultCenter(),
                                             SimpleLocalWebServer::didStopNotification,
                                             [this](const platform::Notification&) { ++stops; }};
};

TEST(PageServerPortsTest, CandidatesAndRestartDelays) {
    // When the first port equals the start of the range it is not listed twice: 1229 to 1327 makes
    // 99 ports, not 100.
    auto ports = SimpleLocalWebServer::candidatePorts(1229, 1229);
    ASSERT_EQ(ports.size(), 99u);
    EXPECT_EQ(ports.front(), 1229);
    EXPECT_EQ(ports.back(), 1327);
    ports = SimpleLocalWebServer::candidatePorts(1240, 1229);
    ASSERT_EQ(ports.size(), 100u);
    EXPECT_EQ(ports[0], 1240);
    EXPECT_EQ(ports[1], 1229);
    // Index 0 holds the preferred port and the range starts at index 1, so 1240 is found at 1 +
    // (1240 - 1229) = 12.
    EXPECT_EQ(ports[12], 1240) << "tried again in its place in the range";
    ports = SimpleLocalWebServer::candidatePorts(1229, 65500);
    // The preferred port and the 36 ports from 65500 to 65535.
    EXPECT_EQ(ports.size(), 37u) << "nothing past 65535";
    EXPECT_EQ(ports.back(), 65535);

    // The delay is 2 to the power of the attempts, plus the random number in thousandths of a
    // second: 4 and 999 give 16 + 0.999. From 5 attempts on it is a flat 30 seconds with nothing
    // random added, as 40 and 500 show.
    const std::tuple<std::int64_t, std::uint32_t, double> delays[] = {
        {0, 0, 1.0}, {0, 999, 1.999}, {2, 0, 4.0}, {4, 999, 16.999}, {5, 0, 30.0}, {40, 500, 30.0}};
    for (const auto& [attempts, random, seconds] : delays) {
        EXPECT_DOUBLE_EQ(SimpleLocalWebServer::restartDelay(attempts, random), seconds) << attempts << " " << random;
    }
}

TEST_F(PageServerLifecycleTest, StartBindsRemembersAnnouncesAndStops) {
    const std::uint16_t preferred = unusedPort();
    auto server = makeServer(preferred);
    EXPECT_FALSE(server->getServerURL());
    EXPECT_FALSE(server->starting());
    // The scan is only queued here. It happens in runPending below, so the states between the two
    // can be checked without a race.
    EXPECT_FALSE(server->start()) << "answers at once, before listening";
    EXPECT_FALSE(server->getActualPort()) << "starting";
    EXPECT_TRUE(server->starting()) << "the start is queued: its address or failure is coming";
    serverQueue->runPending();
    ASSERT_EQ(started, std::vector<std::int64_t>{preferred});
    EXPECT_FALSE(server->starting());
    EXPECT_EQ(server->getServerURL(), u"http://127.0.0.1:" + common::String::number(preferred));
    EXPECT_EQ(server->getActualPort(), preferred);
    EXPECT_TRUE(logs.anyContains("Server ready on port " + std::to_string(preferred) + " via POSIX"));
    // The port is remembered through the main queue, so the stored value can be read only after
    // that queue has run.
    mainQueue.runPending();
    EXPECT_EQ(defaults.store.getInteger(SimpleLocalWebServer::lastPortKey), preferred);

    EXPECT_EQ(server->start(), server->getServerURL()) << "healthy: the address, nothing queued";
    EXPECT_EQ(serverQueue->pendingCount(), 0u);

    server->stop();
    // No queue is run between stop() and this check: the notice has to be out by the time stop()
    // returns.
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(server->getServerURL());
    EXPECT_TRUE(logs.anyContains("Simple local web server stopped"));
    EXPECT_EQ(pathMonitor->cancels, 1);
}

TEST_F(PageServerLifecycleTest, TheRememberedPortLeadsTheScanWhenItIsAPort) {
    const std::uint16_t preferred = unusedPort();
    const std::uint16_t remembered = unusedPort();
    // 0, -1 and 70000 are not usable port numbers, so the scan starts at the preferred port as if
    // nothing were stored.
    const std::pair<std::int64_t, std::uint16_t> cases[] = {{0, preferred}, {-1, preferred}, {70000, preferred},
                                                            {remembered, remembered}};
    for (const auto& [stored, expected] : cases) {
        // Has to come before makeServer, because the stored port is read while the server is
        // constructed; its log line is checked before start().
        defaults.store.set(SimpleLocalWebServer::lastPortKey, platform::Value(stored));
        logs.lines.clear();
        started.clear();
        auto server = makeServer(preferred);
        EXPECT_EQ(logs.anyContains("Loaded persisted port " + std::to_string(stored)), stored == remembered) << stored;
        server->start();
        serverQueue->runPending();
        EXPECT_EQ(started, std::vector<std::int64_t>{expected}) << stored;
        // Frees the port. The next round may need the same one, and a port still in use would push
        // its scan on to another.
        server->stop();
    }
}

TEST_F(PageServerLifecycleTest, TwoStartsBeforeTheScanEndsScanOnce) {
    auto server = makeServer(unusedPort());
    server->start();
    server->start();
    serverQueue->runPending();
    // Both starts are queued before either runs. The first one scans and binds; the second then
    // finds a healthy server and leaves it alone, so there is one notice as well.
    EXPECT_EQ(logs.count("start(): trying ports from "), 1);
    EXPECT_EQ(logs.count("start(): server healthy on port "), 1);
    EXPECT_FALSE(server->starting()) << "the second start found the server healthy";
    EXPECT_EQ(started.size(), 1u);
    server->stop();
}

TEST_F(PageServerLifecycleTest, ADeadSocketIsTornDownAndTheScanBeginsAtTheLastPort) {
    const std::uint16_t port = unusedPort();
    auto server = makeServer(port);
    server->start();
    serverQueue->runPending();
    deadSocket = true;
    // With the socket reported dead, start() must not return the old address although the server
    // was running; it queues a teardown and a new scan.
    EXPECT_FALSE(server->start());
    serverQueue->runPending();
    deadSocket = false;
    EXPECT_TRUE(logs.anyContains("start(): socket dead — tearing down stale state"));
    EXPECT_TRUE(logs.anyContains("start(): trying ports from " + std::to_string(port)));
    // The same port twice: the teardown has to release it before the scan tries it again, or the
    // scan would move on to the next port.
    EXPECT_EQ(started, (std::vector<std::int64_t>{port, port}));
    server->stop();
}

TEST_F(PageServerLifecycleTest, AfterStopBecomingActiveStartsAgainButNetworkChangesDoNot) {
    auto server = makeServer(unusedPort());
    server->stop();
    EXPECT_EQ(stops, 1) << "also when it never started";
    EXPECT_TRUE(logs.anyContains("Simple local web server stopped"));

    logs.lines.clear();
    pathMonitor->deliver();
    runQueues();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();

    platform::NotificationCenter::defaultCenter().post(platform::Application::didBecomeActiveNotification);
    // Logged during the post itself, before the server's queue runs; the restart follows only with
    // runPending.
    EXPECT_TRUE(logs.anyContains("SimpleLocalWebServer didBecomeActive"));
    serverQueue->runPending();
    EXPECT_TRUE(logs.anyContains("didBecomeActive: not running — restarting"));
    EXPECT_EQ(started.size(), 1u);

    // Healthy: nothing more; the other events only log.
    for (const auto* name : {&platform::Application::didBecomeActiveNotification,
                             &platform::Application::protectedDataDidBecomeAvailableNotification,
                             &platform::Application::willEnterForegroundNotification,
                             &platform::Application::willResignActiveNotification}) {
        platform::NotificationCenter::defaultCenter().post(*name);
    }
    // Would carry out a second start if one of the four events had queued it, so the unchanged
    // count below means something.
    serverQueue->runPending();
    EXPECT_EQ(started.size(), 1u);
    for (const char* line : {"SimpleLocalWebServer protectedDataDidBecomeAvailable",
                             "SimpleLocalWebServer willEnterForeground", "SimpleLocalWebServer willResignActive"}) {
        EXPECT_TRUE(logs.anyContains(line)) << line;
    }
    server->stop();
}

TEST_F(PageServerLifecycleTest, ANetworkChangeRestartsAnIdleServerAfterItsDelay) {
    auto server = makeServer(unusedPort());
    // The server is made but not started. This run handles only the path reported when monitoring
    // began.
    runQueues();
    EXPECT_TRUE(logs.anyContains("NWPathMonitor: status=satisfied, interfaces=loopback,wifi"));
    EXPECT_FALSE(logs.anyContains("attempting restart")) << "the first path is no change";

    pathMonitor->deliver();
    runQueues();
    EXPECT_TRUE(logs.anyContains("SimpleLocalWebServer attempting restart"));
    EXPECT_TRUE(logs.anyContains("Scheduling restart attempt 1 after 1.5s"));
    pathMonitor->deliver();
    runQueues();
    EXPECT_EQ(logs.count("Scheduling restart attempt"), 1) << "one restart pending at a time";
    // The queue's clock moves by hand. Attempt 1 waits 1 + 0.5 seconds, so nothing may happen at
    // 1499 ms and the start is due at 1500 ms.
    serverQueue->advance(1499ms);
    EXPECT_TRUE(started.empty());
    serverQueue->advance(1ms);
    EXPECT_EQ(started.size(), 1u);
    server->stop();
}

TEST_F(PageServerLifecycleTest, RestartsGiveUpAfterFiveThatFoundTheServerHealthy) {
    auto server = makeServer(unusedPort());
    server->start();
    runQueues();
    for (int attempt = 1; attempt <= 5; ++attempt) {
        // The socket has to look dead while the change is handled, or no restart would be
        // scheduled. It looks alive again before the delay ends, so the start finds a healthy
        // server, and that outcome does not reset the count of attempts.
        deadSocket = true;
        pathMonitor->deliver();
        runQueues();
        std::ostringstream expected;
        // Gives 1.5, 2.5, 4.5, 8.5 and 16.5 seconds for attempts 1 to 5.
        expected << "Scheduling restart attempt " << attempt << " after " << (1 << (attempt - 1)) << ".5s";
        EXPECT_TRUE(logs.anyContains(expected.str())) << expected.str();
        deadSocket = false;
        // Longer than the longest delay, 16.5 seconds, so the restart of each round has run before
        // the next round begins.
        serverQueue->advance(20s);
    }
    EXPECT_EQ(logs.count("start(): server healthy on port "), 5);
    // The sixth change in a row exceeds the limit: a failure notice goes out instead of another
    // delayed start.
    deadSocket = true;
    pathMonitor->deliver();
    runQueues();
    EXPECT_TRUE(logs.anyContains("Exceeded max restart attempts"));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(serverQueue->pendingCount(), 0u) << "nothing scheduled";
    pathMonitor->deliver();
    runQueues();
    // One line comes from the first round of the loop and one from here, where giving up has set
    // the count back to zero.
    EXPECT_EQ(logs.count("Scheduling restart attempt 1 after"), 2) << "the count starts again";
    server->stop();
}

TEST_F(PageServerLifecycleTest, TheLogFileKeepsEveryLaunchAndIsRotatedWhenFull) {
    const fs::path file = folder.path / "log" / "log.txt";
    for (int launch = 0; launch < 2; ++launch) {
        auto server = makeServer(unusedPort());
        server->stop();
        // Destroyed before the log queue runs, so lines still waiting at that point must reach the
        // file without the server.
        server.reset();
        logQueue->runPending();
    }
    std::ifstream in(file);
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    // "[2024-05-01T09:30:00Z] " is 23 characters long. Taking this prefix from the line itself
    // leaves the time open and checks the rest exactly.
    EXPECT_EQ(lines.front(), lines.front().substr(0, 23) + "Initialized file logger at " + file.string());
    const std::regex entry(R"(\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ\] \S.*)");
    for (const auto& each : lines) EXPECT_TRUE(std::regex_match(each, entry)) << each;
    // Two such lines show that the second launch appended to the file instead of starting it
    // afresh.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& each) { return each.find("Initialized file logger") != std::string::npos; }),
              2);

    {
        std::ofstream full(file, std::ios::app);
        // Takes the file past RotateSize on its own, whatever the two launches wrote.
        full << std::string(app::ServerLogFile::RotateSize, 'x') << "\n";
    }
    auto server = makeServer(unusedPort());
    server.reset();
    logQueue->runPending();
    EXPECT_GE(fs::file_size(fs::path(file.string() + ".1")), static_cast<std::uintmax_t>(app::ServerLogFile::RotateSize));
    // The old content has moved to the ".1" file, so the new one holds little more than the lines
    // of this launch.
    EXPECT_LT(fs::file_size(file), 4096u);
}

}  // namespace
