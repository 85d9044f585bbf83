#pragma once

#include "cloudbridge/service/RecordStore.h"

#include <map>
#include <string>

namespace cloudbridge::service {

/// The answer of a database read as the database's REST form gives it: the node's value, its
/// record's fields and, nested by path, every record below it (a child record's key over a
/// field of the same name); "null" for nothing. Compact JSON throughout.
class RecordTree {
public:
    explicit RecordTree(const RecordStore::Rows& rows);
    std::string json() const;

private:
    struct Node {
        std::string fields;  // compact JSON object, or empty for a node only with records below it
        std::map<std::string, Node> children;
    };
    static std::string write(const Node& node);

    Node mRoot;
    bool mEmpty = true;
};

}  // namespace cloudbridge::service
