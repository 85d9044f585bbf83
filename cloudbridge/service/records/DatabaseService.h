#pragma once

#include "cloudbridge/service/wire/Answer.h"
#include "cloudbridge/service/records/RecordStore.h"
#include "cloudbridge/service/accounts/TokenCache.h"

#include <map>
#include <string>
#include <variant>

namespace cloudbridge::service {

/// The database calls in the database's REST form, on "<node>.json" with the token as "auth",
/// over one tree of values (RecordWrite): PUT of any value replaces the node's value, PATCH sets
/// the value at the path of each of its keys (the others stay), DELETE removes the node's value
/// and all below it, and a null written removes what lies at its path, GET answers the node's value at any level or, with a query (RecordQuery),
/// the children it chooses or the node's own values alone. A query
/// parameter the service does not implement is refused with 400. A uid may touch only the
/// nodes it owns by the collections' rules (CollectionRules); every other node is refused. A
/// token whose session ended (revoked, its account deleted or disabled, its password changed or
/// reset or its address changed since) is refused like a forged one.
class DatabaseService {
public:
    /// The most a record's text holds as it is stored (its blanks and numbers as the database
    /// writes them; the schema's bound on every write, a merge's too) and a write's body.
    static constexpr std::size_t MaxRecordBytes = 1u << 20;

    /// `answerBytes`: the most a read's answer may hold (see RecordSql::answerSize).
    DatabaseService(RecordStore& records, TokenCache& tokens, std::size_t answerBytes)
        : mRecords(records), mTokens(tokens), mAnswerBytes(answerBytes) {}

    Answer handle(const std::string& method, const std::string& node, const std::map<std::string, std::string>& query,
                  const std::string& body);

    /// A GET's checks (its token, the node's owner, its query) without its statement: the
    /// refusal, or the read for the caller to run (capped at MaxRows records and `answerBytes`);
    /// and the answer of the read's result: a read past its caps is refused in the form the
    /// database gives a read over its size limit, before any answer is made.
    static std::variant<Answer, RecordStore::Read> planRead(TokenCache& tokens, const std::string& node,
                                                            const std::map<std::string, std::string>& query,
                                                            std::size_t answerBytes);
    static Answer readAnswer(const pg_result* result, const std::string& node);
    /// A write's refusal from its token and query alone (the token, the node's owner, a query
    /// parameter it does not take), or none.
    static std::optional<Answer> writeRefusal(TokenCache& tokens, const std::string& node,
                                              const std::map<std::string, std::string>& query);
    static Answer tooLarge();
    /// A query ordering more children by a child's value than a read orders without an index
    /// (RecordStore::MaxOrdered), answered as a query whose index is not defined.
    static Answer unindexed(const std::string& child, const std::string& node);
    static Answer recordTooLarge();

private:
    /// A PUT (Replace) or a PATCH.
    Answer put(const SessionClaims& session, const std::string& node, const std::string& body, RecordWrite::Kind kind);
    Answer remove(const SessionClaims& session, const RecordWrite& removal);
    /// The caller's session when its token holds and it owns the node.
    static std::optional<SessionClaims> session(TokenCache& tokens, const std::string& node,
                                                const std::map<std::string, std::string>& query);
    /// A write's query parameter other than its token, refused.
    static std::optional<Answer> queryRefusal(const std::map<std::string, std::string>& query);

    RecordStore& mRecords;
    TokenCache& mTokens;
    std::size_t mAnswerBytes;
};

}  // namespace cloudbridge::service
