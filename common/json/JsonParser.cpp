#include "common/json/JsonParser.h"

#include "common/text/AsciiChars.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace common {

const String JsonParser::ROOT_ARRAY_KEY(u"root");

namespace {

/// The code unit of four hexadecimal digits at the index, or -1.
int readUnicodeEscape(std::u16string_view text, std::size_t index) {
    if (index + 4 > text.size()) return -1;
    int value = 0;
    for (std::size_t i = index; i < index + 4; ++i) {
        int digit = AsciiChars::hexDigitValue(text[i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

/// Decodes the backslash escapes of a quoted text: those of JSON (surrogate pairs arrive as
/// two \u escapes, one per code unit), plus the apostrophe and up to three octal digits. A
/// backslash before any other character, an incomplete \u escape or the end of the text is
/// kept as it stands, so that nothing is lost.
std::u16string decodeEscapes(std::u16string_view raw) {
    std::u16string text;
    text.reserve(raw.size());
    std::size_t i = 0;
    while (i < raw.size()) {
        char16_t c = raw[i];
        if (c != u'\\' || i + 1 == raw.size()) {
            text += c;
            ++i;
            continue;
        }
        char16_t next = raw[i + 1];
        i += 2;
        switch (next) {
        case u'"':
        case u'\\':
        case u'/':
        case u'\'': text += next; break;
        case u'u': {
            int unit = readUnicodeEscape(raw, i);
            if (unit < 0) {
                text += u"\\u";
            } else {
                text += static_cast<char16_t>(unit);
                i += 4;
            }
            break;
        }
        default:
            if (char16_t control = AsciiChars::controlOfEscapeLetter(next)) {
                text += control;
            } else if (AsciiChars::isOctalDigit(next)) {
                int value = next - u'0';
                for (int digits = 1; digits < 3 && i < raw.size() && AsciiChars::isOctalDigit(raw[i]);
                     ++digits, ++i) {
                    value = value * 8 + (raw[i] - u'0');
                }
                text += static_cast<char16_t>(value);
            } else {
                text += u'\\';
                text += next;
            }
            break;
        }
    }
    return text;
}

/// The text without U+0000 to U+0020 at either end, without copying it.
std::u16string_view trimmedView(std::u16string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] <= u' ') ++begin;
    while (end > begin && text[end - 1] <= u' ') --end;
    return text.substr(begin, end - begin);
}

bool startsUnquotedValue(char16_t c) {
    return (c >= u'0' && c <= u'9') || c == u'-' || c == u'n' || c == u't' || c == u'f';
}

} // namespace

/// The state of one parse: the current member name, the text read so far and the flags that
/// say what it belongs to. Characters are taken one at a time; runs inside quotation marks
/// are copied in one go.
class JsonParser::Reader {
public:
    explicit Reader(JsonParser& parser) : mParser(parser) {}

    void read(std::u16string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (mSkipDepth > 0) {
                skip(text[i++]);
            } else if (mInKey || (mInValue && mQuoted)) {
                i = readQuotedRun(text, i);
            } else {
                readOutsideQuotes(text[i++]);
            }
        }
    }

private:
    /// Copies quoted text up to its closing quotation mark; a backslash and the character after
    /// it are kept together, so an escaped quotation mark does not end the run. Returns the
    /// index after the last character taken.
    std::size_t readQuotedRun(std::u16string_view text, std::size_t i) {
        while (i < text.size()) {
            std::size_t end = text.find_first_of(u"\"\\", i);
            if (end == std::u16string_view::npos) end = text.size();
            mBuffer.append(text.substr(i, end - i));
            if (end == text.size()) return end;
            if (text[end] == u'"') {
                endQuotedRun();
                return end + 1;
            }
            mHasEscape = true;
            std::size_t escapeEnd = std::min(end + 2, text.size());
            mBuffer.append(text.substr(end, escapeEnd - end));
            i = escapeEnd;
        }
        return i;
    }

    void endQuotedRun() {
        String text(mHasEscape ? decodeEscapes(mBuffer) : mBuffer);
        mQuoted = false;
        if (mInKey) {
            mInKey = false;
            mKey = std::move(text);
            return;
        }
        mInValue = false;
        mParser.addValue(mKey, std::move(text), true);
        expectValueWhenInArray();
    }

    void readOutsideQuotes(char16_t c) {
        switch (c) {
        case u'"': quotationMark(); return;
        case u'{': openObject(); return;
        case u'}': closeObject(); return;
        case u'[': openArray(); return;
        case u']': closeArray(); return;
        case u',': endUnquotedValue(); return;
        case u':':
            if (!mInValue) {
                mExpectValue = true;
                return;
            }
            break;
        default:
            if (isWhitespace(c)) {
                endUnquotedValue();
                return;
            }
            break;
        }
        if (mExpectValue && startsUnquotedValue(c)) {
            mInValue = true;
            mQuoted = false;
            mExpectValue = false;
            mBuffer.assign(1, c);
        } else if (mInValue) {
            mBuffer += c;
        }
    }

    void quotationMark() {
        if (mInValue) {
            if (!mBuffer.empty() && mBuffer.back() == u'\\') {
                mBuffer += u'"';
            } else {
                endUnquotedValue();
            }
            return;
        }
        if (mExpectValue) {
            mInValue = true;
            mExpectValue = false;
        } else {
            mInKey = true;
        }
        mQuoted = true;
        mHasEscape = false;
        mBuffer.clear();
    }

    void endUnquotedValue() {
        if (!mInValue) return;
        mInValue = false;
        mParser.addValue(mKey, String(mBuffer), false);
        expectValueWhenInArray();
    }

    void openObject() {
        endUnquotedValue();
        if (mDepth >= MAX_NESTING_DEPTH) {
            startSkipping();
            return;
        }
        mExpectValue = false;
        auto object = std::make_shared<JsonObject>();
        if (!mParser.mObject) {
            mParser.mObject = object;
        } else {
            mParser.addValue(mKey, object, false);
        }
        mParser.mObjectStack.push_back(std::move(object));
        ++mDepth;
    }

    void closeObject() {
        endUnquotedValue();
        auto& stack = mParser.mObjectStack;
        if (!stack.empty()) {
            mDepth -= 1 + stack.back()->getOpenArrayDepth();
            stack.pop_back();
        }
        expectValueWhenInArray();
    }

    void openArray() {
        endUnquotedValue();
        JsonObject* current = mParser.currentObject();
        if (current) {
            if (mDepth >= MAX_NESTING_DEPTH) {
                startSkipping();
                return;
            }
            if (current->hasOpenArray()) {
                current->addArrayToOpenArray();
            } else {
                current->addArray(mKey);
            }
            ++mDepth;
        }
        mExpectValue = true;
    }

    void closeArray() {
        endUnquotedValue();
        JsonObject* current = mParser.currentObject();
        if (current && current->hasOpenArray()) {
            current->closeArray();
            --mDepth;
        }
        expectValueWhenInArray();
    }

    /// Inside an array every further scalar is an element, not a member name.
    void expectValueWhenInArray() {
        JsonObject* current = mParser.currentObject();
        mExpectValue = current && current->hasOpenArray();
    }

    void startSkipping() {
        mSkipDepth = 1;
        mSkipInText = false;
        mSkipEscape = false;
        mExpectValue = false;
    }

    /// Passes over an object or array that is nested too deeply, up to its end.
    void skip(char16_t c) {
        if (mSkipInText) {
            if (mSkipEscape) {
                mSkipEscape = false;
            } else if (c == u'\\') {
                mSkipEscape = true;
            } else if (c == u'"') {
                mSkipInText = false;
            }
            return;
        }
        if (c == u'"') {
            mSkipInText = true;
        } else if (c == u'{' || c == u'[') {
            ++mSkipDepth;
        } else if ((c == u'}' || c == u']') && --mSkipDepth == 0) {
            expectValueWhenInArray();
        }
    }

    JsonParser& mParser;
    String mKey{u""};
    std::u16string mBuffer;
    bool mInKey = false;
    bool mInValue = false;
    bool mQuoted = false;
    bool mExpectValue = false;
    bool mHasEscape = false;
    /// Objects on the stack plus the arrays open in them.
    int mDepth = 0;
    int mSkipDepth = 0;
    bool mSkipInText = false;
    bool mSkipEscape = false;
};

std::shared_ptr<JsonObject> JsonParser::parse(const String& text) {
    if (text.isNull()) return mObject;
    clear();
    Reader(*this).read(text.view());
    return mObject;
}

std::shared_ptr<JsonArray> JsonParser::parseArray(const String& text) {
    if (text.isNull()) return nullptr;
    std::u16string_view trimmed = trimmedView(text.view());
    if (trimmed.empty() || trimmed.front() != u'[') return nullptr;
    String wrapped(u"{\"");
    wrapped.reserve(trimmed.size() + ROOT_ARRAY_KEY.size() + 6);
    wrapped.append(ROOT_ARRAY_KEY).append(u"\": ").append(trimmed).append(u'}');
    auto root = parse(wrapped);
    return root ? root->getValueAsArray(ROOT_ARRAY_KEY) : nullptr;
}

void JsonParser::clear() {
    mObject = nullptr;
    mObjectStack.clear();
}

void JsonParser::addValue(const String& key, JsonValue value, bool quoted) {
    JsonObject* current = currentObject();
    if (!current) return;
    if (!quoted && value.isString() && value.getString() == u"null") value = JsonValue();
    if (current->hasOpenArray()) {
        current->getOpenArray()->add(std::move(value));
    } else {
        current->add(key, std::move(value));
    }
}

std::shared_ptr<JsonObject> JsonParser::getCurrentObject() const {
    return mObjectStack.empty() ? nullptr : mObjectStack.back();
}

JsonObject* JsonParser::currentObject() const noexcept {
    return mObjectStack.empty() ? nullptr : mObjectStack.back().get();
}

} // namespace common
