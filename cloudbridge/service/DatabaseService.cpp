#include "cloudbridge/service/DatabaseService.h"

#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/CollectionRules.h"
#include "cloudbridge/service/JsonChecks.h"
#include "cloudbridge/service/RecordTree.h"

#include <variant>

namespace cloudbridge::service {

namespace {

/// A valid token whose session has ended since it was made.
Answer sessionEnded() { return Answer::databaseError(401, "Permission denied: the session has ended"); }

}  // namespace

Answer DatabaseService::handle(const std::string& method, const std::string& node,
                               const std::map<std::string, std::string>& query, const std::string& body) {
    auto token = query.find("auth");
    auto session = token == query.end() ? std::nullopt : mTokens.verify(token->second, std::chrono::system_clock::now());
    if (!session || !CollectionRules::owns(session->uid, node)) return Answer::databaseError(401, "Permission denied");
    if (method != "GET")
        for (const auto& [name, value] : query)
            if (name != "auth") return Answer::databaseError(400, "The query parameter " + name + " is not supported here");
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
    auto parsed = RecordQuery::parse(query);
    if (auto* fault = std::get_if<std::string>(&parsed)) return Answer::databaseError(400, *fault);
    auto rows = mRecords.read(session, node, std::get<RecordQuery>(parsed));
    if (!rows) return sessionEnded();
    if (rows->size() > RecordStore::MaxRows)
        return Answer::databaseError(400, "Data requested exceeds the maximum size that can be accessed with a single request");
    return Answer{200, RecordTree(*rows).json()};
}

}  // namespace cloudbridge::service
