#pragma once

#include "cloudbridge/service/RecordQuery.h"

#include <string>
#include <string_view>
#include <vector>

namespace cloudbridge::service {

/// The statements of a database read, made of fixed fragments: every value (the node, the
/// child's name, the bounds, the limits) goes in as a numbered parameter appended to `values`
/// (the Value ones come first, $1 the uid), each used by the text. Its rows: (holder, parent,
/// key, fields, over, whole), one with holder true when the session holds, and one for each
/// record read, at most $4; past $5 bytes (all the answer holds: see answerSize) the first row
/// over them has over true and no fields, and nothing follows it. Fields are read and made text
/// only when the whole read fits both caps: a read past them brings none. Each record's row
/// tells the whole read's bytes as the caps count them when it has fewer records than $4 (all
/// of them counted), whether or not it fits.
class RecordSql {
public:
    /// The values every read's statement begins with, by their place in `values` (one less
    /// than their number in the text).
    enum Value : std::size_t { Uid, Generation, Node, RowCap, ByteCap, Values };

    /// A record's write, while the session holds: ($1 parent, $2 key, $3 fields, $4 uid,
    /// $5 generation); a merge keeps the fields the new ones lack. Its one row, when written:
    /// the fields written as the database's text gives them.
    static std::string upsert(bool merge);
    /// A read's statement as RecordStore::read runs it, its values in `values`.
    static std::string read(const std::string& node, const RecordQuery& query, std::vector<std::string>& values);
    /// "WITH holder AS (…)": the account's row while the session holds (a read takes no lock: one
    /// that runs beside the account's deletion sees the records as they were before it).
    static std::string holder();
    /// The node's own record and every record below it.
    static std::string subtree(const std::string& node, std::vector<std::string>& values);
    /// The children the query chooses, in its order, within its limit.
    static std::string children(const RecordQuery& query, std::vector<std::string>& values);
    /// The records of "chosen" (and, for children, the records below them) with their texts.
    static std::string found(bool children);
    /// The select over "holder" and "found", within the caps.
    static std::string rows();
    /// A record's bytes in the answer at most, as the caps count them: its text as stored (the
    /// answer's is never longer), its key quoted with its colon and comma, and the path
    /// segments between the node and the record that the answer writes for it.
    static std::string answerSize();
    /// PostgreSQL's text of a jsonb value without its blanks after ":" and ",".
    static std::string compact(const char* jsonb);
    static void appendCompact(std::string& out, std::string_view jsonb);
};

}  // namespace cloudbridge::service
