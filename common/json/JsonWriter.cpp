/*
 * Renders a tree of values by appending to one output string. appendValue picks the form by kind
 * and hands containers to appendObject or appendArray, which call it again for their contents. The
 * recursion is as deep as the tree, so a container that held itself would never finish. Member
 * names and texts both go through appendQuoted.
 */
#include "common/json/JsonWriter.h"

#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/text/AsciiChars.h"

namespace common {

namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

/// The characters that cannot stand as themselves inside a JSON string, and lone surrogates,
/// which would not survive the UTF-8 form of the text.
bool needsEscape(std::u16string_view text, std::size_t index) {
    char16_t c = text[index];
    if (c < 0x20 || c == u'"' || c == u'\\') return true;
    // A high surrogate stays as it is only when a low one follows: D83D DE00 is copied unchanged,
    // D83D alone is escaped.
    if (isHighSurrogate(c)) return index + 1 >= text.size() || !isLowSurrogate(text[index + 1]);
    if (isLowSurrogate(c)) return index == 0 || !isHighSurrogate(text[index - 1]);
    return false;
}

void appendUnicodeEscape(String& out, char16_t c) {
    static constexpr char16_t kHexDigits[] = u"0123456789abcdef";
    out.append(u"\\u");
    // Takes four bits at a time from the top, so U+001F gives 001f with its leading zeros.
    for (int shift = 12; shift >= 0; shift -= 4) out.append(kHexDigits[(c >> shift) & 0xF]);
}

void appendEscaped(String& out, char16_t c) {
    const char16_t letter = (c == u'"' || c == u'\\') ? c : AsciiChars::escapeLetterOf(c);
    // No short escape exists for this unit, as with a lone surrogate, so it takes the four-digit
    // form.
    if (letter == 0) {
        appendUnicodeEscape(out, c);
        return;
    }
    out.append(u'\\');
    out.append(letter);
}

} // namespace

void JsonWriter::appendObject(String& out, const JsonObject& object) {
    out.append(u'{');
    bool first = true;
    for (const auto& [key, value] : object.getKeyValuePairs()) {
        if (!first) out.append(u", ");
        first = false;
        appendQuoted(out, key.view());
        out.append(u": ");
        appendValue(out, value);
    }
    out.append(u'}');
}

void JsonWriter::appendArray(String& out, const JsonArray& array) {
    // Both brackets carry their own space, so an empty array comes out with two spaces between
    // them.
    out.append(u"[ ");
    bool first = true;
    for (const JsonValue& value : array) {
        if (!first) out.append(u", ");
        first = false;
        appendValue(out, value);
    }
    out.append(u" ]");
}

void JsonWriter::appendValue(String& out, const JsonValue& value) {
    if (value.isString()) {
        appendQuoted(out, value.getString().view());
    } else if (auto object = value.getObject()) {
        appendObject(out, *object);
    } else if (auto array = value.getArray()) {
        appendArray(out, *array);
    } else {
        // Reached by null and also by truth values and numbers stored as such.
        out.append(u"null");
    }
}

void JsonWriter::appendQuoted(String& out, std::u16string_view text) {
    out.append(u'"');
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!needsEscape(text, i)) continue;
        out.append(text.substr(runStart, i - runStart));
        appendEscaped(out, text[i]);
        // The next plain run starts after the escaped unit. For a"b the loop writes a and the
        // escaped mark, and the append after the loop writes b.
        runStart = i + 1;
    }
    out.append(text.substr(runStart));
    out.append(u'"');
}

} // namespace common
