// The loopback page server: loopback only, the next free port, GET and HEAD only, the Host
// header checked, and only files whose real path lies inside the assets folder.
#include "WebServer/SimpleLocalWebServer.h"

#include "../support/TempFolder.h"
#include "platform/core/NotificationObservation.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using app::SimpleLocalWebServer;

/// One request on a new loopback connection; the whole answer.
std::string roundTrip(std::uint16_t port, const std::string& request) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    // An empty answer also results when the connection is refused, and the check after stop relies
    // on that.
    if (fd < 0) return {};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        (void)!write(fd, request.data(), request.size());
        // Limits each read to five seconds, so a server that keeps the connection open cannot hang
        // the test; the read then fails and whatever has arrived is returned.
        timeval timeout{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        char buffer[4096];
        // Reads until the server closes the connection, since the length of the answer is not
        // looked at. That is why get() asks for Connection: close.
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return answer;
}

std::string get(std::uint16_t port, const std::string& target, const std::string& method = "GET",
                std::optional<std::string> host = std::nullopt) {
    // Without a given host the header names the address and port really used, which the server
    // accepts; the tests pass a host of their own to exercise the Host check.
    const std::string hostLine = host.value_or("127.0.0.1:" + std::to_string(port));
    return roundTrip(port, method + " " + target + " HTTP/1.1\r\nHost: " + hostLine + "\r\nConnection: close\r\n\r\n");
}

// An empty answer gives an empty line here, so a comparison with a status fails instead of
// matching.
std::string statusLine(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }
std::string body(const std::string& answer) {
    // The first blank line ends the headers, and its four characters are skipped. An answer
    // without one counts as having no body.
    const auto end = answer.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : answer.substr(end + 4);
}

/// A port nothing listens on now (the system's choice for a socket bound to port 0).
std::uint16_t freePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    // The number can be read only while the socket is bound, so this comes before close, which in
    // turn releases the port for the server under test.
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Runs real servers over a small temporary folder and talks to them through plain sockets. The
// served root is the assets folder; secret.txt lies beside it, outside, and must never be served.
class SimpleLocalWebServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = folder.path / "assets";
        fs::create_directories(root / "illustrations");
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before a server reads it. Its 11 bytes are the Content-Length the HEAD request
        // expects.
        std::ofstream(root / "index.html") << "<p>home</p>";
        std::ofstream(root / "illustrations" / "map one.png") << "PNGDATA";
        std::ofstream(folder.path / "secret.txt") << "secret";
        // The link's own path lies inside the root while its target lies outside, so only a check
        // of the real path can refuse it.
        fs::create_symlink(folder.path / "secret.txt", root / "link.txt");
    }

    /// Starts the server and waits (bounded) for its start notice; the port it reports.
    std::optional<std::uint16_t> startAndWait(SimpleLocalWebServer& server) {
        // The notices may come from another thread, so the port and the failure flag are touched
        // under this mutex. These locals stand before the observations because the handlers refer
        // to them, and locals are destroyed in reverse order.
        std::mutex mutex;
        std::condition_variable started;
        std::optional<std::int64_t> port;
        bool failed = false;
        auto& center = platform::NotificationCenter::defaultCenter();
        // Both observations exist before start() is called; otherwise a quick notice could pass
        // unheard and the wait would run its full ten seconds.
        platform::NotificationObservation onStart(center, SimpleLocalWebServer::didStartNotification,
                                                  [&](const platform::Notification& n) {
                                                      std::lock_guard lock(mutex);
                                                      port = n.userInfo.at(u"port").integer();
                                                      started.notify_all();
                                                  });
        platform::NotificationObservation onFail(center, SimpleLocalWebServer::didFailNotification,
                                                 [&](const platform::Notification&) {
                                                     std::lock_guard lock(mutex);
                                                     failed = true;
                                                     started.notify_all();
                                                 });
        EXPECT_FALSE(server.start().has_value()) << "the first start answers at once, before listening";
        std::unique_lock lock(mutex);
        // The condition is tested before waiting, so a notice that came between start() and this
        // line is not lost, and a wake-up without a notice does not end the wait.
        started.wait_for(lock, std::chrono::seconds(10), [&] { return port.has_value() || failed; });
        // A failure notice and a wait that ran out give the same empty result.
        if (!port) return std::nullopt;
        return static_cast<std::uint16_t>(*port);
    }

    testsupport::TempFolder folder{"kav-webserver"};
    fs::path root;
};

