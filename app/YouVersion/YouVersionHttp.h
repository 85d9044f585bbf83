#pragma once

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace app {

/// One request of the YouVersion client, in the transport's terms (UTF-8 edges).
struct YouVersionHttpRequest {
    std::string url;
    std::string method = "GET";
    /// Sent in this order; values are never logged (they carry keys and tokens).
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    /// The whole exchange, connection to last byte.
    std::chrono::milliseconds timeout{10'000};
};

/// The whole answer. status is 0 when the answer was not HTTP.
struct YouVersionHttpResponse {
    long status = 0;
    std::string body;
};

/// The transport failed: no connection, deadline passed, TLS refused, body too large, redirect
/// refused. what() is the transport's text, never a header or body.
class YouVersionTransportError : public std::runtime_error {
public:
    explicit YouVersionTransportError(const std::string& text) : std::runtime_error(text) {}
};

/// The one HTTP seam of the YouVersion client: blocking, called on worker threads only. Small
/// on purpose, so that it can later sit on the app's shared HTTP client.
class YouVersionHttp {
public:
    virtual ~YouVersionHttp() = default;
    /// The answer to request, or YouVersionTransportError. Redirects are answers, never followed.
    virtual YouVersionHttpResponse send(const YouVersionHttpRequest& request) = 0;
};

}  // namespace app
