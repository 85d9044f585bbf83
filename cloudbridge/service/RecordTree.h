#pragma once

#include "cloudbridge/service/RecordStore.h"

#include <map>
#include <string>
#include <string_view>

namespace cloudbridge::service {

/// The answer of a database read as the database's REST form gives it: the node's value, its
/// record's fields and, nested by path, every record below it (a child record's key over a
/// field of the same name); "null" for nothing. Compact JSON throughout, written into one text
/// from the rows' own fields (no copy of them is kept on the way).
class RecordTree {
public:
    explicit RecordTree(const RecordStore::Rows& rows);
    std::string json() const;

private:
    struct Node {
        std::string_view fields;  // a JSON object, or empty for a node only with records below it
        std::map<std::string, Node> children;
    };
    static void write(const Node& node, std::string& out);

    Node mRoot;
    bool mEmpty = true;
    std::size_t mBytes = 0;  // about the answer's length
};

}  // namespace cloudbridge::service
