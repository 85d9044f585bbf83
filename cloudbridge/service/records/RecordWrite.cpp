#include "cloudbridge/service/records/RecordWrite.h"

#include "cloudbridge/json/JsonDocument.h"
#include "cloudbridge/service/records/CollectionRules.h"
#include "cloudbridge/service/records/RecordBounds.h"
#include "cloudbridge/service/wire/RecordKeys.h"

#include <optional>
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

/// Whether a value is a null written (read with JsonDocument's nulls kept).
bool null(const platform::Value& value) { return value.data() != nullptr; }

/// The value as the records keep it: its nulls gone and the objects and lists that leaves empty;
/// none when nothing is left (an empty value is no value). A list is the object of its index
/// keys: one with holes (nulls, or values left empty) is kept as that object, so that every
/// element keeps its index ([1, null, 3] as {"0": 1, "2": 3}).
std::optional<platform::Value> kept(const platform::Value& value) {
    if (null(value)) return std::nullopt;
    if (const auto* list = value.list()) {
        platform::ValueList items;
        platform::ValueDictionary indexed;
        for (std::size_t index = 0; index < list->size(); ++index) {
            if (auto item = kept((*list)[index])) {
                indexed.emplace(common::String::fromUtf8(std::to_string(index)), *item);
                items.push_back(std::move(*item));
            }
        }
        if (items.empty()) return std::nullopt;
        if (items.size() < list->size()) return platform::Value(std::move(indexed));
        return platform::Value(std::move(items));
    }
    const auto* dictionary = value.dictionary();
    if (!dictionary) return value;
    platform::ValueDictionary members;
    for (const auto& [key, item] : *dictionary)
        if (auto member = kept(item)) members.emplace(key, std::move(*member));
    if (members.empty()) return std::nullopt;
    return platform::Value(std::move(members));
}

/// Whether a path above one of the paths is among them.
bool overlap(const std::set<std::string>& paths) {
    for (const auto& path : paths)
        for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
            if (paths.count(path.substr(0, slash))) return true;
    return false;
}

}  // namespace

RecordWrite::RecordWrite(const std::string& node, Kind kind, const platform::Value* written)
    : mKind(kind), mSegments(arrayOf(node)), mRoot(std::to_string(CollectionRules::root(node))),
      mReplaces(kind == Kind::Replace ? "true" : "false") {
    if (written) mWritten = JsonDocument::write(*written);
}

std::variant<RecordWrite, std::string> RecordWrite::put(const std::string& node, const platform::Value& value) {
    if (auto why = RecordBounds::fault(node, value)) return *why;
    const auto stored = kept(value);
    if (!stored) return removal(node);
    return RecordWrite(node, Kind::Replace, &*stored);
}

std::variant<RecordWrite, std::string> RecordWrite::patch(const std::string& node, const platform::Value& value) {
    std::set<std::string> paths;
    platform::ValueDictionary members;
    for (const auto& [key, item] : *value.dictionary()) {
        const std::string path = key.toUtf8();
        if (path.empty()) return std::string("Invalid data; ") + RecordKeys::Rule;
        if (auto why = RecordBounds::fault(node, item, path)) return *why;
        paths.insert(path);
        auto stored = kept(item);
        members.emplace(key, stored ? std::move(*stored) : platform::Value(platform::Bytes{}));  // written as a null
    }
    if (overlap(paths)) return std::string("Invalid data; the paths of a PATCH may not lie one below another");
    const platform::Value written(std::move(members));
    return RecordWrite(node, Kind::Patch, &written);
}

RecordWrite RecordWrite::removal(const std::string& node) { return RecordWrite(node, Kind::Remove, nullptr); }

}  // namespace cloudbridge::service
