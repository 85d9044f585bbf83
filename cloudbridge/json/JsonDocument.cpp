/*
 * Turns JSON text into platform values and back. Reading is recursive descent over one position in
 * the text: each step leaves the position just after what it read, and the first fault makes all
 * the callers return empty-handed. An empty result can also stand for a dropped null, so callers
 * ask failed() and not the result whether to go on. Writing walks the value recursively and
 * appends to one string, sharing its quoting with outside callers.
 */
#include "cloudbridge/json/JsonDocument.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace cloudbridge {

namespace {

/// A strict reader that never throws: the first fault stops it and is kept with its byte
/// offset. Answers come from outside the process, and an exception thrown on their bytes must
/// not be what decides whether a worker thread survives.
class Reader {
public:
    // The text is only viewed, so it must outlive the reader.
    Reader(std::string_view text, JsonDocument::Nulls nulls) : mText(text), mNulls(nulls) {}

    /// The value; none for a null document or on a fault (then `error()` says which).
    std::optional<platform::Value> document() {
        auto value = element(0);
        if (failed()) return std::nullopt;
        skipBlanks();
        // One value is the whole document: "1 2" fails here at byte 2.
        if (mPos != mText.size()) fail("text after the value");
        if (failed()) return std::nullopt;
        return value;
    }
    bool failed() const { return !mError.empty(); }
    const std::string& error() const { return mError; }

private:
    void fail(const char* what) {
        // The first fault wins, so a later one cannot hide where the trouble began. The empty text
        // means no fault, which is what failed() tests.
        if (mError.empty()) mError = std::string(what) + " at byte " + std::to_string(mPos);
    }
    void skipBlanks() {
        while (mPos < mText.size() && (mText[mPos] == ' ' || mText[mPos] == '\t' || mText[mPos] == '\n' ||
                                       mText[mPos] == '\r'))
            ++mPos;
    }
    /// The next character after blanks; false (failed) at the end of the text.
    bool peek(char& c) {
        skipBlanks();
        if (mPos >= mText.size()) {
            fail("unexpected end");
            return false;
        }
        // Looks without taking: the position stays on the character, and the caller steps over it.
        c = mText[mPos];
        return true;
    }
    bool expectWord(std::string_view word) {
        // substr() stops at the end of the text, so a cut-off "tru" just compares unequal.
        if (mText.substr(mPos, word.size()) != word) {
            fail("unknown word");
            return false;
        }
        mPos += word.size();
        return true;
    }

    // None for null and on a fault.
    std::optional<platform::Value> element(int depth) {
        // Bounds the recursion, so deeply nested input gives an error and doesn't use up the
        // stack. The outermost value has depth 0, and a value at exactly MaxDepth is still read.
        if (depth > JsonDocument::MaxDepth) {
            fail("nested too deep");
            return std::nullopt;
        }
        char c = 0;
        if (!peek(c)) return std::nullopt;
        switch (c) {
        case '{': return object(depth);
        case '[': return list(depth);
        case '"': {
            std::string text;
            if (!string(text)) return std::nullopt;
            return platform::Value(common::String::fromUtf8(text));
        }
        case 't': return expectWord("true") ? std::optional(platform::Value(true)) : std::nullopt;
        case 'f': return expectWord("false") ? std::optional(platform::Value(false)) : std::nullopt;
        case 'n':
            // A dropped null returns nothing without setting an error, and the containers then
            // leave it out. Otherwise it becomes empty bytes, which writeValue() turns into null
            // again.
            if (!expectWord("null") || mNulls == JsonDocument::Nulls::Dropped) return std::nullopt;
            return platform::Value(platform::Bytes{});
        // Any other character goes to number(), which reports "value expected" when no digit is
        // there.
        default: return number();
        }
    }

    /// After a member or an element: true to go on, false at the closing mark or on a fault.
    bool another(char closing, const char* expected) {
        char next = 0;
        if (!peek(next)) return false;
        ++mPos;
        if (next == closing) return false;
        if (next != ',') {
            // Steps back so that the error's offset names the wrong character and not the one
            // after it.
            --mPos;
            fail(expected);
            return false;
        }
        return true;
    }

