#include "platform/web/JsonValueReader.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

namespace platform {

namespace {

/// A parse failure with its position; caught in read().
struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Parser {
public:
    explicit Parser(std::u16string_view text) : mText(text) {}

    std::optional<Value> document() {
        std::optional<Value> value = parseValue(0);
        skipBlanks();
        if (mPos != mText.size()) fail("unexpected text after the value");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string& why) const {
        throw JsonError(why + " at offset " + std::to_string(mPos));
    }

    void skipBlanks() {
        while (mPos < mText.size() &&
               (mText[mPos] == u' ' || mText[mPos] == u'\t' || mText[mPos] == u'\n' || mText[mPos] == u'\r'))
            ++mPos;
    }

    char16_t peek() {
        skipBlanks();
        if (mPos >= mText.size()) fail("unexpected end of text");
        return mText[mPos];
    }

    void expect(char16_t c) {
        if (peek() != c) fail(std::string("expected '") + static_cast<char>(c) + "'");
        ++mPos;
    }

    void literal(std::u16string_view word) {
        if (mText.substr(mPos, word.size()) != word) fail("unknown literal");
        mPos += word.size();
    }

    std::optional<Value> parseValue(int depth) {
        if (depth > JsonValueReader::MAX_DEPTH) fail("nesting too deep");
        char16_t c = peek();
        switch (c) {
        case u'{': return parseObject(depth);
        case u'[': return parseArray(depth);
        case u'"': return Value(parseString());
        case u't': literal(u"true"); return Value(true);
        case u'f': literal(u"false"); return Value(false);
        case u'n': literal(u"null"); return std::nullopt;
        default:
            if (c == u'-' || (c >= u'0' && c <= u'9')) return parseNumber();
            fail("unexpected character");
        }
    }

    Value parseObject(int depth) {
        ++mPos;
        ValueDictionary members;
        if (peek() == u'}') {
            ++mPos;
            return Value(std::move(members));
        }
        for (;;) {
            if (peek() != u'"') fail("expected a member name");
            common::String key = parseString();
            expect(u':');
            std::optional<Value> value = parseValue(depth + 1);
            if (value) members.insert_or_assign(key, std::move(*value));
            if (peek() == u',') {
                ++mPos;
                continue;
            }
            expect(u'}');
            return Value(std::move(members));
        }
    }

    Value parseArray(int depth) {
        ++mPos;
        ValueList items;
        if (peek() == u']') {
            ++mPos;
            return Value(std::move(items));
        }
        for (;;) {
            std::optional<Value> value = parseValue(depth + 1);
            if (value) items.push_back(std::move(*value));
            if (peek() == u',') {
                ++mPos;
                continue;
            }
            expect(u']');
            return Value(std::move(items));
        }
    }

    unsigned hexDigit(char16_t c) const {
        if (c >= u'0' && c <= u'9') return c - u'0';
        if (c >= u'a' && c <= u'f') return c - u'a' + 10;
        if (c >= u'A' && c <= u'F') return c - u'A' + 10;
        fail("bad \\u escape");
    }

    common::String parseString() {
        ++mPos;  // the opening quotation mark
        std::u16string out;
        for (;;) {
            if (mPos >= mText.size()) fail("unterminated string");
            char16_t c = mText[mPos++];
            if (c == u'"') return common::String(std::move(out));
            if (c < 0x20) fail("control character in a string");
            if (c != u'\\') {
                out.push_back(c);
                continue;
            }
            if (mPos >= mText.size()) fail("unterminated string");
            char16_t e = mText[mPos++];
            switch (e) {
            case u'"': case u'\\': case u'/': out.push_back(e); break;
            case u'b': out.push_back(u'\b'); break;
            case u'f': out.push_back(u'\f'); break;
            case u'n': out.push_back(u'\n'); break;
            case u'r': out.push_back(u'\r'); break;
            case u't': out.push_back(u'\t'); break;
            case u'u': {
                if (mPos + 4 > mText.size()) fail("bad \\u escape");
                unsigned code = 0;
                for (int i = 0; i < 4; ++i) code = code * 16 + hexDigit(mText[mPos++]);
                out.push_back(static_cast<char16_t>(code));
                break;
            }
            default: fail("bad escape");
            }
        }
    }

    Value parseNumber() {
        std::size_t start = mPos;
        auto digits = [&] {
            std::size_t from = mPos;
            while (mPos < mText.size() && mText[mPos] >= u'0' && mText[mPos] <= u'9') ++mPos;
            if (mPos == from) fail("expected a digit");
        };
        if (mText[mPos] == u'-') ++mPos;
        if (mPos < mText.size() && mText[mPos] == u'0') {
            ++mPos;
        } else {
            digits();
        }
        bool whole = true;
        if (mPos < mText.size() && mText[mPos] == u'.') {
            ++mPos;
            digits();
            whole = false;
        }
        if (mPos < mText.size() && (mText[mPos] == u'e' || mText[mPos] == u'E')) {
            ++mPos;
            if (mPos < mText.size() && (mText[mPos] == u'+' || mText[mPos] == u'-')) ++mPos;
            digits();
            whole = false;
        }
        std::string ascii(mText.begin() + start, mText.begin() + mPos);
        if (whole) {
            std::int64_t integer = 0;
            auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), integer);
            if (error == std::errc() && end == ascii.data() + ascii.size()) return Value(integer);
        }
        // Too large for 64 bits, or a fraction or exponent: a real (from_chars ignores the locale).
        double real = 0;
        auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), real);
        if (error != std::errc() || end != ascii.data() + ascii.size()) fail("number out of range");
        return Value(real);
    }

    std::u16string_view mText;
    std::size_t mPos = 0;
};

}  // namespace

JsonValueReader::Result JsonValueReader::read(const common::String& json) {
    Result result;
    if (json.isNull()) {
        result.error = "no text";
        return result;
    }
    try {
        result.value = Parser(json.view()).document();
        result.ok = true;
    } catch (const JsonError& error) {
        result.error = error.what();
    }
    return result;
}

}  // namespace platform
