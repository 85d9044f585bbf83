#include "cloudbridge/service/DatabaseService.h"

#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/CollectionRules.h"
#include "cloudbridge/service/JsonChecks.h"

#include <string_view>
#include <vector>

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

/// A valid token whose session has ended since it was made.
Answer sessionEnded() { return Answer::databaseError(401, "Permission denied: the session has ended"); }

}  // namespace

Answer DatabaseService::handle(const std::string& method, const std::string& node,
                               const std::map<std::string, std::string>& query, const std::string& body) {
    auto token = query.find("auth");
    auto session = token == query.end() ? std::nullopt : mSigner.verify(token->second, std::chrono::system_clock::now());
    if (!session || !CollectionRules::owns(session->uid, node)) return Answer::databaseError(401, "Permission denied");
    if (method == "PUT" || method == "PATCH") return put(*session, node, body, method == "PATCH");
    if (method == "DELETE") {
        if (!mRecords.remove(*session, node)) return sessionEnded();
        return Answer{200, "null"};
    }
    return get(*session, node, query);
}

Answer DatabaseService::put(const SessionClaims& session, const std::string& node, const std::string& body, bool merge) {
    if (body.size() > MaxRecordBytes) return Answer::databaseError(413, "Record too large");
    std::string fault;
    auto value = JsonDocument::read(body, &fault);
    if (!value || !value->dictionary()) return Answer::databaseError(400, "Invalid data; the record must be an object");
    if (auto why = JsonChecks::fault(body, *value)) return Answer::databaseError(400, "Invalid data; " + *why);
    std::size_t slash = node.rfind('/');
    // The text PostgreSQL stores is the one we read and wrote again: nothing unchecked reaches it.
    std::string canonical = JsonDocument::write(*value);
    if (!mRecords.put(session, node.substr(0, slash), node.substr(slash + 1), canonical, merge)) return sessionEnded();
    return Answer{200, canonical};
}

Answer DatabaseService::get(const SessionClaims& session, const std::string& node,
                            const std::map<std::string, std::string>& query) {
    bool ranged = query.count("orderBy") || query.count("startAt") || query.count("endAt");
    std::optional<std::string> field, start, end;
    if (ranged) {
        field = jsonText(query, "orderBy");
        start = jsonText(query, "startAt");
        end = jsonText(query, "endAt");
        if (!field || !start || !end) return Answer::databaseError(400, "orderBy, startAt and endAt must be JSON texts");
    }
    RecordStore::Range range{field.value_or(""), start.value_or(""), end.value_or("")};
    auto children = mRecords.children(session, node, ranged ? &range : nullptr);
    if (!children) return sessionEnded();
    const auto& rows = *children;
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
