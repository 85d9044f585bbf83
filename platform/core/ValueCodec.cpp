/*
 * Turns a Value into tagged text and back, with encode and decodeAt as the two mirrored halves.
 * Both recurse through lists and dictionaries, whose items are complete encoded values with a byte
 * length in front. While reading, the text is cut into views of the caller's buffer, and only the
 * finished values own copies. A failure at any level gives none for the whole text, so no partly
 * read list or dictionary comes back.
 */
#include "platform/core/ValueCodec.h"

#include <glib.h>

#include <charconv>
#include <cmath>

namespace platform {

namespace {

// Bounds the recursion of decodeAt, so deeply nested input cannot exhaust the stack. The outermost
// value is at depth 0, so an item at depth 64 is still read and one at 65 is refused.
constexpr int kMaxDepth = 64;

// The length counts bytes, not characters, and lets the reader skip over an item without looking
// for a delimiter in it: "integer:5" becomes "9:integer:5".
void appendItem(std::string& out, const std::string& item) {
    out += std::to_string(item.size());
    out += ':';
    out += item;
}

// The GLib call writes a point as the decimal separator whatever the locale, with enough digits
// for parseReal to get the same double back.
std::string encodeReal(double number) {
    char buffer[G_ASCII_DTOSTR_BUF_SIZE];
    return g_ascii_dtostr(buffer, sizeof buffer, number);
}

std::string encodeData(const Bytes& bytes) {
    gchar* text = g_base64_encode(bytes.data(), bytes.size());
    std::string out(text);
    g_free(text);
    return out;
}

// The whole text must be the number: "12x" stops before the end and is refused, as are an empty
// text and a number out of range for the type.
template <typename Number>
std::optional<Number> parseInteger(std::string_view text) {
    Number number{};
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(text.data(), end, number);
    if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return number;
}

std::optional<double> parseReal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // g_ascii_strtod needs a terminated string, which a view does not promise. Comparing the end
    // with the full size also refuses a text with a NUL inside.
    const std::string copy(text);
    char* end = nullptr;
    const double number = g_ascii_strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return number;
}

// g_base64_decode skips characters outside its alphabet and reports no error, so the characters
// and the length in groups of four are checked before it runs.
std::optional<Bytes> parseData(std::string_view text) {
    for (char c : text) {
        if (!g_ascii_isalnum(c) && c != '+' && c != '/' && c != '=') return std::nullopt;
    }
    if (text.size() % 4 != 0) return std::nullopt;
    const std::string copy(text);
    gsize size = 0;
    guchar* raw = g_base64_decode(copy.c_str(), &size);
    Bytes bytes(raw, raw + size);
    g_free(raw);
    return bytes;
}

// Splits "<length>:<item>" runs; none when a run is cut short or its length is not a number.
std::optional<std::vector<std::string_view>> splitItems(std::string_view text) {
    std::vector<std::string_view> items;
    while (!text.empty()) {
        const auto colon = text.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        const auto length = parseInteger<std::size_t>(text.substr(0, colon));
        // The colon lies inside the text, so the subtraction cannot wrap; adding to the length
        // instead could overflow for a huge one. With "9:integer:5" the colon is at 1 and 11 - 1 -
        // 1 = 9 bytes remain, just enough.
        if (!length || *length > text.size() - colon - 1) return std::nullopt;
        items.push_back(text.substr(colon + 1, *length));
        text.remove_prefix(colon + 1 + *length);
    }
    return items;
}

std::optional<Value> decodeAt(std::string_view text, int depth);

std::optional<Value> decodeList(std::string_view payload, int depth) {
    auto items = splitItems(payload);
    if (!items) return std::nullopt;
    ValueList list;
    for (auto item : *items) {
        auto value = decodeAt(item, depth + 1);
        if (!value) return std::nullopt;
        list.push_back(std::move(*value));
    }
    return Value(std::move(list));
}

std::optional<Value> decodeDictionary(std::string_view payload, int depth) {
    auto items = splitItems(payload);
    // Keys and values alternate, so an odd count means that a key has lost its value.
    if (!items || items->size() % 2 != 0) return std::nullopt;
    ValueDictionary dictionary;
    for (std::size_t i = 0; i < items->size(); i += 2) {
        auto key = decodeAt((*items)[i], depth + 1);
        auto value = decodeAt((*items)[i + 1], depth + 1);
        if (!key || !key->text() || !value) return std::nullopt;
        // When a key occurs twice, the later value wins.
        dictionary.insert_or_assign(*key->text(), std::move(*value));
    }
    return Value(std::move(dictionary));
}

// Splits at the first colon only, so a payload may hold colons itself: "text:a:b" gives the text
// "a:b". The depth is that of this value; the list and dictionary readers call back with one more.
std::optional<Value> decodeAt(std::string_view text, int depth) {
    if (depth > kMaxDepth) return std::nullopt;
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view tag = text.substr(0, colon);
    const std::string_view payload = text.substr(colon + 1);
    if (tag == "text") {
        // With an explicit length the check also refuses a NUL byte, which encode never writes
        // under this tag.
        if (!g_utf8_validate(payload.data(), static_cast<gssize>(payload.size()), nullptr)) return std::nullopt;
        return Value(common::String::fromUtf8(payload));
    }
    // Keeps a null string apart from an empty one, which is stored as "text:" with nothing after
    // it.
    if (tag == "nulltext" && payload.empty()) return Value(common::String());
    if (tag == "base64text") {
        auto bytes = parseData(payload);
        if (!bytes) return std::nullopt;
        return Value(common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size())));
    }
    if (tag == "integer") {
        if (auto number = parseInteger<std::int64_t>(payload)) return Value(*number);
        return std::nullopt;
    }
    if (tag == "real") {
        if (auto number = parseReal(payload)) return Value(*number);
        return std::nullopt;
    }
    if (tag == "boolean") {
        if (payload == "true") return Value(true);
        if (payload == "false") return Value(false);
        return std::nullopt;
    }
    if (tag == "date") {
        if (auto ms = parseInteger<std::int64_t>(payload)) return Value(Date(std::chrono::milliseconds(*ms)));
        return std::nullopt;
    }
    if (tag == "data") {
        if (auto bytes = parseData(payload)) return Value(std::move(*bytes));
        return std::nullopt;
    }
    if (tag == "list") return decodeList(payload, depth);
    if (tag == "dictionary") return decodeDictionary(payload, depth);
    return std::nullopt;
}

}  // namespace

