#pragma once

#include "platform/core/Value.h"

#include <string>
#include <variant>

namespace cloudbridge::service {

/// What a PUT, a PATCH or a DELETE of a node does to the records, which are one tree however
/// they were written: the plan that the schema's functions carry out in one statement (see
/// Schema, "records_write" and "records_remove"), checked against the bounds of keys and paths
/// (RecordBounds). A PUT replaces the node's value; a PATCH sets each of its keys, a path below
/// the node ("a/b" is b of the node's child a), to its value, replacing what was there and
/// keeping its neighbours, so that its paths may not overlap; a DELETE removes the node's value.
/// The plan names the node's segments and those of the node its owner owns (CollectionRules):
/// every level between them and the value written is held as a record.
class RecordWrite {
public:
    /// A PUT of an object (its numbers as the records keep them) at the node, or why it is
    /// refused (a 400's text).
    static std::variant<RecordWrite, std::string> put(const std::string& node, const platform::Value& value);
    static std::variant<RecordWrite, std::string> patch(const std::string& node, const platform::Value& value);
    static RecordWrite removal(const std::string& node);

    /// The plan as JSON: {"segments": [the node's], "root": the owned node's segments, "put":
    /// whether the value replaces the node's or sets the paths of its keys}.
    const std::string& plan() const { return mPlan; }
    /// The value written as JSON (what the write answers, as the database writes it).
    const std::string& written() const { return mWritten; }

private:
    RecordWrite(const std::string& node, bool put, const platform::Value* written);

    std::string mPlan, mWritten;
};

}  // namespace cloudbridge::service