    std::optional<platform::Value> object(int depth) {
        ++mPos;
        platform::ValueDictionary members;
        char c = 0;
        if (!peek(c)) return std::nullopt;
        if (c == '}') {
            ++mPos;
            return platform::Value(std::move(members));
        }
        do {
            std::string name;
            if (!peek(c)) return std::nullopt;
            // This also refuses a comma before the closing brace: after "," a '}' is no member
            // name.
            if (c != '"') {
                fail("member name expected");
                return std::nullopt;
            }
            if (!string(name)) return std::nullopt;
            if (!peek(c)) return std::nullopt;
            if (c != ':') {
                fail("':' expected");
                return std::nullopt;
            }
            ++mPos;
            auto value = element(depth + 1);
            if (failed()) return std::nullopt;
            // The last of two equal names wins. With nulls dropped, {"a":1,"a":null} keeps 1,
            // because the null never gets here.
            if (value) members.insert_or_assign(common::String::fromUtf8(name), std::move(*value));
        } while (another('}', "',' or '}' expected"));
        if (failed()) return std::nullopt;
        return platform::Value(std::move(members));
    }

    std::optional<platform::Value> list(int depth) {
        ++mPos;
        platform::ValueList items;
        char c = 0;
        if (!peek(c)) return std::nullopt;
        if (c == ']') {
            ++mPos;
            return platform::Value(std::move(items));
        }
        do {
            auto value = element(depth + 1);
            if (failed()) return std::nullopt;
            // A dropped null closes the gap: [1,null,3] gives two items, with 3 at index 1.
            if (value) items.push_back(std::move(*value));
        } while (another(']', "',' or ']' expected"));
        if (failed()) return std::nullopt;
        return platform::Value(std::move(items));
    }

    bool hex4(char32_t& value) {
        // Checked once for all four digits, so the loop below can read without looking for the
        // end.
        if (mPos + 4 > mText.size()) {
            fail("short \\u escape");
            return false;
        }
        value = 0;
        for (int i = 0; i < 4; ++i) {
            char c = mText[mPos++];
            // Each digit shifts the earlier ones up by four bits: "00e9" goes 0, 0, 0xE, 0xE9.
            value <<= 4;
            if (c >= '0' && c <= '9') value |= char32_t(c - '0');
            else if (c >= 'a' && c <= 'f') value |= char32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') value |= char32_t(c - 'A' + 10);
            else {
                fail("bad \\u escape");
                return false;
            }
        }
        return true;
    }

    static void appendUtf8(std::string& out, char32_t cp) {
        // The size of the code point picks one to four bytes; the first carries the length mark
        // and the top bits, the others six bits each. U+00E9 becomes 0xC3 0xA9.
        if (cp < 0x80) out += char(cp);
        else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    /// A \u escape (and the low half of a surrogate pair after it) as UTF-8.
    bool unicodeEscape(std::string& out) {
        char32_t cp = 0;
        if (!hex4(cp)) return false;
        if (cp >= 0xD800 && cp <= 0xDBFF && mText.substr(mPos, 2) == "\\u") {
            std::size_t save = mPos;
            mPos += 2;
            char32_t low = 0;
            if (!hex4(low)) return false;
            if (low >= 0xDC00 && low <= 0xDFFF) cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
            else mPos = save;
        }
        // Surrogates have no UTF-8 form, so a half left alone becomes the replacement character
        // and the rest of the text is still read.
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a lone surrogate
        appendUtf8(out, cp);
        return true;
    }

    // Starts after the backslash, which string() has already taken.
    bool escape(std::string& out) {
        if (mPos >= mText.size()) {
            fail("unterminated escape");
            return false;
        }
        switch (mText[mPos++]) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': return unicodeEscape(out);
        default: fail("bad escape"); return false;
        }
    }

    bool string(std::string& out) {
        ++mPos;  // the opening quote
        for (;;) {
            if (mPos >= mText.size()) {
                fail("unterminated text");
                return false;
            }
            char c = mText[mPos++];
            if (c == '"') return true;
            // The cast matters where char is signed: bytes of 0x80 and up would be negative and be
            // refused as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                fail("control character in text");
                return false;
            }
            if (c != '\\') out += c;
            else if (!escape(out)) return false;
        }
    }

    std::size_t digits() {
        // Gives the count and not the digits; zero tells the caller that a required digit is
        // missing.
        std::size_t from = mPos;
        while (mPos < mText.size() && mText[mPos] >= '0' && mText[mPos] <= '9') ++mPos;
        return mPos - from;
    }

