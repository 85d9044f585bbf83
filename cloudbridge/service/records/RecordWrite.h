#pragma once

#include "platform/core/Value.h"

#include <string>
#include <variant>

namespace cloudbridge::service {

/// What a PUT, a PATCH or a DELETE of a node does to the records, which are one tree however
/// they were written: the values of the schema's functions that carry it out in one statement
/// (see Schema, "records_write" and "records_remove"), checked against the bounds of keys and
/// paths (RecordBounds). A PUT replaces the node's value; a PATCH sets each of its keys, a path below
/// the node ("a/b" is b of the node's child a), to its value, replacing what was there and
/// keeping its neighbours, so that its paths may not overlap; a DELETE removes the node's value.
class RecordWrite {
public:
    /// A PUT of an object (its numbers as the records keep them) at the node, or why it is
    /// refused (a 400's text).
    static std::variant<RecordWrite, std::string> put(const std::string& node, const platform::Value& value);
    static std::variant<RecordWrite, std::string> patch(const std::string& node, const platform::Value& value);
    static RecordWrite removal(const std::string& node);

    /// The node's segments as a PostgreSQL array's text, and how many of them the owned node
    /// has (every level from it down to the value written is held as a record).
    const std::string& segments() const { return mSegments; }
    const std::string& root() const { return mRoot; }
    /// "true" for a PUT, whose value replaces the node's, "false" for a PATCH, which sets the
    /// paths of its keys.
    const std::string& replaces() const { return mReplaces; }
    /// The value written as JSON (what the write answers, as the database writes it).
    const std::string& written() const { return mWritten; }

private:
    RecordWrite(const std::string& node, bool put, const platform::Value* written);

    std::string mSegments, mRoot, mReplaces, mWritten;
};

}  // namespace cloudbridge::service
