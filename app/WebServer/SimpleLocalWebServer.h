#pragma once

#include "WebServer/HttpAnswer.h"
#include "WebServer/ServerLogFile.h"
#include "common/text/String.h"
#include "platform/core/NetworkPathMonitor.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/SerialQueue.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class LoopbackListener;

/// The loopback page server from which web panes load the assets that generated pages refer
/// to. It listens on 127.0.0.1 only, on the remembered port or the first free one from the
/// preferred port on (99 in all), and remembers the port that worked. It answers GET and HEAD
/// (byte ranges included, for media), only for requests whose Host is the loopback address or
/// "localhost" with its port and that no page of another site makes (the browser's Sec-Fetch-Site;
/// the reader's own navigation to it aside), and only with regular files whose canonical path lies
/// inside the assets folder. Every connection carries one request and has a deadline; connections are
/// served by threads of their own, so a stalled client holds up neither start, stop nor the
/// window. After app-lifecycle events and network changes a server that is not healthy starts
/// again, with back-off. Every step is logged to the system log and to a log file.
///
/// Notifications on the default centre: didStartNotification (user info "port", an integer)
/// and didFailNotification from the server's queue, didStopNotification from the thread that
/// called stop. Observers that touch screens move to the main queue themselves.
///
/// Construction, stop and destruction happen on the main thread; start, the address and the
/// port may be asked from any thread.
class SimpleLocalWebServer {
public:
    static const common::String didStartNotification;
    static const common::String didStopNotification;
    static const common::String didFailNotification;
    /// The user-defaults key of the last port on which a start succeeded.
    static const common::String lastPortKey;
    /// Log lines also go to the file "log.txt".
    static constexpr bool logToFile = true;
    /// Ports tried above the preferred one.
    static constexpr int ExtraPorts = 98;
    /// Scheduled restarts without a successful start before the server gives up.
    static constexpr std::int64_t maxRestartAttempts = 5;
    /// A request head may be at most this long.
    static constexpr std::size_t RequestHeadCap = 65536;

    /// What the server works with; every part left empty is the system's own.
    struct Services {
        std::shared_ptr<platform::SerialQueue> serverQueue;
        std::shared_ptr<platform::SerialQueue> pathMonitorQueue;
        std::shared_ptr<platform::SerialQueue> fileLogQueue;
        std::unique_ptr<platform::NetworkPathMonitor> pathMonitor;
        /// The folder of "log.txt"; none: "SimpleLocalWebServer" in the app's support folder.
        std::optional<std::filesystem::path> logFolder;
        /// A uniformly random number below the bound.
        std::function<std::uint32_t(std::uint32_t bound)> random;
        /// The pending error of the listening socket (0: none), read and cleared.
        std::function<int(int fd)> socketError;
        /// The whole request head must arrive within this time of the connection's acceptance.
        std::chrono::milliseconds requestDeadline{10000};
        /// A response is given up when the peer takes no byte of it for this long.
        std::chrono::milliseconds sendStall{30000};
        /// Threads that serve connections.
        int clientThreads = 8;
        /// Told the status of every answer, on the serving thread (for tests); may be empty.
        std::function<void(int status)> answered;
    };

    /// Reads the remembered port and sets up the log file, the lifecycle observations and the
    /// network path watch; opens no socket.
    explicit SimpleLocalWebServer(common::String assetsPath, std::uint16_t port = 8080);
    SimpleLocalWebServer(common::String assetsPath, std::uint16_t port, Services services);
    /// Stops what still runs; no task of the server runs afterwards.
    ~SimpleLocalWebServer();
    SimpleLocalWebServer(const SimpleLocalWebServer&) = delete;
    SimpleLocalWebServer& operator=(const SimpleLocalWebServer&) = delete;

    /// The address when the server is healthy; otherwise queues a start and answers none.
    std::optional<common::String> start();
    /// "http://127.0.0.1:" and the port, no path, while running; else none.
    std::optional<common::String> getServerURL() const;
    /// From a start() that queued a start until that start has succeeded or failed.
    bool starting() const { return startQueued || isStarting; }
    std::optional<std::uint16_t> getActualPort() const;
    /// Closes the listening socket and every connection, cancels a pending restart, ends the
    /// network watch and posts didStopNotification (every call); returns when that is done.
    void stop();

