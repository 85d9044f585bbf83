#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

/// A small HTTP/1.0 server on 127.0.0.1 and a free port, for download tests. Each path answers
/// with a fixed status, headers and body; `cutAfter` sends only that many body bytes (while the
/// announced length stays the full size) and then closes, as an interrupted transfer does.
class LocalHttpServer {
public:
    struct Response {
        int status = 200;
        std::string body;
        std::map<std::string, std::string> headers;
        long cutAfter = -1;
        /// Without a Content-Length header the body runs until the connection closes.
        bool announceLength = true;
    };

    LocalHttpServer() {
        mListener = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(mListener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(mListener, 16);
        socklen_t length = sizeof address;
        ::getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        mThread = std::thread([this] { serve(); });
    }

    ~LocalHttpServer() {
        mStopping = true;
        ::shutdown(mListener, SHUT_RDWR);
        ::close(mListener);
        mThread.join();
    }

    void set(const std::string& path, Response response) {
        std::lock_guard<std::mutex> lock(mMutex);
        mResponses[path] = std::move(response);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(mPort) + path;
    }
    int port() const { return mPort; }

private:
    void serve() {
        while (!mStopping) {
            const int client = ::accept(mListener, nullptr, nullptr);
            if (client < 0) return;
            // Clients are served one at a time: a connection opened ahead of use (web engines
            // do) that sends no request must not hold up the others for long.
            timeval wait{2, 0};
            ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            answer(client);
            ::close(client);
        }
    }

    void answer(int client) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const auto start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Response response;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            auto it = mResponses.find(path);
            if (it == mResponses.end()) {
                response.status = 404;
                response.body = "not found";
            } else {
                response = it->second;
            }
        }
        std::string head = "HTTP/1.0 " + std::to_string(response.status) + " X\r\nConnection: close\r\n";
        if (response.announceLength) head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        for (const auto& [key, value] : response.headers) head += key + ": " + value + "\r\n";
        head += "\r\n";
        const std::size_t bodyBytes =
            response.cutAfter >= 0 ? static_cast<std::size_t>(response.cutAfter) : response.body.size();
        sendAll(client, head + response.body.substr(0, bodyBytes));
    }

    static void sendAll(int client, const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t done = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (done <= 0) return;
            sent += static_cast<std::size_t>(done);
        }
    }

    int mListener = -1;
    int mPort = 0;
    std::atomic<bool> mStopping{false};
    std::mutex mMutex;
    std::map<std::string, Response> mResponses;
    std::thread mThread;
};
