#include "rizezivor/writer/display/PageText.h"

#include "common/utils/HtmlUtils.h"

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

String PageText::escapeAttribute(const String& text) {
    return common::HtmlUtils::escapeHtml(text);
}

} // namespace rizezivor
