#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

/// One HTTP request. Header values may hold secrets (keys, tokens): nothing logs them.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// When set ("aws:amz:<region>:<service>"), the request is signed with Signature Version 4
    /// by the two keys, held apart (an access key may hold a colon). The caller adds the
    /// "x-amz-content-sha256" header. Never logged.
    std::string awsSigV4;
    std::string awsAccessKey;
    std::string awsSecretKey;
    /// Time allowed to connect (TLS included).
    std::chrono::seconds connectTimeout{15};
    /// The transfer ends when less than one byte a second arrives for this long.
    std::chrono::seconds lowSpeedTime{30};
    /// Time allowed for the whole exchange (a server that drips a byte a second stays above the
    /// low-speed limit). Unset: 120 s for send(), none for stream() (an answer streamed for as
    /// long as it lasts, held only by the low-speed limit); zero for none.
    std::optional<std::chrono::seconds> totalTimeout;
};

/// How a transfer ended. error is empty on a completed exchange whatever its status; cancelled
/// transfers say so and carry the error "cancelled".
struct HttpResult {
    long status = 0;
    /// The whole body of a buffered request (at most kMaxBody bytes); of a stream, only the body
    /// of an answer whose status is not 2xx, at most kMaxErrorBody bytes.
    std::string body;
    std::string error;
    bool cancelled = false;
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

/// A running transfer; cancel() ends it at once: no data is handed on afterwards and the
/// completion reports the cancellation. Any thread.
class HttpTransfer {
public:
    void cancel() {
        mCancelled = true;
        wakeClient();
    }
    /// Asks the client that runs the transfer to look at it again (its reader has caught up).
    void wakeClient() {
        std::lock_guard lock(mMutex);
        if (mWake) mWake();
    }
    bool isCancelled() const { return mCancelled; }
    /// Set by the client that runs the transfer, and cleared by it when the transfer ends.
    void setWake(std::function<void()> wake) {
        std::lock_guard lock(mMutex);
        mWake = std::move(wake);
    }

private:
    std::atomic<bool> mCancelled{false};
    std::mutex mMutex;
    std::function<void()> mWake;
};

/// What the app asks of HTTP: a request sent and its answer handed back, whole or as it
/// arrives. Data and completions are called on the main queue (platform/core/MainQueue.h), the
/// completion exactly once per transfer, last. Only https addresses are sent, and plain http
/// to the loopback address 127.0.0.1; every other address completes with an error at once.
/// Peers and host names of https are always checked; redirects are not followed.
class HttpClient {
public:
    static constexpr std::size_t kMaxBody = 256 * 1024;
    static constexpr std::size_t kMaxErrorBody = 16 * 1024;
    /// A send()'s whole exchange when the request names no total.
    static constexpr std::chrono::seconds kDefaultTotalTimeout{120};
    /// A stream's body read and not yet handed to its reader: at most this many bytes. Beyond
    /// them the transfer waits until the main queue has handed them on.
    static constexpr std::size_t kMaxStreamBacklog = 1024 * 1024;

    using Completion = std::function<void(const HttpResult&)>;
    using DataHandler = std::function<void(std::string_view)>;

    virtual ~HttpClient() = default;
    /// Sends the request and hands back the whole answer.
    virtual std::shared_ptr<HttpTransfer> send(HttpRequest request, Completion completion) = 0;
    /// Sends the request and hands on the body of a 2xx answer as it arrives, in pieces of any
    /// length: what arrived while the main queue was busy comes as one piece.
    virtual std::shared_ptr<HttpTransfer> stream(HttpRequest request, DataHandler onData, Completion completion) = 0;

    /// The process's client: the one installed, else a libcurl client made on first use.
    static HttpClient& current();
    /// Installs a client (tests); nullptr puts the libcurl client back. The caller keeps it alive.
    static void setCurrent(HttpClient* client);

    /// Null when the address may be sent, else why not.
    static std::string refusalFor(const std::string& url);
};

} // namespace platform
