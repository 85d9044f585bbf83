/*
 * Turns an answer body into a JSON object and reads typed members out of it. parseObject vets size
 * and nesting before the parser runs and yields the root object. The record decoders then pass
 * that object, or one nested in it, to the readers by key. These look the key up through
 * yvjson::member, so a missing and a null member look the same, and a wrong type throws with the
 * key as its text. The object readers return pointers into the parsed tree, which must outlive
 * them.
 */
#include "YVJson.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace app {

using common::String;
using nlohmann::json;

namespace yvjson {

/// Whether the brackets of body, outside its strings, nest deeper than the cap. Checked before
/// parsing so that no answer can make the parse tree arbitrarily deep.
bool nestsTooDeep(std::string_view body) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < body.size(); ++i) {
        char c = body[i];
        if (inString) {
            // Steps over the escaped character, so the quote in \" does not end the string and
            // brackets after it are still text.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a cap of 64, the 64th open bracket passes and the 65th ends the scan at once.
            if (++depth > YVJson::MAX_DEPTH) return true;
        } else if (c == ']' || c == '}') {
            // A stray closer can take the depth below zero; that does no harm, since the parser
            // rejects the body at that same character.
            --depth;
        }
    }
    // Unclosed strings and mismatched brackets also end here; telling valid JSON from invalid is
    // left to the parser.
    return false;
}

// The result points into object and copies nothing, so it is valid only while object lives
// unchanged.
const json* member(const json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

}  // namespace yvjson

std::optional<json> YVJson::parseObject(std::string_view body) {
    if (body.size() > MAX_BODY || yvjson::nestsTooDeep(body)) return std::nullopt;
    // The last argument turns parser exceptions off: bad JSON comes back as a discarded value,
    // tested next.
    json parsed = json::parse(body.begin(), body.end(), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return parsed;
}

String YVJson::toText(const std::string& utf8) { return String::fromUtf8(utf8); }

String YVJson::text(const json& object, const char* key) {
    const json* value = yvjson::member(object, key);
    if (!value) return String();
    if (!value->is_string()) throw YVDecodeError(key);
    return toText(value->get_ref<const std::string&>());
}

// An absent number is nullopt, which callers can tell from a real 0.
std::optional<std::int64_t> YVJson::integer(const json& object, const char* key) {
    const json* value = yvjson::member(object, key);
    if (!value) return std::nullopt;
    // Unsigned first: the library counts an unsigned number as an integer too.
    if (value->is_number_unsigned()) {
        auto number = value->get<std::uint64_t>();
        // A larger value, such as 9223372036854775808, would turn negative in the cast; it falls
        // through to the throw at the end instead.
        if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return static_cast<std::int64_t>(number);
    } else if (value->is_number_integer()) {
        return value->get<std::int64_t>();
    } else if (value->is_number_float()) {
        // 2.0 passes as 2, while 2.5 differs from its floor and throws. The range test must come
        // before the cast, which is undefined for a double outside 64 bits.
        double number = value->get<double>();
        // -2^63 is exact in a double; 2^63 is not a 64-bit integer.
        if (std::floor(number) == number && number >= -9223372036854775808.0 && number < 9223372036854775808.0)
            return static_cast<std::int64_t>(number);
    }
    throw YVDecodeError(key);
}

// An empty array gives an empty list, not nullopt. One element that is not a text, null included,
// rejects the whole list.
std::optional<std::vector<String>> YVJson::textList(const json& object, const char* key) {
    const json* value = yvjson::member(object, key);
    if (!value) return std::nullopt;
    if (!value->is_array()) throw YVDecodeError(key);
    std::vector<String> texts;
    texts.reserve(value->size());
    for (const json& element : *value) {
        if (!element.is_string()) throw YVDecodeError(key);
        texts.push_back(toText(element.get_ref<const std::string&>()));
    }
    return texts;
}

// Unlike a null member, a null value inside the map is not skipped: it throws, under the key of
// the map rather than the entry's name.
std::optional<std::map<String, String>> YVJson::textMap(const json& object, const char* key) {
    const json* value = yvjson::member(object, key);
    if (!value) return std::nullopt;
    if (!value->is_object()) throw YVDecodeError(key);
    std::map<String, String> texts;
    for (const auto& [name, element] : value->items()) {
        if (!element.is_string()) throw YVDecodeError(key);
        texts[toText(name)] = toText(element.get_ref<const std::string&>());
    }
    return texts;
}

const json* YVJson::object(const json& object, const char* key) {
    const json* value = yvjson::member(object, key);
    if (value && !value->is_object()) throw YVDecodeError(key);
    return value;
}

// Elements are checked here, before the caller decodes the first one, so the decoders can loop
// over the result without testing types.
const json* YVJson::objectList(const json& object, const char* key) {
    const json* value = yvjson::member(object, key);
    if (!value) return nullptr;
    if (!value->is_array()) throw YVDecodeError(key);
    for (const json& element : *value) {
        if (!element.is_object()) throw YVDecodeError(key);
    }
    return value;
}

}  // namespace app
