#include "rizezivor/writer/display/CssBlockWriter.h"

#include "common/writer/BaseWriter.h"

namespace rizezivor {

using common::String;

void CssBlockWriter::line(const String& text) {
    mBuilder += text;
    mBuilder += common::BaseWriter::NEWLINE;
}

void CssBlockWriter::rule(const String& selector, const Declarations& declarations) {
    line(selector + u" {");
    for (const String& declaration : declarations) line(u"    " + declaration + u";");
    line(u"}");
}

String CssBlockWriter::cssValue(const String& value) {
    if (value.isNull()) return value;
    String result;
    result.reserve(value.size());
    for (char16_t c : value) {
        const bool breaksOut = c == u';' || c == u'{' || c == u'}' || c == u'<' || c == u'>' || c == u'\\';
        if (breaksOut || c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029) continue;
        result += c;
    }
    return result;
}

String CssBlockWriter::styleElementText(const String& text) { return text.replace(u"<", u"\\3C "); }

} // namespace rizezivor
