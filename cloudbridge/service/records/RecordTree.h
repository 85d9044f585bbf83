#pragma once

#include "cloudbridge/service/records/RecordStore.h"

#include <map>
#include <string>
#include <string_view>

namespace cloudbridge::service {

/// The answer of a database read as the database's REST form gives it: the node's value, its
/// record's fields and, nested by path, every record below it (a record's key beside its
/// parent's fields); "null" for nothing. Compact JSON throughout, written into one text from
/// the rows' own fields (no copy of them is kept on the way, nor are they read again as
/// values: numbers stay as the database wrote them), each object's members in the order the
/// database keeps them (by their keys' length, then their bytes), so that a value read is the
/// text a write of it answered.
class RecordTree {
public:
    explicit RecordTree(const RecordStore::Rows& rows);
    std::string json() const;

    /// The database's order of an object's keys.
    struct KeyOrder {
        bool operator()(std::string_view a, std::string_view b) const {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        }
    };

private:
    struct Node {
        std::string_view fields;  // a JSON value, or empty for a node only with records below it
        std::map<std::string, Node, KeyOrder> children;
    };
    static void write(const Node& node, std::string& out);

    Node mRoot;
    bool mEmpty = true;
    std::size_t mBytes = 0;  // about the answer's length
};

}  // namespace cloudbridge::service
