#include "cloudbridge/service/RecordStore.h"

#include <libpq-fe.h>

namespace cloudbridge::service {

namespace {

constexpr const char* ForeignKeyViolation = "23503";

}  // namespace

bool RecordStore::put(const SessionClaims& session, const std::string& parent, const std::string& key,
                      const std::string& fieldsJson, bool merge) {
    const std::string generation = std::to_string(session.generation);
    const char* sql = merge ? "INSERT INTO records (parent, key, fields, owner) "
                              "SELECT $1, $2, $3::jsonb, uid FROM accounts WHERE uid = $4 AND generation = $5::bigint "
                              "ON CONFLICT (parent, key) DO UPDATE SET fields = records.fields || EXCLUDED.fields"
                            : "INSERT INTO records (parent, key, fields, owner) "
                              "SELECT $1, $2, $3::jsonb, uid FROM accounts WHERE uid = $4 AND generation = $5::bigint "
                              "ON CONFLICT (parent, key) DO UPDATE SET fields = EXCLUDED.fields";
    // The account deleted between the look-up and the insert: the foreign key refuses the row.
    auto result = mConnection.run(sql, {&parent, &key, &fieldsJson, &session.uid, &generation}, {ForeignKeyViolation});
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

std::optional<RecordStore::Children> RecordStore::children(const SessionClaims& session, const std::string& parent,
                                                           const Range* range) {
    const std::string generation = std::to_string(session.generation);
    // One row per child, or one row without a key when there is none; no row when the session ended.
    auto result = range ? mConnection.run(
                              "SELECT r.key, r.fields::text FROM accounts a LEFT JOIN records r ON r.parent = $1 "
                              "AND jsonb_typeof(r.fields -> $4) = 'string' AND (r.fields ->> $4) COLLATE \"C\" >= $5 "
                              "AND (r.fields ->> $4) COLLATE \"C\" <= $6 WHERE a.uid = $2 AND a.generation = $3::bigint",
                              {&parent, &session.uid, &generation, &range->field, &range->start, &range->end})
                        : mConnection.run("SELECT r.key, r.fields::text FROM accounts a LEFT JOIN records r ON r.parent = $1 "
                                          "WHERE a.uid = $2 AND a.generation = $3::bigint",
                                          {&parent, &session.uid, &generation});
    if (PQntuples(result.get()) == 0) return std::nullopt;
    Children out;
    for (int row = 0; row < PQntuples(result.get()); ++row)
        if (!PQgetisnull(result.get(), row, 0))
            out.emplace_back(PQgetvalue(result.get(), row, 0), PQgetvalue(result.get(), row, 1));
    return out;
}

}  // namespace cloudbridge::service
