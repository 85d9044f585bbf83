#include "common/ai/AnswerFormatter.h"

#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"

#include <algorithm>
#include <string_view>

namespace common {

const String AnswerFormatter::DONE(u"[DONE]");

namespace {

constexpr std::u16string_view kNewLine = u"\r\n";

std::u16string_view trimView(std::u16string_view text) {
    while (!text.empty() && text.front() <= u' ') text.remove_prefix(1);
    while (!text.empty() && text.back() <= u' ') text.remove_suffix(1);
    return text;
}

/// The next line of the text from position, "\r\n", "\r" and "\n" ending a line.
std::u16string_view nextLine(std::u16string_view text, std::size_t& position) {
    const std::size_t start = position;
    std::size_t end = start;
    while (end < text.size() && text[end] != u'\n' && text[end] != u'\r') ++end;
    position = end;
    if (position < text.size()) {
        if (text[position] == u'\r' && position + 1 < text.size() && text[position + 1] == u'\n') ++position;
        ++position;
    }
    return text.substr(start, end - start);
}

void appendBlock(std::u16string& out, std::u16string_view open) {
    out += kNewLine;
    out += open;
}

} // namespace

bool AnswerFormatter::isWhiteSpace(char16_t c) noexcept {
    if (c == u'\t' || c == u'\n' || c == 0x0B || c == 0x0C || c == u'\r' || (c >= 0x1C && c <= 0x1F)) return true;
    if (c == u' ' || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200A)) return true;
    return c == 0x2028 || c == 0x2029 || c == 0x205F || c == 0x3000;
}

int AnswerFormatter::getHeadingLevel(std::u16string_view line) {
    std::size_t count = 0;
    while (count < line.size() && count < 6 && line[count] == u'#') ++count;
    if (count == 0) return 0;
    if (count == line.size() || isWhiteSpace(line[count])) return static_cast<int>(count);
    return 0;
}

bool AnswerFormatter::isHorizontalRule(std::u16string_view line) {
    char16_t first = 0;
    int count = 0;
    for (char16_t c : line) {
        if (c == u' ' || c == u'\t') continue;
        if (count == 0) {
            if (c != u'-' && c != u'*' && c != u'_') return false;
            first = c;
        } else if (c != first) {
            return false;
        }
        ++count;
    }
    return count >= 3;
}

bool AnswerFormatter::isBulletLine(std::u16string_view line) {
    return line.size() >= 2 && (line[0] == u'-' || line[0] == u'+' || line[0] == u'*') && isWhiteSpace(line[1]);
}

int AnswerFormatter::getLeadingIndent(std::u16string_view line) {
    int indent = 0;
    for (char16_t c : line) {
        if (c == u' ') indent += 1;
        else if (c == u'\t') indent += 4;
        else break;
    }
    return indent;
}

String AnswerFormatter::formatMarkdownAsHtml(const String& markdown) {
    const std::u16string_view text = markdown.view();
    std::u16string out;
    out.reserve(text.size() + text.size() / 2 + 64);
    std::vector<int> indents;
    std::size_t position = 0;
    do {
        appendMarkdownLine(out, indents, nextLine(text, position));
    } while (position < text.size());
    closeAllLists(out, indents);
    return String(std::move(out));
}

void AnswerFormatter::appendMarkdownLine(std::u16string& out, std::vector<int>& indents, std::u16string_view line) {
    const std::u16string_view trimmed = trimView(line);
    if (trimmed.empty()) {
        closeAllLists(out, indents);
    } else if (const int level = getHeadingLevel(trimmed); level > 0) {
        closeAllLists(out, indents);
        appendBlock(out, u"<div class='assistant-response-h");
        out += static_cast<char16_t>(u'0' + level);
        out += u"'>";
        appendInline(out, trimView(trimmed.substr(std::min(trimmed.find_first_not_of(u'#'), trimmed.size()))));
        out += u"</div>";
    } else if (isHorizontalRule(trimmed)) {
        closeAllLists(out, indents);
        appendBlock(out, u"<hr class='assistant-response-hr'>");
    } else if (trimmed.front() == u'>') {
        closeAllLists(out, indents);
        appendBlock(out, u"<div class='assistant-response-bq'>");
        appendInline(out, trimView(trimmed.substr(1)));
        out += u"</div>";
    } else if (isBulletLine(trimmed)) {
        appendListItem(out, indents, getLeadingIndent(line), trimView(trimmed.substr(1)));
    } else if (trimmed.starts_with(u"===")) {
        // Underlines of headings written the other way carry nothing.
    } else {
        closeAllLists(out, indents);
        appendBlock(out, u"<div class='assistant-response-p'>");
        appendInline(out, trimmed);
        out += u"</div>";
    }
}

