// The page server's life cycle: the port scan and its memory, start and stop, the liveness of
// the listening socket, and the restarts after app-lifecycle events and network changes.
#include "WebServer/SimpleLocalWebServer.h"

#include "WebServer/LoopbackListener.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ThreadSerialQueue.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"

#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace app {

const common::String SimpleLocalWebServer::didStartNotification{u"SimpleLocalWebServerDidStart"};
const common::String SimpleLocalWebServer::didStopNotification{u"SimpleLocalWebServerDidStop"};
const common::String SimpleLocalWebServer::didFailNotification{u"SimpleLocalWebServerDidFail"};
const common::String SimpleLocalWebServer::lastPortKey{u"SimpleLocalWebServerLastPort"};

namespace {

using platform::ThreadSerialQueue;

std::shared_ptr<platform::SerialQueue> serverQueueOr(std::shared_ptr<platform::SerialQueue> given, const char* label,
                                                     ThreadSerialQueue::Priority priority, bool drain = false) {
    if (given) return given;
    return std::make_shared<ThreadSerialQueue>(label, priority, drain);
}

// Reading SO_ERROR also clears it, so one error is reported by one call only. When getsockopt
// itself fails, as with EBADF on a closed descriptor, its errno is returned; that is not zero
// either, so the socket counts as dead.
int serverPendingSocketError(int fd) {
    int pending = 0;
    socklen_t length = sizeof pending;
    if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &pending, &length) != 0) return errno;
    return pending;
}

}  // namespace

SimpleLocalWebServer::SimpleLocalWebServer(common::String path, std::uint16_t port)
    : SimpleLocalWebServer(std::move(path), port, Services{}) {}

SimpleLocalWebServer::SimpleLocalWebServer(common::String path, std::uint16_t port, Services services)
    : assetsPath(path.toUtf8()),
      serverPort(port),
      serverQueue(serverQueueOr(services.serverQueue, "SimpleLocalWebServer", ThreadSerialQueue::Priority::Background)),
      preferredPort(port),
      fileLog(std::make_shared<ServerLogFile>()),
      fileLogQueue(serverQueueOr(services.fileLogQueue, "SimpleLocalWebServer.fileLog",
                                 ThreadSerialQueue::Priority::Default, true)),
      pathMonitor(services.pathMonitor ? std::move(services.pathMonitor) : platform::makeSystemNetworkPathMonitor()),
      pathMonitorQueue(serverQueueOr(services.pathMonitorQueue, "SimpleLocalWebServer.pathMonitor",
                                     ThreadSerialQueue::Priority::Default)),
      random(services.random ? std::move(services.random) : [](std::uint32_t bound) { return arc4random_uniform(bound); }),
      socketError(services.socketError ? std::move(services.socketError) : serverPendingSocketError),
      requestDeadline(services.requestDeadline),
      sendStall(services.sendStall),
      clientThreads(services.clientThreads),
      answered(std::move(services.answered)) {
    // Only serverPort takes the remembered value; preferredPort keeps the constructor's argument,
    // so a scan can fall back to it. With 8090 remembered and 8080 passed, the scan tries 8090
    // first, then 8080 and upwards.
    if (auto remembered = loadPersistedPort()) {
        serverPort = *remembered;
        common::Log::write(common::LogLevel::Info, "SimpleLocalWebServer",
                           "Loaded persisted port " + std::to_string(*remembered));
    }
    prepareFileLogger(std::move(services.logFolder));
    registerLifecycleObservers();
    startPathMonitor();
}

SimpleLocalWebServer::~SimpleLocalWebServer() {
    // The sources of new work end first: the observers and the monitor's handler hold a plain
    // pointer to this server.
    unregisterLifecycleObservers();
    pathMonitor->cancel();
    // A server dropped without stop still closes its socket and connections.
    serverQueue->sync([this] {
        tearDownPOSIX();
        if (pendingRestartItem) serverQueue->cancel(*pendingRestartItem);
        pendingRestartItem.reset();
    });
    // Tasks still queued on queues that outlive the server (tests' queues) do nothing.
    alive.reset();
    pathMonitorQueue.reset();
    serverQueue.reset();
    // Lines already queued are still written.
    fileLogQueue.reset();
}

