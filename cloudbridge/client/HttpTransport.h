#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace cloudbridge {

struct HttpRequest {
    std::string method;  // "GET", "POST", "PUT", "DELETE"
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct HttpResponse {
    long status = 0;       // 0 when no answer came
    std::string body;
    std::string failure;   // the transfer's reason when status is 0
};

/// The small HTTP seam the cloud client speaks through: one blocking exchange per call, made on
/// the client's worker thread. A general HTTP client can stand behind it later.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual HttpResponse send(const HttpRequest& request) = 0;
    /// Every exchange ends by `deadline`: one on the way then is cut there, a later one fails at
    /// once (status 0), as with a service that cannot be reached. An earlier deadline given
    /// before stays. Any thread.
    virtual void endBy(std::chrono::steady_clock::time_point deadline) { (void)deadline; }
};

}  // namespace cloudbridge
