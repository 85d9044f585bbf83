#pragma once

#include <string>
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
};

}  // namespace cloudbridge::service