// Each branch must write what the branch of the same tag in decodeAt accepts; a new kind needs
// both.
std::string ValueCodec::encode(const Value& value) {
    switch (value.kind()) {
    case Value::Kind::Text: {
        const common::String text = *value.text();
        if (text.isNull()) return "nulltext:";
        const std::string utf8 = text.toUtf8();
        // A NUL would end the stored line early: such a text goes as base64.
        if (utf8.find('\0') != std::string::npos) return "base64text:" + encodeData(Bytes(utf8.begin(), utf8.end()));
        return "text:" + utf8;
    }
    case Value::Kind::Integer: return "integer:" + std::to_string(*value.integer());
    case Value::Kind::Real: return "real:" + encodeReal(*value.real());
    case Value::Kind::Boolean: return *value.boolean() ? "boolean:true" : "boolean:false";
    // The count is in milliseconds, the unit of Date, and is negative before 1970.
    case Value::Kind::DateTime: return "date:" + std::to_string(value.date()->time_since_epoch().count());
    case Value::Kind::Data: return "data:" + encodeData(*value.data());
    case Value::Kind::List: {
        std::string out = "list:";
        // Items are encoded whole, tag included, so a list may mix kinds: the integer 5 and true
        // give "list:9:integer:512:boolean:true", where the first length ends the 5 before the 12
        // begins.
        for (const Value& item : *value.list()) appendItem(out, encode(item));
        return out;
    }
    case Value::Kind::Dictionary: {
        std::string out = "dictionary:";
        for (const auto& [key, item] : *value.dictionary()) {
            // The key goes through the same encoding as a text value, so a null key or one with a
            // NUL is kept too.
            appendItem(out, encode(Value(key)));
            appendItem(out, encode(item));
        }
        return out;
    }
    }
    return {};
}

std::optional<Value> ValueCodec::decode(std::string_view text) { return decodeAt(text, 0); }

}  // namespace platform
