#pragma once

#include "cloudbridge/service/Connection.h"
#include "cloudbridge/service/RecordQuery.h"
#include "cloudbridge/service/TokenSigner.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cloudbridge::service {

/// The database's records over one connection: (parent path, key) with jsonb fields and the
/// account that owns them (C collation, so ranges and prefixes follow byte order). Every call
/// takes the caller's session and does its work only while that session holds (the account
/// exists and its generation is the token's), in the same statement; "none" or false says it
/// has ended. The owner's row is locked for a write, so a deletion of the account waits for it
/// and then takes the written record with it.
class RecordStore {
public:
    /// A record read: its place below the node read ("" for the node's own record, "k" for
    /// its child k, "k/a/b" deeper) and its fields as compact JSON.
    struct Row {
        std::string place;
        std::string fields;
    };
    using Rows = std::vector<Row>;
    /// A read refused for its size: more records than this are never sent at once.
    static constexpr std::size_t MaxRows = 50000;

    explicit RecordStore(Connection& connection) : mConnection(connection) {}

    /// PUT replaces the record's fields; a merge keeps the fields these lack.
    bool put(const SessionClaims& session, const std::string& parent, const std::string& key,
             const std::string& fieldsJson, bool merge);
    /// The node and every node below it.
    bool remove(const SessionClaims& session, const std::string& node);
    /// The node's record and everything below it, or with a query the children it chooses and
    /// everything below them; at most MaxRows + 1 rows (the caller refuses more).
    std::optional<Rows> read(const SessionClaims& session, const std::string& node, const RecordQuery& query);

private:
    Connection& mConnection;
};

}  // namespace cloudbridge::service
