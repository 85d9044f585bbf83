/*
 * Turns a short piece of HTML into runs of evenly styled text and writes those runs out again as
 * plain text or Pango markup. The parser walks the input once, gathering characters in a pending
 * buffer that becomes a run just before a style counter or the script/style state changes. Two
 * helpers decode what stands between the delimiters of tags and character references. Neighbouring
 * runs of equal style are joined, so two runs side by side differ in style.
 */
#include "screenkit/StyledText.h"

#include <glib.h>

#include <cstdint>

namespace app {

using common::String;

namespace {

/// The element name of a tag's text ("b" of "</B class=x>"), in lower case; empty for none.
std::u16string tagName(std::u16string_view tag, bool& closing) {
    std::size_t at = 0;
    closing = at < tag.size() && tag[at] == u'/';
    if (closing) ++at;
    std::u16string name;
    // The name ends at the first character that is not an ASCII letter or digit: "br/" gives "br",
    // while "!--" gives an empty name, which no branch of parse matches.
    while (at < tag.size() && ((tag[at] >= u'a' && tag[at] <= u'z') || (tag[at] >= u'A' && tag[at] <= u'Z') ||
                               (tag[at] >= u'0' && tag[at] <= u'9'))) {
        const char16_t c = tag[at++];
        name.push_back(c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c);
    }
    return name;
}

// A code past 0xFFFF becomes a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which gives 0xD83D
// and 0xDE00.
void appendCodePoint(std::u16string& out, std::uint32_t code) {
    if (code >= 0x10000) {
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(code));
    }
}

/// The character of a reference's name ("amp", "#233", "#xE9"); nothing for an unknown one.
std::optional<std::uint32_t> referenceValue(std::u16string_view name) {
    if (name == u"amp") return u'&';
    if (name == u"lt") return u'<';
    if (name == u"gt") return u'>';
    if (name == u"quot") return u'"';
    if (name == u"apos") return u'\'';
    if (name == u"nbsp") return 0xA0;
    // The cap of nine characters leaves at most eight decimal or seven hex digits, so the value
    // below cannot overflow 32 bits.
    if (name.size() < 2 || name[0] != u'#' || name.size() > 9) return std::nullopt;
    const bool hex = name[1] == u'x' || name[1] == u'X';
    std::uint32_t value = 0;
    const std::size_t start = hex ? 2 : 1;
    if (start >= name.size()) return std::nullopt;
    for (std::size_t i = start; i < name.size(); ++i) {
        const char16_t c = name[i];
        int digit = -1;
        if (c >= u'0' && c <= u'9') digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f') digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F') digit = c - u'A' + 10;
        if (digit < 0) return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
    }
    // No NUL, no surrogate halves, nothing past Unicode.
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return std::nullopt;
    return value;
}

}  // namespace

std::optional<StyledText> StyledText::parse(const String& markup) {
    if (markup.length() > MaxLength) return std::nullopt;
    const std::u16string_view text = markup.view();
    StyledText styled;
    // Counters and not flags, so that nested tags work: in "<b><strong>x</b>y" the y is still
    // bold. A stray closing tag leaves the counter at 0.
    int bold = 0, italic = 0, underline = 0;
    bool hidden = false;  // inside script or style
    std::u16string pending;
    auto flush = [&] {
        if (!pending.empty() && !hidden) styled.append(String(pending), bold > 0, italic > 0, underline > 0);
        pending.clear();
    };
    for (std::size_t at = 0; at < text.size();) {
        const char16_t c = text[at];
        if (c == u'<') {
            const std::size_t end = text.find(u'>', at + 1);
            if (end == std::u16string_view::npos) return std::nullopt;
            bool closing = false;
            const std::u16string name = tagName(text.substr(at + 1, end - at - 1), closing);
            at = end + 1;
            if (name == u"script" || name == u"style") {
                // At an opening tag this saves the visible text before it; at a closing tag hidden
                // is still true, so the script's own text is thrown away.
                flush();
                hidden = !closing;
                continue;
            }
            if (hidden) continue;
            if (name == u"br" || (name == u"p" && closing)) {
                // Only the closing p breaks the line: "<p>a</p><p>b</p>" reads as "a", break, "b",
                // break.
                pending.push_back(u'\n');
                continue;
            }
            int* counter = name == u"b" || name == u"strong" ? &bold
                           : name == u"i" || name == u"em"   ? &italic
                           : name == u"u"                    ? &underline
                                                             : nullptr;
            if (!counter) continue;
            // The text gathered so far has the old style, so it must become a run before the
            // counter moves.
            flush();
            *counter = closing ? std::max(0, *counter - 1) : *counter + 1;
            continue;
        }
        if (c == u'&') {
            const std::size_t end = text.find(u';', at + 1);
            // The distance of 10 matches the nine-character cap in referenceValue. When no
            // reference is recognised, the "&" falls through as an ordinary character and reading
            // goes on right after it.
            if (end != std::u16string_view::npos && end - at <= 10) {
                if (auto value = referenceValue(text.substr(at + 1, end - at - 1))) {
                    // The character goes straight to the text and is not read as markup again:
                    // "&lt;b&gt;" shows as "<b>".
                    appendCodePoint(pending, *value);
                    at = end + 1;
                    continue;
                }
            }
        }
        // A NUL ends text at the edges: it is left out.
        if (c != u'\0') pending.push_back(c);
        ++at;
    }
    flush();
    return styled;
}

void StyledText::append(const String& text, bool bold, bool italic, bool underline) {
    if (!mRuns.empty() && mRuns.back().bold == bold && mRuns.back().italic == italic &&
        mRuns.back().underline == underline) {
        mRuns.back().text += text;
        return;
    }
    mRuns.push_back({text, bold, italic, underline});
}

String StyledText::plainText() const {
    String all(u"");
    for (const Run& run : mRuns) all += run.text;
    return all;
}

std::string StyledText::pangoMarkup() const {
    std::string markup;
    for (const Run& run : mRuns) {
        const std::string text = run.text.toUtf8();
        gchar* escaped = g_markup_escape_text(text.c_str(), static_cast<gssize>(text.size()));
        std::string open, close;
        // Each closing tag is put in front of the earlier ones, so the tags nest: bold and italic
        // give "<b><i>" and "</i></b>".
        if (run.bold) open += "<b>", close = "</b>" + close;
        if (run.italic) open += "<i>", close = "</i>" + close;
        if (run.underline) open += "<u>", close = "</u>" + close;
        // A carriage return as a character reference: the markup reader would make it a line break.
        std::string kept;
        for (const char* c = escaped; *c; ++c) {
            if (*c == '\r') {
                kept += "&#13;";
            } else {
                kept += *c;
            }
        }
        markup += open + kept + close;
        // GLib allocated the escaped copy, so it is released here for each run.
        g_free(escaped);
    }
    return markup;
}

}  // namespace app
