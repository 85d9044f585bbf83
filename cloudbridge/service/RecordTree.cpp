#include "cloudbridge/service/RecordTree.h"

#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/RecordSql.h"

namespace cloudbridge::service {

RecordTree::RecordTree(const RecordStore::Rows& rows) {
    for (const auto& row : rows) {
        Node* node = &mRoot;
        std::string_view place(row.place);
        while (!place.empty()) {
            const std::size_t slash = place.find('/');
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
        else RecordSql::appendCompact(out, node.fields);
        return;
    }
    out += '{';
    bool first = true;
    if (!node.fields.empty()) {
        // Fields and records below the node side by side: a record's key wins over a field.
        auto fields = JsonDocument::read(node.fields);
        if (fields && fields->dictionary()) {
            for (const auto& [name, value] : *fields->dictionary()) {
                const std::string key = name.toUtf8();
                if (node.children.count(key)) continue;
                if (!first) out += ',';
                first = false;
                JsonDocument::appendQuoted(out, key);
                out += ':' + JsonDocument::write(value);
            }
        }
    }
    for (const auto& [key, child] : node.children) {
        if (!first) out += ',';
        first = false;
        JsonDocument::appendQuoted(out, key);
        out += ':';
        write(child, out);
    }
    out += '}';
}

}  // namespace cloudbridge::service
