#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cloudbridge::service {

/// One HTTP answer of the service: status, body, the body's type and any further headers.
struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> headers{};  // further headers of the answer
    std::string account{};  // the account it answers, when known: whose share of the answer budget it takes

    /// The accounts service's error form: {"error":{"code":…,"message":…,"errors":[…]}}.
    static Answer authError(const std::string& message, int status = 400);
    /// The database's error form: {"error":…}.
    static Answer databaseError(int status, const std::string& message);

    /// The answer as the HTTP/1.1 text of a connection that ends with it, for an answer written
    /// on the socket itself rather than by the HTTP server.
    std::string closingText() const;
    /// The head of the answer on a connection kept for its next request, as the HTTP server
    /// writes one: its status line, `server`, `date`, its type, further headers and length.
    std::string keptHead(std::string_view server, std::string_view date) const;
};

}  // namespace cloudbridge::service
