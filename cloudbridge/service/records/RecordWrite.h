#pragma once

#include "platform/core/Value.h"

#include <string>
#include <variant>

namespace cloudbridge::service {

/// What a PUT, a PATCH or a DELETE of a node does to the records. The rule: a PUT replaces the
/// node's value, a PATCH sets each of its keys (a path below the node: "a/b" is b of the node's
/// child a) to its value, replacing what was there and keeping its neighbours, and a DELETE
/// removes the node's value; a null written (JsonDocument's, kept), and an object or a list left
/// empty once its nulls are gone, is no value and removes what lies at its path.
///
/// The records are one tree however they were written: a write is the values of the records'
/// functions that carry it out in one statement (RecordFunctions: "records_write" and
/// "records_remove"), checked against the bounds of keys and paths (RecordBounds), a PATCH's
/// paths never overlapping. A list is the object of its index keys: one left with holes is kept
/// as that object, each element at its index (and answered as a list again while more than half
/// of its indexes are present: RecordText). A scalar or a list PUT at a node is its record's
/// value. A PUT of no value is the node's removal; a PATCH's key of no value removes what is at
/// its path, and the objects that leaves empty go with it.
class RecordWrite {
public:
    /// What the write does: replace the node's value (a PUT), set the values at its paths (a
    /// PATCH), or remove the node's value.
    enum class Kind { Replace, Patch, Remove };

    /// A PUT of a value (any: an object, a list, a scalar, or a null) at the node, its numbers as
    /// the records keep them,
    /// or why it is refused (a 400's text).
    static std::variant<RecordWrite, std::string> put(const std::string& node, const platform::Value& value);
    /// A PATCH of an object of paths.
    static std::variant<RecordWrite, std::string> patch(const std::string& node, const platform::Value& value);
    static RecordWrite removal(const std::string& node);

    /// The node's segments as a PostgreSQL array's text, and how many of them the owned node
    /// has (every level from it down to the value written is held as a record).
    const std::string& segments() const { return mSegments; }
    const std::string& root() const { return mRoot; }
    /// "true" for a PUT, whose value replaces the node's, "false" for a PATCH, which sets the
    /// paths of its keys.
    const std::string& replaces() const { return mReplaces; }
    /// The value written as JSON, without its nulls, and a PATCH's paths of no value as nulls
    /// (what the write answers, as the database writes it).
    const std::string& written() const { return mWritten; }
    Kind kind() const { return mKind; }

private:
    RecordWrite(const std::string& node, Kind kind, const platform::Value* written);

    Kind mKind;
    std::string mSegments, mRoot, mReplaces, mWritten;
};

}  // namespace cloudbridge::service
