#pragma once

#include <string>

namespace cloudbridge::service {

/// One HTTP answer of the service: status, body and the body's type.
struct Answer {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";

    /// The accounts service's error form: {"error":{"code":…,"message":…,"errors":[…]}}.
    static Answer authError(const std::string& message, int status = 400);
    /// The database's error form: {"error":…}.
    static Answer databaseError(int status, const std::string& message);
};

}  // namespace cloudbridge::service
