// The page server over real loopback sockets: what it serves, a table of bad requests each
// answered or closed while the server keeps serving, stalled and vanished clients, and the
// next free port.
#include "WebServer/SimpleLocalWebServer.h"

#include "PageServerClient.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using app::SimpleLocalWebServer;
using namespace pageserver;

class SimpleLocalWebServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root / "illustrations");
        folder.write("assets/index.html", "<p>home</p>");
        folder.write("assets/illustrations/map one.png", "PNGDATA");
        folder.write("secret.txt", "secret");
        // Larger than what is sent from memory: it goes out straight from the file.
        for (int i = 0; i < 40000; ++i) big += std::to_string(i) + ",";
        folder.write("assets/big.js", big);
    }
    std::unique_ptr<SimpleLocalWebServer> makeServer(std::chrono::milliseconds requestDeadline = 10s) {
        SimpleLocalWebServer::Services services;
        services.logFolder = folder.path / "log";
        services.requestDeadline = requestDeadline;
        services.clientThreads = 2;
        return std::make_unique<SimpleLocalWebServer>(common::String::fromUtf8(root.string()), unusedPort(),
                                                      std::move(services));
    }

    testsupport::TempFolder folder{"kav-webserver"};
    fs::path root = folder.path / "assets";
    std::string big;
};

TEST_F(SimpleLocalWebServerTest, ServesFilesWholeAndInRanges) {
    auto server = makeServer();
    const std::optional<std::uint16_t> port = startAndWait(*server);
    ASSERT_TRUE(port);
    std::string answer = serverGet(*port, "/");
    EXPECT_EQ(statusLine(answer), "HTTP/1.1 200 OK");
    EXPECT_EQ(bodyOf(answer), "<p>home</p>");
    EXPECT_EQ(bodyOf(serverGet(*port, "/illustrations/map%20one.png?x=1")), "PNGDATA");

    answer = serverGet(*port, "/big.js");
    EXPECT_NE(answer.find("Content-Length: " + std::to_string(big.size()) + "\r\n"), std::string::npos);
    EXPECT_TRUE(bodyOf(answer) == big) << "the body follows the blank line byte for byte";
    answer = serverGet(*port, "/big.js", "Range: bytes=100000-\r\n");
    EXPECT_EQ(statusLine(answer), "HTTP/1.1 206 Partial Content");
    EXPECT_TRUE(bodyOf(answer) == big.substr(100000));
    answer = serverExchange(*port, "HEAD /big.js HTTP/1.1\r\nHost: localhost:" + std::to_string(*port) + "\r\n\r\n");
    EXPECT_EQ(bodyOf(answer), "");
    EXPECT_NE(answer.find("Content-Length: " + std::to_string(big.size()) + "\r\n"), std::string::npos);

    server->stop();
    EXPECT_FALSE(server->getServerURL());
    EXPECT_TRUE(serverGet(*port, "/").empty()) << "nothing listens after stop";
}

TEST_F(SimpleLocalWebServerTest, EachStartListensAfreshOnTheRememberedPort) {
    // The accept loop of an earlier start must neither take the new socket's connections nor
    // close it, though the new socket may get the same descriptor number.
    auto server = makeServer();
    std::optional<std::uint16_t> first;
    for (int round = 0; round < 5; ++round) {
        const std::optional<std::uint16_t> port = startAndWait(*server);
        ASSERT_TRUE(port);
        if (!first) first = port;
        EXPECT_EQ(*port, *first);
        for (int request = 0; request < 3; ++request) {
            EXPECT_EQ(statusLine(serverGet(*port, "/index.html")), "HTTP/1.1 200 OK") << round;
        }
        server->stop();
        EXPECT_TRUE(serverGet(*port, "/").empty()) << round;
    }
}

