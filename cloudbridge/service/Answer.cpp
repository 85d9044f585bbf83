#include "cloudbridge/service/Answer.h"

#include "cloudbridge/json/JsonDocument.h"

namespace cloudbridge::service {

Answer Answer::authError(const std::string& message, int status) {
    std::string quoted;
    JsonDocument::appendQuoted(quoted, message);
    return Answer{status, "{\"error\":{\"code\":" + std::to_string(status) + ",\"message\":" + quoted +
                              ",\"errors\":[{\"message\":" + quoted + ",\"domain\":\"global\",\"reason\":\"invalid\"}]}}"};
}

Answer Answer::databaseError(int status, const std::string& message) {
    std::string quoted;
    JsonDocument::appendQuoted(quoted, message);
    return Answer{status, "{\"error\":" + quoted + "}"};
}

}  // namespace cloudbridge::service
