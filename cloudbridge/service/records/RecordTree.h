#pragma once

#include "cloudbridge/service/records/RecordStore.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace cloudbridge::service {

/// The answer of a database read as the database's REST form gives it: the node's value, its
/// record's fields and, nested by path, every record below it (a record's key beside its
/// parent's fields); "null" for nothing. Compact JSON throughout, written into one text from
/// the rows' own fields (no copy of them is kept on the way, nor are they read again as
/// values: numbers stay as the database wrote them), each object's members in the order the
/// database keeps them (by their keys' length, then their bytes), so that a value read is the
/// text a write of it answered; an object whose keys are all indexes as a list where RecordText
/// answers one so.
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
    /// One member of a node's answer: a field of its record (its key as written and its value)
    /// or a record below it.
    struct Entry {
        std::string key;
        std::string_view quoted, value;
        const Node* child;
    };
    static void write(const Node& node, std::string& out);
    /// The members as a list, when every key is an index and the list is answered (RecordText).
    static bool writeList(const std::vector<Entry>& entries, std::string& out);
    static void writeObject(const std::vector<Entry>& entries, std::string& out);
    static void writeValue(const Entry& entry, std::string& out);

    Node mRoot;
    bool mEmpty = true;
    std::size_t mBytes = 0;  // about the answer's length
};

}  // namespace cloudbridge::service