    std::optional<platform::Value> number() {
        std::size_t start = mPos;
        if (mPos < mText.size() && mText[mPos] == '-') ++mPos;
        std::size_t intStart = mPos;
        std::size_t intDigits = digits();
        if (intDigits == 0) fail("value expected");
        else if (intDigits > 1 && mText[intStart] == '0') fail("leading zero");
        if (failed()) return std::nullopt;
        bool real = false;
        if (mPos < mText.size() && mText[mPos] == '.') {
            ++mPos;
            // A point or an exponent makes the number a real even when its value is whole, as in
            // "1e2".
            real = true;
            if (digits() == 0) fail("digits expected after '.'");
        }
        if (!failed() && mPos < mText.size() && (mText[mPos] == 'e' || mText[mPos] == 'E')) {
            ++mPos;
            real = true;
            if (mPos < mText.size() && (mText[mPos] == '+' || mText[mPos] == '-')) ++mPos;
            if (digits() == 0) fail("digits expected in exponent");
        }
        if (failed()) return std::nullopt;
        std::string_view text = mText.substr(start, mPos - start);
        if (!real) {
            std::int64_t value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // A whole number too large for 64 bits, such as 9223372036854775808, falls through and
            // is read as a double, which may round it.
            if (ec == std::errc() && end == text.data() + text.size()) return platform::Value(value);
        }
        double value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // Catches what a double cannot hold, such as 1e999.
        if (ec != std::errc() || !std::isfinite(value)) {
            fail("number out of range");
            return std::nullopt;
        }
        return platform::Value(value);
    }

    std::string_view mText;
    JsonDocument::Nulls mNulls;
    std::size_t mPos = 0;
    std::string mError;
};

// Appends to the caller's string, so nested values need no strings of their own to be joined.
void writeValue(std::string& out, const platform::Value& value) {
    using Kind = platform::Value::Kind;
    switch (value.kind()) {
    case Kind::Text: JsonDocument::appendQuoted(out, value.text()->toUtf8()); break;
    case Kind::Integer: out += std::to_string(*value.integer()); break;
    case Kind::Real: {
        char buffer[32];
        // Without a precision, to_chars gives the shortest digits that read back as the same
        // double: 0.1 stays "0.1". The result has no closing zero, hence the length taken from
        // `end`.
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *value.real());
        std::string_view text(buffer, ec == std::errc() ? static_cast<std::size_t>(end - buffer) : 0);
        out += text;
        // A whole real keeps its kind: "10" would read back as an integer.
        if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
        break;
    }
    case Kind::Boolean: out += *value.boolean() ? "true" : "false"; break;
    case Kind::DateTime:
        out += std::to_string(value.date()->time_since_epoch().count());  // milliseconds, as the service stores times
        break;
    // The bytes themselves are not written: data of whatever length comes out as null.
    case Kind::Data: out += "null"; break;
    case Kind::List: {
        out += '[';
        bool first = true;
        for (const auto& item : *value.list()) {
            if (!first) out += ',';
            first = false;
            writeValue(out, item);
        }
        out += ']';
        break;
    }
    case Kind::Dictionary: {
        out += '{';
        bool first = true;
        for (const auto& [key, item] : *value.dictionary()) {
            if (!first) out += ',';
            first = false;
            JsonDocument::appendQuoted(out, key.toUtf8());
            out += ':';
            writeValue(out, item);
        }
        out += '}';
        break;
    }
    }
}

}  // namespace

std::optional<platform::Value> JsonDocument::read(std::string_view utf8, std::string* error, Nulls nulls) {
    Reader reader(utf8, nulls);
    auto value = reader.document();
    // The error text is set only when there is no value, and it tells a fault from a dropped null
    // document; on success the caller's string is left as it was.
    if (!value && error) *error = reader.failed() ? reader.error() : std::string("null document");
    return value;
}

std::string JsonDocument::write(const platform::Value& value) {
    std::string out;
    writeValue(out, value);
    return out;
}

void JsonDocument::appendQuoted(std::string& out, std::string_view utf8) {
    out += '"';
    for (char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            // Bytes of 0x80 and up pass unchanged, so characters of several bytes stay UTF-8 and
            // are not escaped.
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                out += buffer;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

}  // namespace cloudbridge
