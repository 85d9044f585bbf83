#include "cloudbridge/json/JsonDocument.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace cloudbridge {

namespace {

struct ReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Reader {
public:
    explicit Reader(std::string_view text) : mText(text) {}

    std::optional<platform::Value> document() {
        auto value = element(0);
        skipBlanks();
        if (mPos != mText.size()) fail("text after the value");
        return value;
    }

private:
    [[noreturn]] void fail(const char* what) const {
        throw ReadError(std::string(what) + " at byte " + std::to_string(mPos));
    }
    void skipBlanks() {
        while (mPos < mText.size() && (mText[mPos] == ' ' || mText[mPos] == '\t' || mText[mPos] == '\n' ||
                                       mText[mPos] == '\r'))
            ++mPos;
    }
    char peek() {
        skipBlanks();
        if (mPos >= mText.size()) fail("unexpected end");
        return mText[mPos];
    }
    void expectWord(std::string_view word) {
        if (mText.substr(mPos, word.size()) != word) fail("unknown word");
        mPos += word.size();
    }

    // None for null.
    std::optional<platform::Value> element(int depth) {
        if (depth > JsonDocument::MaxDepth) fail("nested too deep");
        char c = peek();
        switch (c) {
        case '{': return object(depth);
        case '[': return list(depth);
        case '"': return platform::Value(common::String::fromUtf8(string()));
        case 't': expectWord("true"); return platform::Value(true);
        case 'f': expectWord("false"); return platform::Value(false);
        case 'n': expectWord("null"); return std::nullopt;
        default: return number();
        }
    }

    platform::Value object(int depth) {
        ++mPos;
        platform::ValueDictionary members;
        if (peek() == '}') {
            ++mPos;
            return platform::Value(std::move(members));
        }
        for (;;) {
            if (peek() != '"') fail("member name expected");
            auto name = common::String::fromUtf8(string());
            if (peek() != ':') fail("':' expected");
            ++mPos;
            auto value = element(depth + 1);
            if (value) members.insert_or_assign(std::move(name), std::move(*value));
            char next = peek();
            ++mPos;
            if (next == '}') break;
            if (next != ',') fail("',' or '}' expected");
        }
        return platform::Value(std::move(members));
    }

    platform::Value list(int depth) {
        ++mPos;
        platform::ValueList items;
        if (peek() == ']') {
            ++mPos;
            return platform::Value(std::move(items));
        }
        for (;;) {
            auto value = element(depth + 1);
            if (value) items.push_back(std::move(*value));
            char next = peek();
            ++mPos;
            if (next == ']') break;
            if (next != ',') fail("',' or ']' expected");
        }
        return platform::Value(std::move(items));
    }

    unsigned hex4() {
        if (mPos + 4 > mText.size()) fail("short \\u escape");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = mText[mPos++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
            else fail("bad \\u escape");
        }
        return v;
    }

    static void appendUtf8(std::string& out, char32_t cp) {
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

    std::string string() {
        ++mPos;  // the opening quote
        std::string out;
        for (;;) {
            if (mPos >= mText.size()) fail("unterminated text");
            char c = mText[mPos++];
            if (c == '"') return out;
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in text");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (mPos >= mText.size()) fail("unterminated escape");
            char e = mText[mPos++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                char32_t cp = hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF && mText.substr(mPos, 2) == "\\u") {
                    std::size_t save = mPos;
                    mPos += 2;
                    char32_t low = hex4();
                    if (low >= 0xDC00 && low <= 0xDFFF) cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    else mPos = save;
                }
                if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;  // a lone surrogate
                appendUtf8(out, cp);
                break;
            }
            default: fail("bad escape");
            }
        }
    }

    platform::Value number() {
        std::size_t start = mPos;
        if (mPos < mText.size() && mText[mPos] == '-') ++mPos;
        auto digits = [&] {
            std::size_t from = mPos;
            while (mPos < mText.size() && mText[mPos] >= '0' && mText[mPos] <= '9') ++mPos;
            return mPos - from;
        };
        std::size_t intStart = mPos;
        std::size_t intDigits = digits();
        if (intDigits == 0) fail("value expected");
        if (intDigits > 1 && mText[intStart] == '0') fail("leading zero");
        bool real = false;
        if (mPos < mText.size() && mText[mPos] == '.') {
            ++mPos;
            real = true;
            if (digits() == 0) fail("digits expected after '.'");
        }
        if (mPos < mText.size() && (mText[mPos] == 'e' || mText[mPos] == 'E')) {
            ++mPos;
            real = true;
            if (mPos < mText.size() && (mText[mPos] == '+' || mText[mPos] == '-')) ++mPos;
            if (digits() == 0) fail("digits expected in exponent");
        }
        std::string_view text = mText.substr(start, mPos - start);
        if (!real) {
            std::int64_t value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (ec == std::errc() && end == text.data() + text.size()) return platform::Value(value);
        }
        double value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec != std::errc() || !std::isfinite(value)) fail("number out of range");
        return platform::Value(value);
    }

    std::string_view mText;
    std::size_t mPos = 0;
};

void writeValue(std::string& out, const platform::Value& value) {
    using Kind = platform::Value::Kind;
    switch (value.kind()) {
    case Kind::Text: JsonDocument::appendQuoted(out, value.text()->toUtf8()); break;
    case Kind::Integer: out += std::to_string(*value.integer()); break;
    case Kind::Real: {
        char buffer[32];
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

std::optional<platform::Value> JsonDocument::read(std::string_view utf8, std::string* error) {
    try {
        auto value = Reader(utf8).document();
        if (!value) throw ReadError("null document");
        return value;
    } catch (const ReadError& fault) {
        if (error) *error = fault.what();
        return std::nullopt;
    }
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
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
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
