#include "cloudbridge/service/records/DatabaseService.h"

#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/records/CollectionRules.h"
#include "cloudbridge/service/wire/JsonChecks.h"
#include "cloudbridge/service/records/RecordNumbers.h"
#include "cloudbridge/service/records/RecordText.h"
#include "cloudbridge/service/records/RecordTree.h"

#include <variant>

namespace cloudbridge::service {

namespace {

/// A valid token whose session has ended since it was made.
Answer sessionEnded() { return Answer::databaseError(401, "Permission denied: the session has ended"); }

}  // namespace

std::optional<SessionClaims> DatabaseService::session(TokenCache& tokens, const std::string& node,
                                                      const std::map<std::string, std::string>& query) {
    auto token = query.find("auth");
    auto session = token == query.end() ? std::nullopt : tokens.verify(token->second, std::chrono::system_clock::now());
    if (!session || !CollectionRules::owns(session->uid, node)) return std::nullopt;
    return session;
}

Answer DatabaseService::handle(const std::string& method, const std::string& node,
                               const std::map<std::string, std::string>& query, const std::string& body) {
    if (method == "GET") {
        auto plan = planRead(mTokens, node, query, mAnswerBytes);
        if (auto* refusal = std::get_if<Answer>(&plan)) return std::move(*refusal);
        const auto& read = std::get<RecordStore::Read>(plan);
        return readAnswer(mRecords.read(read).get(), read.node);
    }
    auto session = DatabaseService::session(mTokens, node, query);
    if (!session) return Answer::databaseError(401, "Permission denied");
    if (auto refused = queryRefusal(query)) return std::move(*refused);
    if (method == "PUT") return put(*session, node, body, RecordWrite::Kind::Replace);
    if (method == "PATCH") return put(*session, node, body, RecordWrite::Kind::Patch);
    return remove(*session, RecordWrite::removal(node));  // DELETE
}

Answer DatabaseService::remove(const SessionClaims& session, const RecordWrite& removal) {
    switch (mRecords.remove(session, removal)) {
    case RecordStore::Write::Ended: return sessionEnded();
    case RecordStore::Write::TooLarge: return recordTooLarge();
    case RecordStore::Write::Stored: break;
    }
    return Answer{200, "null"};
}

std::optional<Answer> DatabaseService::queryRefusal(const std::map<std::string, std::string>& query) {
    for (const auto& [name, value] : query)
        if (name != "auth") return Answer::databaseError(400, "The query parameter " + name + " is not supported here");
    return std::nullopt;
}

std::optional<Answer> DatabaseService::writeRefusal(TokenCache& tokens, const std::string& node,
                                                    const std::map<std::string, std::string>& query) {
    if (!session(tokens, node, query)) return Answer::databaseError(401, "Permission denied");
    return queryRefusal(query);
}

Answer DatabaseService::put(const SessionClaims& session, const std::string& node, const std::string& body,
                            RecordWrite::Kind kind) {
    if (body.size() > MaxRecordBytes) return recordTooLarge();
    // The reader would take a byte outside UTF-8, or half a surrogate pair, as U+FFFD.
    if (!JsonChecks::validUtf8(body) || JsonChecks::unpairedSurrogate(body))
        return Answer::databaseError(400, "Invalid data; texts are UTF-8, without half of a surrogate pair");
    std::string fault;
    // Nulls kept: a null removes what lies at its path (a PUT of one, the node's value).
    auto read = JsonDocument::read(body, &fault, JsonDocument::Nulls::Kept);
    // A PUT stores any value at the node (a scalar, a list, an object; a null removes it), a
    // PATCH the values at the paths of an object's keys.
    if (!read) return Answer::databaseError(400, "Invalid data; the body must be one JSON value");
    if (kind == RecordWrite::Kind::Patch && !read->dictionary())
        return Answer::databaseError(400, "Invalid data; a PATCH's body must be an object");
    // Numbers are doubles, as the database's REST form keeps them (RecordNumbers), so that every
    // number a read gives is taken back and, taken as a double, finds its record.
    const platform::Value value = RecordNumbers::doubles(*read);
    if (JsonChecks::holdsNul(value)) return Answer::databaseError(400, "Invalid data; texts and keys may not hold U+0000");
    auto write = kind == RecordWrite::Kind::Patch ? RecordWrite::patch(node, value) : RecordWrite::put(node, value);
    if (auto* why = std::get_if<std::string>(&write)) return Answer::databaseError(400, *why);
    // The text PostgreSQL stores is the one we read and wrote again: nothing unchecked reaches it.
    std::string stored;
    switch (mRecords.write(session, std::get<RecordWrite>(write), stored)) {
    case RecordStore::Write::Ended: return sessionEnded();
    case RecordStore::Write::TooLarge: return recordTooLarge();
    case RecordStore::Write::Stored: break;
    }
    return Answer{200, RecordText::answered(stored)};  // as a read gives it
}

Answer DatabaseService::recordTooLarge() { return Answer::databaseError(413, "Record too large"); }

std::variant<Answer, RecordStore::Read> DatabaseService::planRead(TokenCache& tokens, const std::string& node,
                                                                  const std::map<std::string, std::string>& query,
                                                                  std::size_t answerBytes) {
    auto session = DatabaseService::session(tokens, node, query);
    if (!session) return Answer::databaseError(401, "Permission denied");
    auto parsed = RecordQuery::parse(query);
    if (auto* fault = std::get_if<std::string>(&parsed)) return Answer::databaseError(400, *fault);
    return RecordStore::readOf(*session, node, std::get<RecordQuery>(parsed), RecordStore::MaxRows, answerBytes);
}

Answer DatabaseService::tooLarge() {
    return Answer::databaseError(400, "Data requested exceeds the maximum size that can be accessed with a single request");
}

Answer DatabaseService::unindexed(const std::string& child, const std::string& node) {
    return Answer::databaseError(400, "Index not defined, add \".indexOn\": \"" + child + "\", for path \"/" + node +
                                          "\", to the rules");
}

Answer DatabaseService::readAnswer(const pg_result* result, const std::string& node) {
    switch (RecordStore::fit(result, RecordStore::MaxRows)) {
    case RecordStore::Fit::Ended: return sessionEnded();
    case RecordStore::Fit::TooMany:
    case RecordStore::Fit::TooLarge: return tooLarge();
    case RecordStore::Fit::Unordered: return unindexed(RecordStore::childOf(result), node);
    case RecordStore::Fit::Fits: break;
    }
    return Answer{200, RecordTree(RecordStore::rowsOf(result, node)).json()};
}

}  // namespace cloudbridge::service