TEST_F(SimpleLocalWebServerTest, BadRequestsAreAnsweredOrClosedAndServingGoesOn) {
    auto server = makeServer(400ms);
    const std::optional<std::uint16_t> port = startAndWait(*server);
    ASSERT_TRUE(port);
    const std::string host = "Host: 127.0.0.1:" + std::to_string(*port) + "\r\n";
    struct Case {
        const char* what;
        std::string request;
        bool closeSending;
        const char* status;  // "" when a closed connection without an answer is right too
    };
    const Case cases[] = {
        {"no method", "/index.html HTTP/1.1\r\n" + host + "\r\n", false, "400"},
        {"lower-case method", "get /index.html HTTP/1.1\r\n" + host + "\r\n", false, "405"},
        {"POST with a body", "POST /index.html HTTP/1.1\r\n" + host + "Content-Length: 5\r\n\r\nhello", false, "405"},
        {"70 KB head", "GET /" + std::string(70000, 'a') + " HTTP/1.1\r\n" + host + "\r\n", false, "431"},
        {"escaped dots", "GET /%2e%2e/secret.txt HTTP/1.1\r\n" + host + "\r\n", false, "403"},
        {"escaped NUL", "GET /index.html%00.png HTTP/1.1\r\n" + host + "\r\n", false, "400"},
        {"absolute URL", "GET http://127.0.0.1:" + std::to_string(*port) + "/index.html HTTP/1.1\r\n" + host + "\r\n",
         false, "400"},
        {"absolute path", "GET /etc/passwd HTTP/1.1\r\n" + host + "\r\n", false, "404"},
        {"double slash", "GET //etc/passwd HTTP/1.1\r\n" + host + "\r\n", false, "404"},
        {"Latin-1 bytes", "GET /caf\xe9.html HTTP/1.1\r\n" + host + "\r\n", false, "400"},
        {"other host", "GET /index.html HTTP/1.1\r\nHost: evil.example:" + std::to_string(*port) + "\r\n\r\n", false,
         "403"},
        {"early close", "GET /index.ht", true, ""},
        {"closed at once", "", true, ""},
        {"never sends", "", false, "408"},
    };
    for (const Case& test : cases) {
        const std::string answer = serverExchange(*port, test.request, test.closeSending);
        if (*test.status) {
            EXPECT_EQ(answer.substr(0, 12), std::string("HTTP/1.1 ") + test.status) << test.what << ": " << statusLine(answer);
        } else if (!answer.empty()) {
            EXPECT_EQ(answer.substr(0, 12), "HTTP/1.1 400") << test.what;
        }
        EXPECT_EQ(answer.find("secret"), std::string::npos) << test.what;
        EXPECT_EQ(statusLine(serverGet(*port, "/index.html")), "HTTP/1.1 200 OK") << "after " << test.what;
    }
}

TEST_F(SimpleLocalWebServerTest, StalledAndVanishedClientsHoldUpNothing) {
    auto server = makeServer(1h);
    const std::optional<std::uint16_t> port = startAndWait(*server);
    ASSERT_TRUE(port);
    const std::string request = "GET /big.js HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(*port) + "\r\n\r\n";

    // Peers that go away before the answer is written: the write fails; the process lives on.
    for (int i = 0; i < 20; ++i) {
        const int fd = connectTo(*port);
        ASSERT_GE(fd, 0);
        send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        close(fd);
    }
    // Two threads serve: one writes a large answer to a client that never reads it, the other
    // waits for the head of a client that never sends; a third such client waits in the
    // socket's backlog. Stop ends them all.
    std::ofstream(root / "huge.bin").close();
    fs::resize_file(root / "huge.bin", 64 << 20);
    const int notReading = connectTo(*port);
    const std::string huge = "GET /huge.bin HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(*port) + "\r\n\r\n";
    send(notReading, huge.data(), huge.size(), MSG_NOSIGNAL);
    std::this_thread::sleep_for(200ms);
    const int silent1 = connectTo(*port);
    const int silent2 = connectTo(*port);
    std::this_thread::sleep_for(100ms);
    auto stopped = std::async(std::launch::async, [&] { server->stop(); });
    ASSERT_EQ(stopped.wait_for(20s), std::future_status::ready) << "stop waited behind a stalled client";
    EXPECT_EQ(readAll(silent1), "") << "closed without an answer";
    EXPECT_EQ(readAll(silent2), "");
    for (int fd : {silent1, silent2, notReading}) close(fd);

    ASSERT_TRUE(startAndWait(*server));
    EXPECT_EQ(statusLine(serverGet(*server->getActualPort(), "/index.html")), "HTTP/1.1 200 OK");
}

TEST_F(SimpleLocalWebServerTest, TakesTheNextPortWhenThePreferredOneIsTaken) {
    const int blocker = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    ASSERT_EQ(bind(blocker, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(blocker, 1), 0);
    socklen_t length = sizeof address;
    getsockname(blocker, reinterpret_cast<sockaddr*>(&address), &length);
    const std::uint16_t taken = ntohs(address.sin_port);

    SimpleLocalWebServer::Services services;
    services.logFolder = folder.path / "log";
    SimpleLocalWebServer server(common::String::fromUtf8(root.string()), taken, std::move(services));
    const std::optional<std::uint16_t> port = startAndWait(server);
    close(blocker);
    ASSERT_TRUE(port);
    EXPECT_GT(*port, taken);
    EXPECT_LE(*port, taken + SimpleLocalWebServer::ExtraPorts);
    server.stop();
}

}  // namespace
