#include "cloudbridge/service/records/RecordWrite.h"

#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/records/CollectionRules.h"
#include "cloudbridge/service/records/RecordBounds.h"
#include "cloudbridge/service/wire/RecordKeys.h"

#include <set>

namespace cloudbridge::service {

namespace {

/// The path's segments as the text of a PostgreSQL array: each quoted, its quotation marks and
/// backslashes escaped.
std::string arrayOf(std::string_view path) {
    std::string out = "{";
    for (;;) {
        const std::size_t slash = path.find('/');
        out += '"';
        for (const char c : path.substr(0, slash)) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
        if (slash == std::string_view::npos) return out + "}";
        out += ',';
        path.remove_prefix(slash + 1);
    }
}

/// Whether a path above one of the paths is among them.
bool overlap(const std::set<std::string>& paths) {
    for (const auto& path : paths)
        for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
            if (paths.count(path.substr(0, slash))) return true;
    return false;
}

}  // namespace

RecordWrite::RecordWrite(const std::string& node, bool put, const platform::Value* written)
    : mSegments(arrayOf(node)), mRoot(std::to_string(CollectionRules::root(node))), mReplaces(put ? "true" : "false") {
    if (written) mWritten = JsonDocument::write(*written);
}

std::variant<RecordWrite, std::string> RecordWrite::put(const std::string& node, const platform::Value& value) {
    if (auto why = RecordBounds::fault(node, value)) return *why;
    return RecordWrite(node, true, &value);
}

std::variant<RecordWrite, std::string> RecordWrite::patch(const std::string& node, const platform::Value& value) {
    std::set<std::string> paths;
    for (const auto& [key, item] : *value.dictionary()) {
        const std::string path = key.toUtf8();
        if (path.empty()) return std::string("Invalid data; ") + RecordKeys::Rule;
        if (auto why = RecordBounds::fault(node, item, path)) return *why;
        paths.insert(path);
    }
    if (overlap(paths)) return std::string("Invalid data; the paths of a PATCH may not lie one below another");
    return RecordWrite(node, false, &value);
}

RecordWrite RecordWrite::removal(const std::string& node) { return RecordWrite(node, false, nullptr); }

}  // namespace cloudbridge::service
