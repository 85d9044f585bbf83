/*
 * Encodes text for XML content or attributes in one pass, and undoes after XML parsing what the
 * parser itself does not undo. Both encoders share one loop, and a flag picks the form of line
 * breaks, tabs and backslashes. A carriage return in parsed text introduces four hex digits, so
 * the encoder never writes a bare one.
 */
#include "rizezivor/annotations/ReaderXmlText.h"

#include "common/text/AsciiChars.h"

#include <string>
#include <string_view>

#include <unicode/utf16.h>

namespace rizezivor {

using common::String;

namespace {

constexpr std::u16string_view kReaderHexDigits = u"0123456789ABCDEF";

// A code unit XML 1.0 can carry on its own (surrogates are judged in pairs by the caller).
bool readerXmlAllows(char16_t c) {
    // Carriage return is left out although XML allows it, so that a lone one is escaped and cannot
    // be mistaken for an introducer.
    return c == u'\t' || c == u'\n' || (c >= 0x20 && c < 0xFFFE && !U16_IS_SURROGATE(c));
}

// Writes exactly four digits, highest first, since the decoder reads a fixed width: a backslash
// (0x5C) becomes "&#13;005C".
void appendReaderEscape(std::u16string& out, char16_t c) {
    out += u"&#13;";
    for (int shift = 12; shift >= 0; shift -= 4) out += kReaderHexDigits[(c >> shift) & 0xF];
}

// One pass over the text; `attribute` chooses the forms of line feed, tab and line break.
String encodeReaderText(const String& text, bool attribute) {
    const std::u16string_view in = text.view();
    std::u16string out;
    out.reserve(in.size() + in.size() / 8);
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char16_t c = in[i];
        const bool next = i + 1 < in.size();
        switch (c) {
        case u'&': out += u"&amp;"; continue;
        case u'<': out += u"&lt;"; continue;
        case u'>': out += u"&gt;"; continue;
        case u'"': out += u"&quot;"; continue;
        case u'\'': out += u"&apos;"; continue;
        default: break;
        }
        // In content CR LF collapses to one line break and decodes as a bare line feed; in an
        // attribute the two units are encoded separately and both survive.
        if (!attribute && c == u'\r' && next && in[i + 1] == u'\n') {
            out += u"\\n";
            ++i;
        } else if (c == u'\n') {
            out += attribute ? u"&#10;" : u"\\n";
        } else if (c == u'\t' && attribute) {
            // A typed backslash before "n" would decode as a line break, so the backslash is
            // escaped.
            out += u"&#9;";
        } else if (c == u'\\' && !attribute && next && in[i + 1] == u'n') {
            appendReaderEscape(out, c);
        } else if (U16_IS_LEAD(c) && next && U16_IS_TRAIL(in[i + 1])) {
            out += c;
            out += in[++i];
        } else if (readerXmlAllows(c)) {
            out += c;
        } else {
            appendReaderEscape(out, c);
        }
    }
    return String(std::move(out));
}

String decodeReaderEscapes(const String& text) {
    const std::u16string_view in = text.view();
    if (in.find(ReaderXmlText::ESCAPE) == std::u16string_view::npos) return text;
    std::u16string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        // An introducer without four hex digits after it is kept as ordinary text.
        if (in[i] == ReaderXmlText::ESCAPE && i + 4 < in.size()) {
            int value = 0;
            bool hex = true;
            for (std::size_t k = 1; k <= 4 && hex; ++k) {
                const int digit = common::AsciiChars::hexDigitValue(in[i + k]);
                hex = digit >= 0;
                value = value * 16 + digit;
            }
            if (hex) {
                out += static_cast<char16_t>(value);
                // Skips the digits; the loop's own increment passes the introducer.
                i += 4;
                continue;
            }
        }
        out += in[i];
    }
    return String(std::move(out));
}

} // namespace

String ReaderXmlText::encodeContent(const String& text) { return encodeReaderText(text, false); }

String ReaderXmlText::encodeAttribute(const String& value) { return encodeReaderText(value, true); }

String ReaderXmlText::decodeContent(const String& text) {
    if (text.isNull()) return text;
    // Line breaks must be replaced first: an escaped "005C" before "n" turns into a backslash only
    // afterwards, and so stays a typed backslash and "n".
    return decodeReaderEscapes(text.replace(u"\\n", u"\n"));
}

String ReaderXmlText::decodeAttribute(const String& value) {
    if (value.isNull()) return value;
    return decodeReaderEscapes(value);
}

} // namespace rizezivor
