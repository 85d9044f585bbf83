/*
 * Files a read's rows in a tree keyed by path segments, then writes that tree as one JSON text.
 * From the root down, json() merges each node's fields with its children and tries a list before
 * an object. The nodes hold views, so the text behind the rows must outlive the tree and stay
 * unchanged until json() returns.
 */
#include "cloudbridge/service/records/RecordTree.h"

#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/records/RecordText.h"

#include <algorithm>

namespace cloudbridge::service {

RecordTree::RecordTree(const RecordStore::Rows& rows) {
    for (const auto& row : rows) {
        Node* node = &mRoot;
        std::string_view place(row.place);
        while (!place.empty()) {
            const std::size_t slash = place.find('/');
            // Makes missing levels on the way: "a/b" creates "a" with empty fields, then "b" below
            // it, whether or not "a" has a row. An empty place skips the loop and means the root.
            node = &node->children[std::string(place.substr(0, slash))];
            place = slash == std::string_view::npos ? std::string_view() : place.substr(slash + 1);
        }
        node->fields = row.fields;
        mEmpty = false;
        mBytes += row.fields.size() + row.place.size() + 4;
    }
}

std::string RecordTree::json() const {
    if (mEmpty) return "null";
    std::string out;
    out.reserve(mBytes);
    write(mRoot, out);
    return out;
}

void RecordTree::write(const Node& node, std::string& out) {
    if (node.children.empty()) {
        if (node.fields.empty()) out += "{}";
        else RecordText::append(out, node.fields);
        return;
    }
    // The fields and the records below the node, merged in the database's order of keys (a
    // record's key over a field of the same name, which the tree never holds).
    std::vector<Entry> entries;
    // A scalar or a list has no members to merge: at a node with children it is left out and the
    // children alone are written.
    const bool object = !node.fields.empty() && node.fields.front() == '{';
    std::size_t at = 0;
    std::optional<RecordText::Member> field = object ? RecordText::nextMember(node.fields, at) : std::nullopt;
    auto child = node.children.begin();
    while (field || child != node.children.end()) {
        if (field && (child == node.children.end() || KeyOrder()(field->key, child->first))) {
            entries.push_back({std::move(field->key), field->quoted, field->value, nullptr});
        } else {
            // Compared before the child advances. Fields b and aa with children b and c give the
            // child b, then c, then aa: the field b is dropped, and shorter keys go first.
            const bool same = field && field->key == child->first;
            entries.push_back({child->first, {}, {}, &child->second});
            ++child;
            if (!same) continue;
        }
        field = RecordText::nextMember(node.fields, at);
    }
    // writeList has to refuse before it appends anything, as the object is written into the same
    // text.
    if (!writeList(entries, out)) writeObject(entries, out);
}

bool RecordTree::writeList(const std::vector<Entry>& entries, std::string& out) {
    std::vector<std::pair<std::int32_t, const Entry*>> indexes;
    std::int64_t largest = -1;
    for (const auto& entry : entries) {
        const auto index = RecordText::integer(entry.key);
        if (!index || *index < 0) return false;
        indexes.emplace_back(*index, &entry);
        largest = std::max<std::int64_t>(largest, *index);
    }
    if (!RecordText::listed(indexes.size(), largest)) return false;
    std::sort(indexes.begin(), indexes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out += '[';
    std::int64_t next = 0;
    for (const auto& [index, entry] : indexes) {
        // Fills the holes before an index: keys 0 and 2 give [x,null,y], keys 1 and 2 give
        // [null,x,y].
        for (; next < index; ++next) out += next ? ",null" : "null";
        if (next) out += ',';
        writeValue(*entry, out);
        next = index + 1;
    }
    out += ']';
    return true;
}

void RecordTree::writeObject(const std::vector<Entry>& entries, std::string& out) {
    out += '{';
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i) out += ',';
        // A child's key is a plain path segment, while a field's is copied as its JSON spells it.
        if (entries[i].child) JsonDocument::appendQuoted(out, entries[i].key);
        else out.append(entries[i].quoted);
        out += ':';
        writeValue(entries[i], out);
    }
    out += '}';
}

void RecordTree::writeValue(const Entry& entry, std::string& out) {
    if (entry.child) write(*entry.child, out);
    else RecordText::append(out, entry.value);
}

}  // namespace cloudbridge::service
