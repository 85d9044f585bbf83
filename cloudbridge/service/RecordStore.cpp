#include "cloudbridge/service/RecordStore.h"

#include "cloudbridge/service/RecordSql.h"

#include <libpq-fe.h>

namespace cloudbridge::service {

namespace {

constexpr const char* ForeignKeyViolation = "23503";

}  // namespace

bool RecordStore::put(const SessionClaims& session, const std::string& parent, const std::string& key,
                      const std::string& fieldsJson, bool merge) {
    const std::string generation = std::to_string(session.generation);
    const std::string sql = RecordSql::upsert(merge);
    // The account deleted between the look-up and the insert: the foreign key refuses the row.
    auto result = mConnection.run(sql.c_str(), {&parent, &key, &fieldsJson, &session.uid, &generation}, {ForeignKeyViolation});
    return PQresultStatus(result.get()) == PGRES_COMMAND_OK && std::string(PQcmdTuples(result.get())) == "1";
}

bool RecordStore::remove(const SessionClaims& session, const std::string& node) {
    std::size_t slash = node.rfind('/');
    std::string parent = slash == std::string::npos ? std::string() : node.substr(0, slash);
    std::string key = slash == std::string::npos ? node : node.substr(slash + 1);
    // Below the node: parents equal to it or starting with it and "/" ("0" follows "/" in byte order).
    std::string low = node + "/", high = node + "0";
    const std::string generation = std::to_string(session.generation);
    auto result = mConnection.run(
        "WITH holder AS (SELECT uid FROM accounts WHERE uid = $6 AND generation = $7::bigint FOR KEY SHARE), "
        "gone AS (DELETE FROM records WHERE EXISTS (SELECT 1 FROM holder) AND "
        "((parent = $1 AND key = $2) OR parent = $3 OR (parent >= $4 AND parent < $5))) "
        "SELECT count(*) FROM holder",
        {&parent, &key, &node, &low, &high, &session.uid, &generation});
    return std::string(PQgetvalue(result.get(), 0, 0)) == "1";
}

std::optional<RecordStore::Rows> RecordStore::read(const SessionClaims& session, const std::string& node,
                                                   const RecordQuery& query) {
    const std::string generation = std::to_string(session.generation), limit = std::to_string(MaxRows + 1);
    std::vector<std::string> values{session.uid, generation, node, limit};
    const std::string sql = RecordSql::read(node, query, values);
    std::vector<const std::string*> parameters;
    for (const auto& value : values) parameters.push_back(&value);
    auto result = mConnection.run(sql.c_str(), parameters);
    Rows rows;
    bool holds = false;
    for (int row = 0; row < PQntuples(result.get()); ++row) {
        if (std::string(PQgetvalue(result.get(), row, 0)) == "t") {
            holds = true;
            continue;
        }
        std::string parent = PQgetvalue(result.get(), row, 1), key = PQgetvalue(result.get(), row, 2);
        std::string path = parent.empty() ? key : parent + "/" + key;
        std::string place = path.size() > node.size() ? path.substr(node.size() + 1) : std::string();
        rows.push_back({std::move(place), RecordSql::compact(PQgetvalue(result.get(), row, 3))});
    }
    if (!holds) return std::nullopt;  // the session has ended
    return rows;
}

}  // namespace cloudbridge::service
