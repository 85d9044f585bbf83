#include "cloudbridge/service/wire/Answer.h"

#include "cloudbridge/json/JsonDocument.h"

#include <libsoup/soup.h>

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

std::string Answer::closingText() const {
    // The HTTP library's table has no phrase for 431.
    const char* phrase = status == 431 ? "Request Header Fields Too Large" : soup_status_get_phrase(static_cast<guint>(status));
    std::string text = "HTTP/1.1 " + std::to_string(status) + " " + phrase +
                       "\r\nConnection: close\r\nContent-Type: " + contentType +
                       "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    for (const auto& [name, value] : headers) text += name + ": " + value + "\r\n";
    return text + "\r\n" + body;
}

}  // namespace cloudbridge::service
