#include "cloudbridge/client/DatabaseClient.h"

#include "cloudbridge/client/RangeOrder.h"
#include "cloudbridge/json/JsonDocument.h"

namespace cloudbridge {

namespace {

constexpr char16_t DatabaseDomain[] = u"database";

platform::PluginError databaseError(const HttpResponse& response) {
    std::string message = response.status == 0 ? "network error: " + response.failure : "status " + std::to_string(response.status);
    if (auto document = JsonDocument::read(response.body); document && document->dictionary()) {
        auto found = document->dictionary()->find(u"error");
        if (found != document->dictionary()->end() && found->second.text()) message += ": " + found->second.text()->toUtf8();
    }
    return platform::PluginError{common::String::fromUtf8(message), response.status, DatabaseDomain};
}

/// What a 200 answer of each call holds: the record written (an object), JSON null after a
/// deletion, the children read (an object) or null when there are none.
enum class Shape { Object, Null, ObjectOrNull };

/// JSON null, blanks around it allowed.
bool isNullText(std::string_view body) {
    const auto first = body.find_first_not_of(" \t\r\n");
    const auto last = body.find_last_not_of(" \t\r\n");
    return first != std::string_view::npos && body.substr(first, last - first + 1) == "null";
}

/// None when the answer's body has the shape; any other body (a portal's page, an answer cut
/// off without its length, garbage) is no answer of the database: the call is not taken as done.
platform::OptionalError unexpectedBody(const HttpResponse& response, Shape shape, std::optional<platform::Value>& answer) {
    answer.reset();
    const bool null = isNullText(response.body);
    std::string fault;
    if (!null) answer = JsonDocument::read(response.body, &fault);
    if (!null && !answer)
        return platform::PluginError{common::String::fromUtf8("unreadable answer: " + fault), response.status, DatabaseDomain};
    const bool fits = null ? shape != Shape::Object : shape != Shape::Null && answer->dictionary() != nullptr;
    if (fits) return std::nullopt;
    return platform::PluginError{u"unexpected answer", response.status, DatabaseDomain};
}

std::string percentEncoded(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string quotedParameter(const common::String& text) {
    std::string json;
    JsonDocument::appendQuoted(json, text.toUtf8());
    return percentEncoded(json);
}

}  // namespace

std::optional<std::string> DatabaseClient::nodeUrl(const std::string& base, const std::string& path) {
    std::string url = base;
    std::size_t from = 0;
    while (from <= path.size()) {
        std::size_t slash = path.find('/', from);
        std::string_view segment = std::string_view(path).substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (segment.empty()) return std::nullopt;
        for (unsigned char c : segment)
            if (c < 0x20 || c == 0x7F || c == '.' || c == '$' || c == '#' || c == '[' || c == ']') return std::nullopt;
        url += '/';
        url += percentEncoded(segment);
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return url + ".json";
}

HttpResponse DatabaseClient::send(const std::string& method, const std::string& url, const std::string& body) {
    auto transport = mSession.transport();
    if (!transport) return HttpResponse{0, {}, "the cloud client is not configured"};
    return transport->send(HttpRequest{method, url, {{"Content-Type", "application/json"}}, body});
}

platform::OptionalError DatabaseClient::put(const std::string& idToken, const std::string& path,
                                            const platform::RecordFields& fields, bool merge) {
    auto url = nodeUrl(mSession.options().databaseUrl, path);
    if (!url) return platform::PluginError{u"invalid database path", 400, DatabaseDomain};
    platform::ValueDictionary object;
    for (const auto& [name, value] : fields) object.insert_or_assign(name, platform::Value(value));
    auto response = send(merge ? "PATCH" : "PUT", *url + "?auth=" + percentEncoded(idToken), JsonDocument::write(platform::Value(object)));
    if (response.status != 200) return databaseError(response);
    std::optional<platform::Value> answer;
    return unexpectedBody(response, Shape::Object, answer);
}

platform::OptionalError DatabaseClient::remove(const std::string& idToken, const std::string& path) {
    auto url = nodeUrl(mSession.options().databaseUrl, path);
    if (!url) return platform::PluginError{u"invalid database path", 400, DatabaseDomain};
    auto response = send("DELETE", *url + "?auth=" + percentEncoded(idToken), {});
    if (response.status != 200) return databaseError(response);
    std::optional<platform::Value> answer;
    return unexpectedBody(response, Shape::Null, answer);
}

platform::OptionalError DatabaseClient::readRange(const std::string& idToken, const std::string& path,
                                                  const common::String& field, const common::String& start,
                                                  const common::String& end,
                                                  std::vector<platform::ValueDictionary>& records) {
    records.clear();
    auto url = nodeUrl(mSession.options().databaseUrl, path);
    if (!url) return platform::PluginError{u"invalid database path", 400, DatabaseDomain};
    auto response = send("GET", *url + "?orderBy=" + quotedParameter(field) + "&startAt=" + quotedParameter(start) +
                                    "&endAt=" + quotedParameter(end) + "&auth=" + percentEncoded(idToken),
                         {});
    if (response.status != 200) return databaseError(response);
    std::optional<platform::Value> answer;
    if (auto error = unexpectedBody(response, Shape::ObjectOrNull, answer)) return error;
    if (!answer) return std::nullopt;  // no children
    records = RangeOrder::records(*answer, field, start, end);
    return std::nullopt;
}

}  // namespace cloudbridge
