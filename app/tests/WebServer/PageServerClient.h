#pragma once

// Loopback clients of the page server for its tests: free ports, raw exchanges and a bounded
// wait for a start.
#include "WebServer/SimpleLocalWebServer.h"
#include "platform/core/NotificationObservation.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>

namespace pageserver {

/// A port nothing listens on now (the system's choice for a socket bound to port 0).
inline std::uint16_t unusedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

/// A new connection to the port on 127.0.0.1 whose reads give up after five seconds; -1 when
/// nothing listens.
inline int connectTo(std::uint16_t port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    timeval timeout{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    return fd;
}

/// Everything the connection receives until the server closes it (or five seconds pass).
inline std::string readAll(int fd) {
    std::string answer;
    char buffer[16384];
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    return answer;
}

/// Sends the bytes on a new connection (its sending side then closed when asked) and returns
/// the whole answer; empty when nothing listens or nothing came back.
inline std::string serverExchange(std::uint16_t port, const std::string& request, bool closeSending = false) {
    const int fd = connectTo(port);
    if (fd < 0) return {};
    std::size_t sent = 0;
    while (sent < request.size()) {
        const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    if (closeSending) shutdown(fd, SHUT_WR);
    std::string answer = readAll(fd);
    close(fd);
    return answer;
}

inline std::string serverGet(std::uint16_t port, const std::string& target, const std::string& headers = "") {
    return serverExchange(port, "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) + "\r\n" + headers +
                              "Connection: close\r\n\r\n");
}

inline std::string statusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }
inline std::string bodyOf(const std::string& answer) {
    const auto end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

/// Starts the server and waits (bounded) for its start notice; the port it reports.
inline std::optional<std::uint16_t> startAndWait(app::SimpleLocalWebServer& server) {
    std::mutex mutex;
    std::condition_variable done;
    std::optional<std::int64_t> port;
    bool failed = false;
    auto& center = platform::NotificationCenter::defaultCenter();
    platform::NotificationObservation onStart(center, app::SimpleLocalWebServer::didStartNotification,
                                              [&](const platform::Notification& n) {
                                                  std::lock_guard lock(mutex);
                                                  port = n.userInfo.at(u"port").integer();
                                                  done.notify_all();
                                              });
    platform::NotificationObservation onFail(center, app::SimpleLocalWebServer::didFailNotification,
                                             [&](const platform::Notification&) {
                                                 std::lock_guard lock(mutex);
                                                 failed = true;
                                                 done.notify_all();
                                             });
    if (server.start()) return server.getActualPort();
    std::unique_lock lock(mutex);
    done.wait_for(lock, std::chrono::seconds(10), [&] { return port.has_value() || failed; });
    if (!port) return std::nullopt;
    return static_cast<std::uint16_t>(*port);
}

}  // namespace pageserver
