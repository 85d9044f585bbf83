#pragma once

#include "cloudbridge/service/records/RecordQuery.h"

#include <string>
#include <vector>

namespace cloudbridge::service {

/// The statements of the records, made of fixed fragments: every value (the node, the child's
/// name, the bounds, the limits) goes in as a numbered parameter appended to `values` (the
/// Value ones come first, $1 the uid), each used by the text.
///
/// The records are one tree (RecordFunctions' "records_write"): a record holds the values of one
/// level (its fields, objects among them, or the scalar or list written at its node), and every
/// level from the owned node down to a record is a record too; what lies inside a record's
/// fields has no record below it. A list is the object of its index keys: its elements are
/// its children, as an object's members are, and keys are ordered as the protocol orders them
/// (integers first, as numbers: see keyOrder in the source). A read's
/// rows: (holder, parent, key, fields, over, whole), one with holder true when the session
/// holds, and one for each record read (or value inside a record, as a row of its own place),
/// at most $4; past $5 bytes (all the answer holds: see answerSize) the first row over them has
/// over true and no fields, and nothing follows it. Fields are read and made text only when the
/// whole read fits both caps: a read past them brings none. Each record's row tells the whole
/// read's bytes as the caps count them when it has fewer records than $4 (all of them counted),
/// whether or not it fits. A query, or a shallow read, that would read more than its scan caps
/// ($6 bytes of the records it reads whole, $7 records to order by a child's value, each zero
/// for none) reads nothing and has one row alone with over true and no parent, its key the
/// child's name when the records to order are past $7.
class RecordSql {
public:
    /// The values every read's statement begins with, by their place in `values` (one less
    /// than their number in the text).
    enum Value : std::size_t { Uid, Generation, Node, RowCap, ByteCap, ScanBytes, ScanRows, Session, Values };

    /// A PUT's or PATCH's write (RecordWrite), while the session holds: ($1 uid, $2 generation,
    /// $3 the node's segments, $4 the owned node's, $5 whether it is a PUT, $6 the value
    /// written, $7 the session). Its one row: the value written as the database's text gives it, or NULL when
    /// the session has ended; a record past the schema's bound, or a value written past it, is
    /// refused as a check's violation.
    static const char* write();
    /// A DELETE (RecordWrite::removal): ($1 uid, $2 generation, $3 the node's segments, $4 the
    /// owned node's, $5 the session); its one row is false when the session has ended.
    static const char* remove();
    /// A read's statement as RecordStore::read runs it, its values in `values`.
    static std::string read(const std::string& node, const RecordQuery& query, std::vector<std::string>& values);

private:
    /// A read's statement made anew, its values appended in the order of their numbers.
    static std::string composed(const std::string& node, const RecordQuery& query, std::vector<std::string>& values);
    /// "WITH holder AS (…)": the account's uid while the session holds (session_holder, of $1,
    /// $2 and $8; a read takes no lock: one
    /// that runs beside the account's deletion sees the records as they were before it).
    static std::string holder();
    /// The node's own record ("own") and every record below it; `inner` what the node holds
    /// otherwise (see inner).
    static std::string subtree(const std::string& node, const std::string& inner, std::vector<std::string>& values);
    /// The node's own values, its children that are objects or lists as "true".
    static std::string shallow(const std::string& inner);
    /// The children the query chooses, in its order, within its limit.
    static std::string children(const std::string& inner, const RecordQuery& query, std::vector<std::string>& values);
    /// Ordered by key or by value: the node's records in the index's order, as many as the limit
    /// takes, beside the members of its own values (`members`, the text from " FROM").
    static std::string inKeyOrder(const std::string& members, const RecordQuery& query, std::vector<std::string>& values);
    /// Ordered by a child's value: every child's record read for it.
    static std::string byChild(const std::string& members, const RecordQuery& query, std::vector<std::string>& values);
    /// Whether the query orders or filters children by a child's value (an orderBy alone does not).
    static bool childRanked(const RecordQuery& query);
    /// "ok": whether the read keeps within its scan caps; "child": the child to order by, when
    /// the records to order are more than they let it.
    static std::string fits(const RecordQuery& query, std::vector<std::string>& values);
    /// The deepest record above the node ($3), as (segments, d, held): the node's segments, the
    /// record's depth and the record itself; no row when no level above holds one.
    static std::string above();
    /// The value at the node ($3) inside the deepest record above it, as a row of the node's own
    /// place (`parent` and `key`, the values of its own record's "own"), when the node has no
    /// record of its own.
    static std::string inner(const std::string& parent, const std::string& key);
    /// The records of "chosen" (and, for children, the records below them) with their texts.
    static std::string found(const RecordQuery& query);
    /// The select over "holder" and "found", within the caps (and the scan caps when `guarded`).
    static std::string rows(bool guarded);
    /// A record's bytes in the answer at most, as the caps count them: its text as stored (the
    /// answer's is never longer), its key quoted with its colon, comma and braces (every level
    /// between the node and a record is a record, which counts its own key).
    static std::string answerSize();
};

}  // namespace cloudbridge::service
