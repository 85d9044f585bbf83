#pragma once

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

/// A small HTTP/1.0 server on 127.0.0.1 and a free port, standing in for download hosts and
/// online services in tests. Each path answers with a fixed status, headers and body; `cutAfter`
/// sends only that many body bytes (while the announced length stays the full size) and then
/// closes, as an interrupted transfer does. A `Timing`'s `steps` write the body in timed pieces instead (a
/// streamed answer, a slow drip); `stall` keeps the connection open without a further byte until
/// the client goes or the server stops. Every request is recorded (`requests()`), and each
/// connection is served on a thread of its own, so a stalled answer holds up no other. An answer
/// whose client reads nothing waits for it, counted in `sendsWaiting()`.
class LocalHttpServer {
public:
    struct Step {
        std::chrono::milliseconds delay{0};
        std::string bytes;
    };
    struct Response {
        int status = 200;
        std::string body;
        std::map<std::string, std::string> headers;
        long cutAfter = -1;
        /// Without a Content-Length header the body runs until the connection closes.
        bool announceLength = true;
    };
    /// How an answer goes on after its body.
    struct Timing {
        /// Written after the body, each after its delay (the length is then not announced).
        std::vector<Step> steps;
        /// The connection then stays open without a further byte.
        bool stall = false;
    };
    struct Request {
        std::string method;
        std::string path;
        std::string head;
        std::string body;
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
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStopping = true;
        }
        mChanged.notify_all();
        ::shutdown(mListener, SHUT_RDWR);
        ::close(mListener);
        mThread.join();
        for (auto& client : mClients) client.join();
    }

    void set(const std::string& path, Response response) { set(path, std::move(response), Timing()); }
    void set(const std::string& path, Response response, Timing timing) {
        std::lock_guard<std::mutex> lock(mMutex);
        mResponses[path] = {std::move(response), std::move(timing)};
    }

    /// The answer to every path without one of its own (404 until one is set).
    void setFallback(Response response) { setFallback(std::move(response), Timing()); }
    void setFallback(Response response, Timing timing) {
        std::lock_guard<std::mutex> lock(mMutex);
        mHasFallback = true;
        mFallbackResponse = std::move(response);
        mFallbackTiming = std::move(timing);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(mPort) + path;
    }
    int port() const { return mPort; }

    std::vector<Request> requests() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mRequests;
    }
    /// Waits (bounded) until that many requests have arrived; false on the timeout.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> lock(mMutex);
        return mChanged.wait_for(lock, timeout, [&] { return mRequests.size() >= count; });
    }
    /// How many connections are still open on the server's side.
    int openConnections() const { return mOpen; }
    /// How many answers wait, with their client's socket full, for the client to read.
    int sendsWaiting() const { return mSendsWaiting; }
    /// Waits (bounded) until no connection is open; false on the timeout.
    bool waitUntilClosed(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        std::unique_lock<std::mutex> lock(mMutex);
        return mChanged.wait_for(lock, timeout, [&] { return mOpen == 0; });
    }

private:
    void serve() {
        while (true) {
            const int client = ::accept(mListener, nullptr, nullptr);
            if (client < 0) return;
            std::lock_guard<std::mutex> lock(mMutex);
            if (mStopping) {
                ::close(client);
                return;
            }
            ++mOpen;
            mClients.emplace_back([this, client] {
                // A connection opened ahead of use (web engines do) that sends no request ends.
                timeval wait{2, 0};
                ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
                answer(client);
                ::close(client);
                {
                    std::lock_guard<std::mutex> done(mMutex);
                    --mOpen;
                }
                mChanged.notify_all();
            });
        }
    }

    static std::size_t contentLength(const std::string& head) {
        for (const char* name : {"Content-Length: ", "content-length: "}) {
            const auto at = head.find(name);
            if (at != std::string::npos) return std::stoul(head.substr(at + std::string(name).size()));
        }
        return 0;
    }

    void answer(int client) {
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const auto headEnd = request.find("\r\n\r\n") + 4;
        Request recorded;
        recorded.head = request.substr(0, headEnd);
        const std::size_t wanted = contentLength(recorded.head);
        while (request.size() - headEnd < wanted) {
            const ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        recorded.body = request.substr(headEnd);
        recorded.method = request.substr(0, request.find(' '));
        const auto start = request.find(' ') + 1;
        recorded.path = request.substr(start, request.find(' ', start) - start);
        Response response;
        Timing timing;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            auto it = mResponses.find(recorded.path);
            if (it == mResponses.end() && mHasFallback) {
                response = mFallbackResponse;
                timing = mFallbackTiming;
            } else if (it == mResponses.end()) {
                response.status = 404;
                response.body = "not found";
            } else {
                response = it->second.first;
                timing = it->second.second;
            }
            mRequests.push_back(recorded);
        }
        mChanged.notify_all();
        const bool timed = !timing.steps.empty() || timing.stall;
        std::string head = "HTTP/1.0 " + std::to_string(response.status) + " X\r\nConnection: close\r\n";
        if (response.announceLength && !timed) head += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
        for (const auto& [key, value] : response.headers) head += key + ": " + value + "\r\n";
        head += "\r\n";
        const std::size_t bodyBytes =
            response.cutAfter >= 0 ? static_cast<std::size_t>(response.cutAfter) : response.body.size();
        if (!sendAll(client, head + response.body.substr(0, bodyBytes))) return;
        for (const auto& step : timing.steps) {
            if (waitOrStop(client, step.delay)) return;
            if (!sendAll(client, step.bytes)) return;
        }
        if (timing.stall) waitOrStop(client, std::chrono::minutes(5));
    }

    /// Waits for the delay; true when the server stops or the client went away meanwhile.
    bool waitOrStop(int client, std::chrono::milliseconds delay) {
        const auto until = std::chrono::steady_clock::now() + delay;
        while (true) {
            {
                std::unique_lock<std::mutex> lock(mMutex);
                if (mStopping) return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd watch{client, POLLIN, 0};
            // A closed client reads as the end of its stream.
            if (::poll(&watch, 1, static_cast<int>(std::min<long long>(left.count(), 50))) > 0) {
                char byte;
                if (::recv(client, &byte, 1, MSG_DONTWAIT | MSG_PEEK) <= 0) return true;
            }
        }
    }

    bool sendAll(int client, const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t done = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (done > 0) {
                sent += static_cast<std::size_t>(done);
            } else if (done < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                if (!waitUntilWritable(client)) return false;
            } else if (done < 0 && errno != EINTR) {
                return false;
            }
        }
        return true;
    }

    /// Waits while the client reads nothing (counted in sendsWaiting()); false when the client
    /// went away or the server stops.
    bool waitUntilWritable(int client) {
        ++mSendsWaiting;
        bool writable = false;
        while (true) {
            {
                std::lock_guard<std::mutex> lock(mMutex);
                if (mStopping) break;
            }
            pollfd watch{client, POLLOUT, 0};
            const int ready = ::poll(&watch, 1, 50);
            if (ready > 0) {
                writable = (watch.revents & (POLLERR | POLLHUP)) == 0;
                break;
            }
            if (ready < 0 && errno != EINTR) break;
        }
        --mSendsWaiting;
        return writable;
    }

    int mListener = -1;
    int mPort = 0;
    bool mStopping = false;
    int mOpen = 0;
    std::atomic<int> mSendsWaiting{0};
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    std::map<std::string, std::pair<Response, Timing>> mResponses;
    bool mHasFallback = false;
    Response mFallbackResponse;
    Timing mFallbackTiming;
    std::vector<Request> mRequests;
    std::thread mThread;
    std::vector<std::thread> mClients;
};
