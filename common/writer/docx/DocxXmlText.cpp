/*
 * Escapes a text in one pass over its UTF-16 units, each of which is replaced by a reference,
 * copied or dropped. The reference lookup comes first, so tab, line feed and carriage return never
 * reach the control-character test that would drop them.
 */
#include "common/writer/docx/DocxXmlText.h"

#include <string_view>

namespace common {
namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// An empty view means that the unit has no reference; escape tests for exactly that.
std::u16string_view reference(char16_t c) {
    switch (c) {
    case u'&': return u"&amp;";
    case u'<': return u"&lt;";
    case u'>': return u"&gt;";
    case u'"': return u"&quot;";
    case u'\'': return u"&apos;";
    case u'\t': return u"&#9;";
    case u'\n': return u"&#10;";
    case u'\r': return u"&#13;";
    default: return {};
    }
}

} // namespace

String DocxXmlText::escape(const String& text) {
    std::u16string out;
    out.reserve(text.size());
    const std::u16string_view in = text.view();
    for (std::size_t i = 0; i < in.size(); ++i) {
        const char16_t c = in[i];
        if (const std::u16string_view ref = reference(c); !ref.empty()) {
            out += ref;
        } else if (isHighSurrogate(c)) {
            // The increment consumes both halves together. D83D DE00 is copied whole, whereas D83D
            // before "a" is dropped alone and "a" is handled next.
            if (i + 1 < in.size() && isLowSurrogate(in[i + 1])) {
                out.push_back(c);
                out.push_back(in[++i]);
            }
        } else if (c >= 0x20 && !isLowSurrogate(c) && c != 0xFFFE && c != 0xFFFF) {
            out.push_back(c);
        }
    }
    return String(std::move(out));
}

} // namespace common
