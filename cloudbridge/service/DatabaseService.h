#pragma once

#include "cloudbridge/service/Answer.h"
#include "cloudbridge/service/RecordStore.h"
#include "cloudbridge/service/TokenCache.h"

#include <map>
#include <string>

namespace cloudbridge::service {

/// The database calls in the database's REST form, on "<node>.json" with the token as "auth":
/// PUT of an object replaces the record, PATCH merges its fields into the record (the others
/// stay), DELETE removes the node and its subtree, GET answers the node's value (its record and
/// everything below it) or, with a query (RecordQuery), the children it chooses. A query
/// parameter the service does not implement is refused with 400. A uid may touch only the
/// nodes it owns by the collections' rules (CollectionRules); every other node is refused. A
/// token whose session ended (its account deleted, its password changed or reset since) is
/// refused like a forged one.
class DatabaseService {
public:
    static constexpr std::size_t MaxRecordBytes = 1u << 20;

    DatabaseService(RecordStore& records, TokenCache& tokens) : mRecords(records), mTokens(tokens) {}

    Answer handle(const std::string& method, const std::string& node, const std::map<std::string, std::string>& query,
                  const std::string& body);

private:
    Answer put(const SessionClaims& session, const std::string& node, const std::string& body, bool merge);
    Answer get(const SessionClaims& session, const std::string& node, const std::map<std::string, std::string>& query);

    RecordStore& mRecords;
    TokenCache& mTokens;
};

}  // namespace cloudbridge::service