TEST_F(SimpleLocalWebServerTest, ServesFilesOfTheFolderOnTheLoopbackAddress) {
    const std::uint16_t preferred = freePort();
    SimpleLocalWebServer server(common::String::fromUtf8(root.string()), preferred);
    EXPECT_FALSE(server.getServerURL().has_value());
    std::optional<std::uint16_t> port = startAndWait(server);
    ASSERT_TRUE(port.has_value());
    EXPECT_EQ(*port, preferred);
    EXPECT_EQ(server.getServerURL(), common::String(u"http://127.0.0.1:") + common::String::number(*port));
    EXPECT_EQ(server.start(), server.getServerURL()) << "a running server answers its address";

    std::string answer = get(*port, "/");
    EXPECT_EQ(statusLine(answer), "HTTP/1.1 200 OK");
    EXPECT_NE(answer.find("Content-Type: text/html; charset=utf-8"), std::string::npos);
    EXPECT_EQ(body(answer), "<p>home</p>");
    // Two steps lie between target and file: the query ?x=1 is dropped and %20 becomes the space
    // in "map one.png".
    answer = get(*port, "/illustrations/map%20one.png?x=1");
    EXPECT_EQ(statusLine(answer), "HTTP/1.1 200 OK");
    EXPECT_EQ(body(answer), "PNGDATA");
    EXPECT_NE(answer.find("image/png"), std::string::npos);
    // localhost with the right port is accepted as Host too. The first 15 characters are exactly
    // "HTTP/1.1 200 OK".
    EXPECT_EQ(get(*port, "/illustrations/map%20one.png", "GET", "localhost:" + std::to_string(*port)).substr(0, 15),
              "HTTP/1.1 200 OK");

    answer = get(*port, "/index.html", "HEAD");
    EXPECT_EQ(statusLine(answer), "HTTP/1.1 200 OK");
    // HEAD reports the size of the file, not of the empty body it sends.
    EXPECT_NE(answer.find("Content-Length: 11"), std::string::npos);
    EXPECT_EQ(body(answer), "") << "a HEAD answer has no body";

    server.stop();
    EXPECT_FALSE(server.getServerURL().has_value());
    EXPECT_TRUE(get(*port, "/").empty()) << "nothing listens after stop";
}

TEST_F(SimpleLocalWebServerTest, RefusesOtherMethodsHostsAndPathsOutsideTheFolder) {
    SimpleLocalWebServer server(common::String::fromUtf8(root.string()), freePort());
    std::optional<std::uint16_t> port = startAndWait(server);
    ASSERT_TRUE(port.has_value());
    EXPECT_EQ(statusLine(get(*port, "/index.html", "POST")), "HTTP/1.1 405 Method Not Allowed");
    EXPECT_EQ(statusLine(get(*port, "/index.html", "DELETE")), "HTTP/1.1 405 Method Not Allowed");
    EXPECT_EQ(statusLine(get(*port, "/index.html", "GET", "evil.example:" + std::to_string(*port))),
              "HTTP/1.1 403 Forbidden");
    // The address is right but the port is not the server's, so the Host check has to cover the
    // port as well.
    EXPECT_EQ(statusLine(get(*port, "/index.html", "GET", "127.0.0.1:1")), "HTTP/1.1 403 Forbidden");
    // Character 9 follows "HTTP/1.1 " and is the first digit of the status, so any 4xx answer
    // passes.
    EXPECT_EQ(statusLine(roundTrip(*port, "GET /index.html HTTP/1.0\r\n\r\n")).substr(9, 1), "4") << "no Host header";
    // Besides plain, encoded and linked ways out of the folder, the list holds a directory, a
    // missing file, an encoded zero byte and an encoded backslash. Each must get some 4xx; which
    // one is left open.
    for (const char* target : {"/../secret.txt", "/%2e%2e/secret.txt", "/illustrations/..%2f..%2fsecret.txt",
                               "/link.txt", "/illustrations", "/missing.html", "/a%00b", "/..%5csecret.txt"}) {
        const std::string answer = get(*port, target);
        EXPECT_EQ(statusLine(answer).substr(9, 1), "4") << target << ": " << statusLine(answer);
        EXPECT_EQ(answer.find("secret\r"), std::string::npos);
        // Compares the whole body with the file's content, because most of the targets contain the
        // word themselves and an error page might repeat the path.
        EXPECT_NE(body(answer), "secret") << target;
    }
}

TEST_F(SimpleLocalWebServerTest, TakesTheNextPortWhenThePreferredOneIsTaken) {
    const int blocker = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    ASSERT_EQ(bind(blocker, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // The blocker both binds and listens, so the port is truly in use when the server tries it.
    ASSERT_EQ(listen(blocker, 1), 0);
    socklen_t length = sizeof address;
    getsockname(blocker, reinterpret_cast<sockaddr*>(&address), &length);
    const std::uint16_t taken = ntohs(address.sin_port);

    SimpleLocalWebServer server(common::String::fromUtf8(root.string()), taken);
    std::optional<std::uint16_t> port = startAndWait(server);
    // Closed only once the server has reported its port; released earlier, the preferred port
    // could be had after all.
    close(blocker);
    ASSERT_TRUE(port.has_value());
    // A range is checked rather than taken + 1, since that port may be in use by something else.
    // With 50000 taken, any port from 50001 up to 50000 + ExtraPorts will do.
    EXPECT_GT(*port, taken);
    EXPECT_LE(*port, taken + SimpleLocalWebServer::ExtraPorts);
}

TEST_F(SimpleLocalWebServerTest, StopWithoutStartStillSaysSoAndTheContentTypesFollowTheExtension) {
    int stops = 0;
    platform::NotificationObservation onStop(platform::NotificationCenter::defaultCenter(),
                                             SimpleLocalWebServer::didStopNotification,
                                             [&](const platform::Notification&) { ++stops; });
    SimpleLocalWebServer server(common::String::fromUtf8(root.string()), freePort());
    server.stop();
    // Read straight after stop() with no wait, so the notice has to be delivered before stop()
    // returns, and exactly once.
    EXPECT_EQ(stops, 1);
    // The extension is matched without regard to case.
    EXPECT_EQ(SimpleLocalWebServer::mimeType(u"/a/b.CSS"), u"text/css");
    EXPECT_EQ(SimpleLocalWebServer::mimeType(u"/a/font.woff2"), u"font/woff2");
    // The dot belongs to the folder a.b, not to the file name, so there is no extension and the
    // general binary type is given.
    EXPECT_EQ(SimpleLocalWebServer::mimeType(u"/a.b/noext"), u"application/octet-stream");
}

}  // namespace
