/*
 * Builds error bodies as JSON text and writes answers out as HTTP/1.1 text. Both writers start
 * from the same status line; one yields a whole answer that closes its connection, the other only
 * a head, after which the caller still has to send the body.
 */
#include "cloudbridge/service/wire/Answer.h"

#include "cloudbridge/json/JsonDocument.h"

#include <libsoup/soup.h>

namespace cloudbridge::service {

Answer Answer::authError(const std::string& message, int status) {
    std::string quoted;
    // appendQuoted supplies the surrounding quotes and the escapes, so the text is joined in below
    // without quotes of its own.
    JsonDocument::appendQuoted(quoted, message);
    // The message stands twice, at the top and in the list: status 400 gives "code":400 with the
    // same quoted text in both places.
    return Answer{status, "{\"error\":{\"code\":" + std::to_string(status) + ",\"message\":" + quoted +
                              ",\"errors\":[{\"message\":" + quoted + ",\"domain\":\"global\",\"reason\":\"invalid\"}]}}"};
}

Answer Answer::databaseError(int status, const std::string& message) {
    std::string quoted;
    JsonDocument::appendQuoted(quoted, message);
    return Answer{status, "{\"error\":" + quoted + "}"};
}

namespace {

std::string statusLine(int status) {
    // The HTTP library's table has no phrase for 431.
    const char* phrase = status == 431 ? "Request Header Fields Too Large" : soup_status_get_phrase(static_cast<guint>(status));
    return "HTTP/1.1 " + std::to_string(status) + " " + phrase + "\r\n";
}

}  // namespace

std::string Answer::closingText() const {
    // The length counts the body's bytes, not its characters, so "é" in UTF-8 counts as 2.
    std::string text = statusLine(status) + "Connection: close\r\nContent-Type: " + contentType +
                       "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    // Names and values are written as they stand, so they must hold no line breaks.
    for (const auto& [name, value] : headers) text += name + ": " + value + "\r\n";
    return text + "\r\n" + body;
}

std::string Answer::keptHead(std::string_view server, std::string_view date) const {
    std::string text = statusLine(status);
    text.append("Server: ").append(server).append("\r\nDate: ").append(date);
    text.append("\r\nContent-Type: ").append(contentType).append("\r\n");
    for (const auto& [name, value] : headers) text.append(name).append(": ").append(value).append("\r\n");
    // The empty line ends the head. The length is what lets the client find the next answer on a
    // kept connection, so exactly that many body bytes must follow.
    return text.append("Content-Length: ").append(std::to_string(body.size())).append("\r\n\r\n");
}

}  // namespace cloudbridge::service