// The task holds a weak reference to the alive token, so a queued task does not prolong the
// token's life. Once the destructor has reset the token, lock() gives null and the task is
// skipped. The int's value is never read; only its existence counts.
platform::SerialQueue::Task SimpleLocalWebServer::guarded(std::function<void()> task) {
    return [life = std::weak_ptr<int>(alive), task = std::move(task)] {
        if (auto living = life.lock()) task();
    };
}

std::optional<std::uint16_t> SimpleLocalWebServer::loadPersistedPort() {
    const auto stored = platform::standardUserDefaults().getInteger(lastPortKey);
    // Checked before the narrowing cast, which would turn a stored 70000 into port 4464.
    if (!stored || *stored < 1 || *stored > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(*stored);
}

// The posted task copies the port and touches nothing of the server, so it may run after the
// server is gone.
void SimpleLocalWebServer::persistPort(std::uint16_t port) {
    // The defaults store belongs to the main thread.
    platform::mainQueue().post([port] { platform::standardUserDefaults().set(lastPortKey, platform::Value(int{port})); });
}

// Asks two things: whether a listener thread has ended on its own, and whether the socket carries
// an error. The mutex keeps tearDownPOSIX from taking the listener away between the checks.
bool SimpleLocalWebServer::isPOSIXSocketAlive() const {
    std::lock_guard lock(listenerMutex);
    if (posixListenFD < 0 || !listener || !listener->isAlive()) return false;
    return socketError(posixListenFD) == 0;
}

std::optional<common::String> SimpleLocalWebServer::start() {
    if (isHealthy()) return getServerURL();
    // Raised before the task is queued: the other way round the task could clear the flag first
    // and leave starting() true with no start under way.
    startQueued = true;
    serverQueue->async(guarded([this] { _startOnQueue(); }));
    return std::nullopt;
}

std::optional<common::String> SimpleLocalWebServer::getServerURL() const {
    // Looks at the flag only, not at the socket: after the socket has died the address is still
    // given until a start or stop clears the flag.
    if (!isRunning) return std::nullopt;
    // The address the socket is bound to: "localhost" may name [::1] first, where another
    // program could listen.
    return common::String(u"http://127.0.0.1:") + common::String::number(serverPort.load());
}

std::optional<std::uint16_t> SimpleLocalWebServer::getActualPort() const {
    if (!isRunning) return std::nullopt;
    return serverPort.load();
}

// With current 9000 and preferred 8080 the list is 9000, then 8080 to 8178; with preferred 65500
// it ends at 65535. The loop counts in int because a 16-bit counter would wrap from 65535 to 0 and
// go round again.
std::vector<std::uint16_t> SimpleLocalWebServer::candidatePorts(std::uint16_t current, std::uint16_t preferred) {
    std::vector<std::uint16_t> ports;
    if (current != preferred && current != 0) ports.push_back(current);
    // Port 0 would bind a port of the system's choice; past 65535 there are none.
    for (int port = preferred; port <= preferred + ExtraPorts && port <= 65535; ++port) {
        if (port != 0) ports.push_back(static_cast<std::uint16_t>(port));
    }
    return ports;
}

double SimpleLocalWebServer::restartDelay(std::int64_t attempts, std::uint32_t randomBelow1000) {
    return std::min(30.0, std::pow(2.0, static_cast<double>(std::min<std::int64_t>(attempts, 62))) +
                              randomBelow1000 / 1000.0);
}

void SimpleLocalWebServer::_startOnQueue() {
    // Cleared first, whoever caused this start: restartServerIfNeeded declines as long as an id is
    // kept here.
    pendingRestartItem.reset();
    if (isHealthy()) {
        startQueued = false;
        appendToLog("start(): server healthy on port " + std::to_string(serverPort.load()));
        return;
    }
    if (isRunning) {
        appendToLog("start(): socket dead — tearing down stale state");
        // The old listening socket has to be closed before the scan, or it could still hold the
        // very port that is tried first.
        tearDownPOSIX();
        isRunning = false;
    }
    if (isStarting) {
        startQueued = false;
        appendToLog("start(): already starting");
        return;
    }
    // Raised before startQueued falls, so that starting(), which reads startQueued first, sees no
    // gap between the two.
    isStarting = true;
    startQueued = false;
    restartAttempts = 0;
    appendToLog("start(): trying ports from " + std::to_string(serverPort.load()));
    for (std::uint16_t port : candidatePorts(serverPort, preferredPort)) {
        if (!tryStartPOSIXOnPort(port)) continue;
        serverPort = port;
        persistPort(port);
        appendToLog("Server ready on port " + std::to_string(port) + " via POSIX");
        // Lowered before the notification, so that an observer finds this scan finished.
        isStarting = false;
        platform::NotificationCenter::defaultCenter().post(didStartNotification, std::nullopt,
                                                           platform::ValueDictionary{{u"port", platform::Value(int{port})}});
        return;
    }
    appendToLog("Failed to start on any port");
    isStarting = false;
    platform::NotificationCenter::defaultCenter().post(didFailNotification);
}

void SimpleLocalWebServer::stop() {
    // Waits for its turn on the serial queue, so a scan under way ends first and its listener is
    // then closed too.
    serverQueue->sync([this] { _stopOnQueue(); });
    // The system's monitor belongs to the thread that made the server.
    pathMonitor->cancel();
    platform::NotificationCenter::defaultCenter().post(didStopNotification);
}

void SimpleLocalWebServer::_stopOnQueue() {
    tearDownPOSIX();
    if (pendingRestartItem) serverQueue->cancel(*pendingRestartItem);
    pendingRestartItem.reset();
    stopPathMonitor();
    isRunning = false;
    isStarting = false;
    appendToLog("Simple local web server stopped");
}

// Takes the listener out under the mutex but destroys it after the lock is released: its
// destructor joins threads, and isPOSIXSocketAlive must not wait for that. A second call finds a
// null pointer and does nothing.
void SimpleLocalWebServer::tearDownPOSIX() {
    std::unique_ptr<LoopbackListener> ending;
    {
        std::lock_guard lock(listenerMutex);
        ending = std::move(listener);
        posixListenFD = -1;
    }
    // Ends the accept loop and every connection, and closes the listening socket.
    ending.reset();
}

void SimpleLocalWebServer::registerLifecycleObservers() {
    auto& center = platform::NotificationCenter::defaultCenter();
    using platform::Application;
    // Starts again when the socket died or nothing runs; an empty idle line logs nothing for the latter.
    auto restartWhenDown = [this](std::string deadLine, std::string idleLine) {
        // The state is judged on the server's queue, when the task runs and not when the event
        // comes, so a start queued earlier has already finished by then. The lines are copied
        // because the task outlives this call.
        serverQueue->async(guarded([this, deadLine, idleLine] {
            if (isRunning && !isPOSIXSocketAlive()) {
                appendToLog(deadLine);
                _startOnQueue();
            } else if (!isRunning && !isStarting) {
                if (!idleLine.empty()) appendToLog(idleLine);
                _startOnQueue();
            }
        }));
    };
    observers.push_back(center.addObserver(Application::didBecomeActiveNotification, [this, restartWhenDown](auto&) {
        appendToLog("SimpleLocalWebServer didBecomeActive");
        restartWhenDown("didBecomeActive: socket dead — restarting", "didBecomeActive: not running — restarting");
    }));
    observers.push_back(center.addObserver(Application::willEnterForegroundNotification,
                                           [this](auto&) { appendToLog("SimpleLocalWebServer willEnterForeground"); }));
    observers.push_back(center.addObserver(Application::protectedDataDidBecomeAvailableNotification,
                                           [this, restartWhenDown](auto&) {
                                               appendToLog("SimpleLocalWebServer protectedDataDidBecomeAvailable");
                                               restartWhenDown("protectedData: socket dead — restarting", "");
                                           }));
    observers.push_back(center.addObserver(Application::willResignActiveNotification,
                                           [this](auto&) { appendToLog("SimpleLocalWebServer willResignActive"); }));
}

void SimpleLocalWebServer::unregisterLifecycleObservers() {
    auto& center = platform::NotificationCenter::defaultCenter();
    for (auto token : observers) center.removeObserver(token);
    observers.clear();
}

void SimpleLocalWebServer::startPathMonitor() {
    if (pathMonitorActive) return;
    // Set before the monitor starts: onPath ignores deliveries while the flag is down, and the
    // first may come at once.
    pathMonitorActive = true;
    // The handler only passes the path on; pathMonitorFirstFired is thereby touched on the monitor
    // queue alone and needs no lock.
    pathMonitor->start([this](const platform::NetworkPath& path) {
        pathMonitorQueue->async(guarded([this, path] { onPath(path); }));
    });
    appendToLog("Started NWPathMonitor for SimpleLocalWebServer");
}

void SimpleLocalWebServer::stopPathMonitor() {
    // Deliveries still on their way are ignored; the monitor itself is cancelled on the thread
    // that owns it (stop, the destructor).
    pathMonitorActive = false;
}

void SimpleLocalWebServer::onPath(const platform::NetworkPath& path) {
    if (!pathMonitorActive) return;
    std::string interfaces;
    for (const auto& type : path.interfaceTypes) interfaces.append(interfaces.empty() ? "" : ",").append(type.toUtf8());
    appendToLog(std::string("NWPathMonitor: status=") + (path.satisfied ? "satisfied" : "unsatisfied") +
                ", interfaces=" + interfaces);
    // The monitor delivers the current path when it starts: that first one is no change.
    if (!pathMonitorFirstFired) {
        pathMonitorFirstFired = true;
        return;
    }
    // Whether the path is satisfied does not matter here; only the server's own state decides on a
    // restart.
    restartServerIfNeeded();
}

void SimpleLocalWebServer::restartServerIfNeeded() {
    serverQueue->async(guarded([this] {
        // A burst of path changes schedules one restart, since the later ones find
        // pendingRestartItem set. That member has no lock of its own and is therefore read on the
        // server's queue.
        if (isHealthy() || isStarting || pendingRestartItem) return;
        appendToLog("SimpleLocalWebServer attempting restart");
        scheduleRestartIfNeeded();
    }));
}

void SimpleLocalWebServer::scheduleRestartIfNeeded() {
    if (pendingRestartItem) serverQueue->cancel(*pendingRestartItem);
    pendingRestartItem.reset();
    if (restartAttempts >= maxRestartAttempts) {
        appendToLog("Exceeded max restart attempts");
        platform::NotificationCenter::defaultCenter().post(didFailNotification);
        restartAttempts = 0;
        return;
    }
    // Computed before the count goes up, so a count of 0 uses exponent 0: with a random 500 the
    // restart waits 1.5 s, is logged as attempt 1 and is queued with 1500 ms.
    const double delay = restartDelay(restartAttempts, random(1000));
    ++restartAttempts;
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f", delay);
    appendToLog("Scheduling restart attempt " + std::to_string(restartAttempts) + " after " + shown + "s");
    pendingRestartItem = serverQueue->asyncAfter(std::chrono::milliseconds(static_cast<long long>(delay * 1000.0)),
                                                 guarded([this] { _startOnQueue(); }));
}

}  // namespace app
