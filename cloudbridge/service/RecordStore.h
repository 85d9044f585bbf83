#pragma once

#include "cloudbridge/service/Connection.h"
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
    using Children = std::vector<std::pair<std::string, std::string>>;  // key, fields as JSON
    /// A text range on a field, both bounds inclusive.
    struct Range {
        std::string field;
        std::string start;
        std::string end;
    };

    explicit RecordStore(Connection& connection) : mConnection(connection) {}

    /// PUT replaces the record's fields; a merge keeps the fields these lack.
    bool put(const SessionClaims& session, const std::string& parent, const std::string& key,
             const std::string& fieldsJson, bool merge);
    /// The node and every node below it.
    bool remove(const SessionClaims& session, const std::string& node);
    /// Children of a parent; with a range, only those whose field is a text within it.
    std::optional<Children> children(const SessionClaims& session, const std::string& parent, const Range* range);

private:
    Connection& mConnection;
};

}  // namespace cloudbridge::service
