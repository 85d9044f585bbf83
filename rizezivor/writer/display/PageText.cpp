#include "rizezivor/writer/display/PageText.h"

#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/parser/petal/PetalStyleText.h"

namespace rizezivor {

using common::String;

namespace {

bool isAsciiLetter(char16_t c) noexcept { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(char16_t c) noexcept { return c >= u'0' && c <= u'9'; }
bool isHexDigit(char16_t c) noexcept {
    return isAsciiDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

/// The end of a run of characters that pass the test, at most `limit` long; -1 when the run is empty.
template <typename Test>
int runEnd(const String& text, int start, int limit, Test test) {
    int end = start;
    while (end < text.length() && end - start < limit && test(text[static_cast<std::size_t>(end)])) ++end;
    return end > start ? end : -1;
}

/// The XML form of the character entity text[start..end] ("&" to ";"): kept when numeric and
/// allowed or one of the five of XML, the numeric form of another known named entity, "&amp;"
/// and the name for an unknown one, nothing for a character that XML does not allow.
String xmlEntity(const String& text, int start, int end) {
    const String name = text.substring(start + 1, end);
    if (name.startsWith(u"#")) {
        const bool hex = name.length() > 1 && (name[1] == u'x' || name[1] == u'X');
        const int value = common::HtmlUtils::parseInt(name.substring(hex ? 2 : 1), hex ? 16 : 10);
        const bool allowed = value >= 0 && common::StringUtils::isXmlCharacter(static_cast<char32_t>(value));
        return allowed ? text.substring(start, end + 1) : String(u"");
    }
    if (name == u"amp" || name == u"lt" || name == u"gt" || name == u"quot" || name == u"apos") {
        return text.substring(start, end + 1);
    }
    // The named entities the page writer knows stand for single characters of the BMP.
    const String decoded = common::HtmlUtils::decodeHtmlEntity(name);
    if (decoded.length() != 1) return u"&amp;" + name + u";";
    String numeric(u"&#");
    numeric.appendNumber(static_cast<long long>(decoded[0]));
    return numeric + u";";
}

} // namespace

int PageText::characterEntityEnd(const String& text, int position) {
    if (position < 0 || position + 2 >= text.length() || text[static_cast<std::size_t>(position)] != u'&') {
        return -1;
    }
    int start = position + 1;
    int end;
    if (text[static_cast<std::size_t>(start)] == u'#') {
        ++start;
        if (start < text.length() && (text[static_cast<std::size_t>(start)] == u'x' ||
                                      text[static_cast<std::size_t>(start)] == u'X')) {
            end = runEnd(text, start + 1, 6, isHexDigit);
        } else {
            end = runEnd(text, start, 7, isAsciiDigit);
        }
    } else {
        if (!isAsciiLetter(text[static_cast<std::size_t>(start)])) return -1;
        end = runEnd(text, start, 32, [](char16_t c) { return isAsciiLetter(c) || isAsciiDigit(c); });
    }
    return end > 0 && end < text.length() && text[static_cast<std::size_t>(end)] == u';' ? end : -1;
}

bool PageText::isCharacterEntityAt(const String& text, int position) {
    return characterEntityEnd(text, position) >= 0;
}

String PageText::escapeKeepingEntities(const String& text) {
    if (text.isNull()) return text;
    if (!text.contains(u'<') && !text.contains(u'&')) return text;
    String result(u"");
    result.reserve(text.size() + 16);
    for (int i = 0; i < text.length(); ++i) {
        char16_t c = text[static_cast<std::size_t>(i)];
        if (c == u'<') {
            result += u"&lt;";
        } else if (c == u'&' && !isCharacterEntityAt(text, i)) {
            result += u"&amp;";
        } else {
            result += c;
        }
    }
    return result;
}

String PageText::escapeKeepingEntitiesForXml(const String& text) {
    if (text.isNull()) return text;
    const String kept = common::StringUtils::removeNonXmlCharacters(text);
    String result(u"");
    result.reserve(kept.size() + 16);
    for (int i = 0; i < kept.length(); ++i) {
        const char16_t c = kept[static_cast<std::size_t>(i)];
        if (c == u'<') {
            result += u"&lt;";
        } else if (c == u'>') {
            result += u"&gt;";
        } else if (c == u'&') {
            const int end = characterEntityEnd(kept, i);
            if (end < 0) {
                result += u"&amp;";
            } else {
                result += xmlEntity(kept, i, end);
                i = end;
            }
        } else {
            result += c;
        }
    }
    return result;
}

String PageText::escapeAttribute(const String& text) {
    return common::HtmlUtils::escapeHtml(text);
}

String PageText::styleElementText(const String& css) {
    if (css.isNull()) return String(u"");
    std::string written;
    PetalStyleText::append(written, css.toUtf8());
    return String::fromUtf8(written);
}

} // namespace rizezivor
