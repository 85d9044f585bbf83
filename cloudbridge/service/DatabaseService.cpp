#include "cloudbridge/service/DatabaseService.h"

#include "cloudbridge/json/JsonDocument.h"

namespace cloudbridge::service {

namespace {

/// A query parameter holding a JSON text, e.g. orderBy="date".
std::optional<std::string> jsonText(const std::map<std::string, std::string>& query, const char* name) {
    auto found = query.find(name);
    if (found == query.end()) return std::nullopt;
    auto value = JsonDocument::read(found->second);
    if (!value || !value->text()) return std::nullopt;
    return value->text()->toUtf8();
}

}  // namespace

bool DatabaseService::owns(const std::string& uid, const std::string& node) {
    std::size_t first = node.find('/');
    if (first == std::string::npos || uid.empty()) return false;
    std::size_t second = node.find('/', first + 1);
    return node.compare(first + 1, second == std::string::npos ? std::string::npos : second - first - 1, uid) == 0;
}

Answer DatabaseService::handle(const std::string& method, const std::string& node,
                               const std::map<std::string, std::string>& query, const std::string& body) {
    auto token = query.find("auth");
    auto uid = token == query.end() ? std::nullopt : mSigner.verify(token->second, std::chrono::system_clock::now());
    if (!uid || !owns(*uid, node)) return Answer::databaseError(401, "Permission denied");
    if (method == "PUT") return put(node, body);
    if (method == "DELETE") {
        mStore.deleteNode(node);
        return Answer{200, "null"};
    }
    return get(node, query);
}

Answer DatabaseService::put(const std::string& node, const std::string& body) {
    if (body.size() > MaxRecordBytes) return Answer::databaseError(413, "Record too large");
    std::string fault;
    auto value = JsonDocument::read(body, &fault);
    if (!value || !value->dictionary()) return Answer::databaseError(400, "Invalid data; the record must be an object");
    std::size_t slash = node.rfind('/');
    // The text PostgreSQL stores is the one we read and wrote again: nothing unchecked reaches it.
    std::string canonical = JsonDocument::write(*value);
    mStore.putRecord(node.substr(0, slash), node.substr(slash + 1), canonical);
    return Answer{200, canonical};
}

Answer DatabaseService::get(const std::string& node, const std::map<std::string, std::string>& query) {
    bool ranged = query.count("orderBy") || query.count("startAt") || query.count("endAt");
    std::optional<std::string> field, start, end;
    if (ranged) {
        field = jsonText(query, "orderBy");
        start = jsonText(query, "startAt");
        end = jsonText(query, "endAt");
        if (!field || !start || !end) return Answer::databaseError(400, "orderBy, startAt and endAt must be JSON texts");
    }
    auto rows = mStore.children(node, field ? &*field : nullptr, start.value_or(""), end.value_or(""));
    if (rows.empty()) return Answer{200, "null"};
    std::string out = "{";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i) out += ',';
        JsonDocument::appendQuoted(out, rows[i].first);
        out += ':';
        out += rows[i].second;
    }
    return Answer{200, out + "}"};
}

}  // namespace cloudbridge::service
