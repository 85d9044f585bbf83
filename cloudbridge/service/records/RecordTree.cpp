#include "cloudbridge/service/records/RecordTree.h"

#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/records/RecordSql.h"

namespace cloudbridge::service {

namespace {

/// The end of the JSON text beginning at `at` (a string, or a value up to the "," or "}" that
/// ends it, nested objects and lists within it), in the database's own text of a value.
std::size_t endOfValue(std::string_view text, std::size_t at) {
    int depth = 0;
    bool inText = false, escaped = false;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (inText) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') {
                inText = false;
                if (depth == 0) return i + 1;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) return i;
            if (--depth == 0) return i + 1;
        } else if (c == ',' && depth == 0) {
            return i;
        }
    }
    return text.size();
}

/// One member of an object's text: its key as written (quoted, escaped), decoded, and its value.
struct Member {
    std::string_view quoted;
    std::string key;
    std::string_view value;
};

/// The next member of an object's text from `at` (past its "{" or a ","); none at its end.
std::optional<Member> nextMember(std::string_view text, std::size_t& at) {
    const auto skip = [&] {
        while (at < text.size() && (text[at] == ' ' || text[at] == ',' || text[at] == '{')) ++at;
    };
    skip();
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    const std::size_t keyEnd = endOfValue(text, at);
    Member member{text.substr(at, keyEnd - at), {}, {}};
    if (member.quoted.find('\\') == std::string_view::npos) {
        member.key = std::string(member.quoted.substr(1, member.quoted.size() - 2));
    } else if (auto decoded = JsonDocument::read(member.quoted); decoded && decoded->text()) {
        member.key = decoded->text()->toUtf8();
    }
    at = keyEnd;
    while (at < text.size() && (text[at] == ':' || text[at] == ' ')) ++at;
    const std::size_t valueEnd = endOfValue(text, at);
    member.value = text.substr(at, valueEnd - at);
    at = valueEnd;
    return member;
}

}  // namespace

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
    // The fields and the records below the node, merged in the database's order of keys (a
    // record's key over a field of the same name, which the tree never holds).
    const bool object = !node.fields.empty() && node.fields.front() == '{';
    std::size_t at = 0;
    std::optional<Member> field = object ? nextMember(node.fields, at) : std::nullopt;
    auto child = node.children.begin();
    out += '{';
    bool first = true;
    const auto comma = [&] {
        if (!first) out += ',';
        first = false;
    };
    while (field || child != node.children.end()) {
        if (field && (child == node.children.end() || KeyOrder()(field->key, child->first))) {
            comma();
            out.append(field->quoted).append(":");
            RecordSql::appendCompact(out, field->value);
        } else {
            if (field && field->key == child->first) field = nextMember(node.fields, at);  // the record's
            comma();
            JsonDocument::appendQuoted(out, child->first);
            out += ':';
            write(child->second, out);
            ++child;
            continue;
        }
        field = nextMember(node.fields, at);
    }
    out += '}';
}

}  // namespace cloudbridge::service