void AnswerFormatter::appendListItem(std::u16string& out, std::vector<int>& indents, int indent,
                                     std::u16string_view item) {
    if (indents.empty()) {
        appendBlock(out, u"<ul class='assistant-response-ul'>");
        indents.push_back(indent);
    } else {
        while (!indents.empty() && indent < indents.back()) {
            out += u"</li></ul>";
            indents.pop_back();
        }
        if (indents.empty() || indents.back() < indent) {
            appendBlock(out, u"<ul class='assistant-response-ul'>");
            indents.push_back(indent);
        } else {
            out += u"</li>";
        }
    }
    appendBlock(out, u"<li class='assistant-response-li'>");
    appendInline(out, item);
}

void AnswerFormatter::closeAllLists(std::u16string& out, std::vector<int>& indents) {
    for (; !indents.empty(); indents.pop_back()) out += u"</li></ul>";
}

String AnswerFormatter::formatInlineMarkdown(const String& text) {
    std::u16string out;
    appendInline(out, text.view());
    return String(std::move(out));
}

void AnswerFormatter::appendInline(std::u16string& out, std::u16string_view text) {
    bool bold = false;
    bool italic = false;
    std::size_t pending = 0;
    std::size_t k = 0;
    while (k < text.size()) {
        if (text[k] != u'*') {
            ++k;
            continue;
        }
        appendEscaped(out, text.substr(pending, k - pending));
        if (k + 1 < text.size() && text[k + 1] == u'*') {
            out += bold ? u"</b>" : u"<b>";
            bold = !bold;
            k += 2;
        } else {
            out += italic ? u"</i>" : u"<i>";
            italic = !italic;
            k += 1;
        }
        pending = k;
    }
    appendEscaped(out, text.substr(pending));
    if (italic) out += u"</i>";
    if (bold) out += u"</b>";
}

String AnswerFormatter::escapeTextForHtml(const String& text) {
    if (StringUtils::isBlank(text)) return text;
    std::u16string out;
    appendEscaped(out, text.view());
    return String(std::move(out));
}

void AnswerFormatter::appendEscaped(std::u16string& out, std::u16string_view text) {
    if (text.empty() || StringUtils::isBlank(text)) {
        out += text;
        return;
    }
    // Entities are decoded first (so "&amp;" is not escaped twice); a run without "&" has none.
    String decoded;
    if (text.find(u'&') != std::u16string_view::npos) {
        decoded = HtmlUtils::decodeHtmlEntities(String(text));
        text = decoded.view();
    }
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char16_t c = text[k];
        switch (c) {
        case u'"': out += u"&quot;"; break;
        case u'&': out += u"&amp;"; break;
        case u'\'': out += u"&#39;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u' ':
            if (k + 1 < text.size() && (text[k + 1] == u'?' || text[k + 1] == u'!' || text[k + 1] == u':')) {
                out += u"&nbsp;";
            } else {
                out += c;
            }
            break;
        default: out += c;
        }
    }
}

String AnswerFormatter::encodeForJavaScript(const String& text) {
    std::u16string out;
    out.reserve(text.view().size() + 16);
    for (char16_t c : text.view()) {
        switch (c) {
        case u'\\': out += u"\\\\"; break;
        case u'\r': break;
        case u'\n': out += u"\\n"; break;
        case u'"': out += u"\\\""; break;
        // Line terminators of scripts end a string literal too.
        case 0x2028: out += u"\\u2028"; break;
        case 0x2029: out += u"\\u2029"; break;
        default: out += c;
        }
    }
    return String(std::move(out));
}

String AnswerFormatter::getErrorMessageFromResponseBody(const String& body) {
    if (StringUtils::isBlank(body)) return String(u"");
    JsonParser parser;
    auto root = parser.parse(body);
    if (!root) return String(u"");
    auto error = root->getValueAsObject(String(u"error"));
    if (!error) return String(u"");
    return error->getValueAsString(String(u"message"));
}

} // namespace common