    /// The content type of a file path by its extension.
    static common::String mimeType(const common::String& path);
    /// The ports a start tries, in order: the remembered one, the preferred one, the 98 after it.
    static std::vector<std::uint16_t> candidatePorts(std::uint16_t serverPort, std::uint16_t preferredPort);
    /// Seconds before a restart after `attempts` earlier ones; `random` below 1000.
    static double restartDelay(std::int64_t attempts, std::uint32_t random);

    /// The answer to one request head (the bytes up to and with the blank line) for files of
    /// the folder, served on `port`: the response head (an error's text in it), an open file
    /// range and what to log. No other input than the head decides what is read.
    static HttpAnswer handleHTTPRequest(std::string_view request, const std::filesystem::path& assetsPath,
                                        std::uint16_t port);
    /// A complete error response: the status line, a plain-text type, the length, "Connection:
    /// close", any extra header lines (each ended by CR LF), then the body or the status.
    static std::string errorResponseData(std::string_view status, std::optional<std::string_view> body = std::nullopt,
                                         std::string_view extraHeaders = {});
    /// The line a message becomes in the log: "[" time "] " message "\n", control characters and
    /// malformed bytes escaped and the message cut after 512 bytes.
    static std::string logLine(std::chrono::system_clock::time_point time, std::string_view message);

private:
    // Lifecycle.
    bool isPOSIXSocketAlive() const;
    bool isHealthy() const { return isRunning && isPOSIXSocketAlive(); }
    void _startOnQueue();
    void _stopOnQueue();
    void tearDownPOSIX();
    void registerLifecycleObservers();
    void unregisterLifecycleObservers();
    void restartServerIfNeeded();
    void scheduleRestartIfNeeded();
    void startPathMonitor();
    void stopPathMonitor();
    void onPath(const platform::NetworkPath& path);
    void persistPort(std::uint16_t port);
    static std::optional<std::uint16_t> loadPersistedPort();
    /// The task, run only while the server exists.
    platform::SerialQueue::Task guarded(std::function<void()> task);

    // Sockets.
    bool tryStartPOSIXOnPort(std::uint16_t port);
    void handlePOSIXClient(int fd, int stopFd, std::uint16_t port);

    // Log.
    void prepareFileLogger(std::optional<std::filesystem::path> folder);
    void appendToLog(std::string_view message) const;

    const std::filesystem::path assetsPath;
    std::atomic<std::uint16_t> serverPort;
    std::atomic<bool> isRunning{false};
    std::atomic<bool> isStarting{false};
    /// A start is queued and has not yet begun its scan (or found the server healthy).
    std::atomic<bool> startQueued{false};
    std::shared_ptr<platform::SerialQueue> serverQueue;
    const std::uint16_t preferredPort;
    std::vector<platform::NotificationCenter::Token> observers;
    std::int64_t restartAttempts = 0;
    std::optional<platform::SerialQueue::TaskId> pendingRestartItem;
    bool pathMonitorFirstFired = false;
    std::atomic<bool> pathMonitorActive{false};
    std::shared_ptr<ServerLogFile> fileLog;
    std::shared_ptr<platform::SerialQueue> fileLogQueue;
    std::unique_ptr<platform::NetworkPathMonitor> pathMonitor;
    std::shared_ptr<platform::SerialQueue> pathMonitorQueue;
    std::atomic<int> posixListenFD{-1};
    std::unique_ptr<LoopbackListener> listener;
    mutable std::mutex listenerMutex;
    const std::function<std::uint32_t(std::uint32_t)> random;
    const std::function<int(int)> socketError;
    const std::chrono::milliseconds requestDeadline;
    const std::chrono::milliseconds sendStall;
    const int clientThreads;
    const std::function<void(int)> answered;
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace app
