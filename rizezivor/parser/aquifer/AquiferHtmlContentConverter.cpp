#include "rizezivor/parser/aquifer/AquiferHtmlContentConverter.h"

#include "common/lang/Exceptions.h"
#include "common/lang/Log.h"
#include "common/regex/Regex.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/aquifer/AquiferPassageRef.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <unordered_map>
#include <vector>

namespace rizezivor {

using common::Matcher;
using common::Regex;
using common::String;
using common::StringUtils;

namespace {

constexpr int HEADING_GROUP = 2;
constexpr int BLOCKQUOTE_GROUP = 3;
constexpr int UNORDERED_LIST_GROUP = 4;
constexpr int ORDERED_LIST_GROUP = 5;
constexpr int TABLE_GROUP = 6;

Regex aquiferPattern(const String& source) { return Regex::fromData(source, Regex::CaseInsensitive | Regex::DotAll); }

/// A group of the text up to the first place where the closing (a pattern for what follows
/// its "<") matches, then the closing: what "(.*?)<closing" matches, but runs of text without
/// "<" are taken whole instead of one saved search state per character.
String upTo(std::u16string_view closing) {
    String pattern(u"((?:[^<]++|<(?!");
    pattern.append(closing).append(u"))*+)<").append(closing);
    return pattern;
}

/// An opening tag, its content and its closing tag of the same name pattern.
String element(std::u16string_view open, std::u16string_view name) {
    String pattern(u"<");
    pattern.append(open).append(u"[^>]*>");
    String closing(u"/");
    closing.append(name).append(u">");
    pattern.append(upTo(closing.view()).view());
    return pattern;
}

String either(std::initializer_list<String> alternatives) {
    String pattern(u"");
    for (const String& alternative : alternatives) {
        if (!pattern.isEmpty()) pattern.append(u'|');
        pattern.append(alternative.view());
    }
    return pattern;
}

struct AquiferPatterns {
    Regex block = aquiferPattern(either({element(u"p", u"p"), element(u"h[1-6]", u"h[1-6]"),
                                         element(u"blockquote", u"blockquote"), element(u"ul", u"ul"),
                                         element(u"ol", u"ol"), element(u"table", u"table")}));
    Regex paragraph = aquiferPattern(element(u"p", u"p"));
    Regex listItem = aquiferPattern(element(u"li", u"li"));
    Regex fullyBoldHeading = aquiferPattern(u"^\\s*<strong[^>]*>(.*)</strong>\\s*$");
    Regex tableRow = aquiferPattern(element(u"tr", u"tr"));
    Regex tableCell = aquiferPattern(element(u"t[dh]", u"t[dh]"));
    // A look-ahead that only tests for an attribute scans forward (it is usually first); one
    // that takes the attribute's value keeps the greedy scan, which takes the tag's last.
    Regex resourceReference = aquiferPattern(String(u"<span(?=[^>]*?data-bnType=\"resourceReference\")"
                                                    u"(?=[^>]*data-resourceId=\"([^\"]*)\")[^>]*>") +
                                             upTo(u"/span>").view());
    Regex bold = aquiferPattern(element(u"strong", u"strong"));
    Regex italic = aquiferPattern(element(u"em", u"em"));
    Regex superscript = aquiferPattern(element(u"sup", u"sup"));
    Regex underline = aquiferPattern(String(u"<u(?:\\s[^>]*)?>") + upTo(u"/u>").view());
    Regex implied = aquiferPattern(String(u"<span(?=[^>]*?data-bnType=\"implied\")[^>]*>") + upTo(u"/span>").view());
    Regex footnote = aquiferPattern(String(u"<span(?=[^>]*?data-bnType=\"footnote\")[^>]*>\\s*<span[^>]*>") +
                                    upTo(u"/span>\\s*</span>").view());
    Regex bibleRef = aquiferPattern(String(u"<data(?=[^>]*?class=\"bible-ref\")(?=[^>]*data-start-ref=\"([^\"]*)\")"
                                           u"(?=[^>]*data-end-ref=\"([^\"]*)\")[^>]*>") +
                                    upTo(u"/data>").view());
};

/// The fourteen expressions, compiled once per process.
const AquiferPatterns& aquiferPatterns() {
    static const AquiferPatterns compiled;
    return compiled;
}

/// A matcher of one pattern over one text, taken from this thread's spare matchers of that
/// pattern and handed back when it goes: making a matcher costs more than searching a short
/// text. Passes nest (a list item's blocks are searched while the list's matcher is open), so
/// each pattern keeps as many spares as were open at once.
class PooledMatcher {
public:
    PooledMatcher(const Regex& regex, const String& text) : mSpares(sparesOf(regex)) {
        if (mSpares.empty()) {
            mMatcher.emplace(regex.matcher(text));
        } else {
            mMatcher.emplace(std::move(mSpares.back()));
            mSpares.pop_back();
            mMatcher->reset(text);
        }
    }
    /// The spare keeps no copy of the text it searched.
    ~PooledMatcher() {
        static const String kNothing(u"");
        mMatcher->reset(kNothing);
        mSpares.push_back(std::move(*mMatcher));
    }
    PooledMatcher(const PooledMatcher&) = delete;
    PooledMatcher& operator=(const PooledMatcher&) = delete;

    Matcher& operator*() noexcept { return *mMatcher; }
    Matcher* operator->() noexcept { return &*mMatcher; }

private:
    static std::vector<Matcher>& sparesOf(const Regex& regex) {
        thread_local std::unordered_map<const Regex*, std::vector<Matcher>> spares;
        return spares[&regex];
    }

    std::vector<Matcher>& mSpares;
    std::optional<Matcher> mMatcher;
};

/// The next match, or false when there is none or the search ran past its time limit (then
/// `timedOut` is set and the caller keeps the rest of the text as it is).
bool findNextWithinLimit(Matcher& matcher, bool& timedOut) {
    try {
        return matcher.find();
    } catch (const common::RegexTimeoutException&) {
        KAV_LOG_WARNING("An article's markup took too long to search; its rest is kept as plain text");
        timedOut = true;
        return false;
    }
}

/// One pass: text between matches copied, each match replaced by what `replace` gives.
String replaceEachMatch(const String& text, const Regex& regex, const std::function<String(const Matcher&)>& replace) {
    PooledMatcher pooled(regex, text);
    Matcher& matcher = *pooled;
    String out(u"");
    int copied = 0;
    bool timedOut = false;
    while (findNextWithinLimit(matcher, timedOut)) {
        out.append(text.substring(copied, matcher.start()));
        out.append(replace(matcher));
        copied = matcher.end();
    }
    out.append(text.substring(copied));
    return out;
}

bool isResourceIdDigits(const String& text) {
    if (text.isEmpty()) return false;
    for (char16_t c : text.view()) {
        if (c < u'0' || c > u'9') return false;
    }
    return true;
}

/// Runs of white space become one space; spaces and control characters go from both ends.
String collapseArticleSpaces(const String& text) {
    String out(u"");
    bool inSpace = false;
    for (char16_t c : text.view()) {
        const bool space = c <= u' ' && (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == 0x0B);
        if (space) {
            inSpace = true;
            continue;
        }
        if (inSpace && !out.isEmpty()) out.append(u' ');
        inSpace = false;
        out.append(c);
    }
    return StringUtils::trim(out);
}

/// True when the text holds the ASCII word in any letter case: a pass whose tag the text does
/// not hold is skipped, as it could not match.
bool holdsIgnoringCase(const String& text, std::u16string_view word) {
    std::u16string_view view = text.view();
    if (view.size() < word.size()) return false;
    for (std::size_t at = 0; at + word.size() <= view.size(); ++at) {
        std::size_t i = 0;
        while (i < word.size()) {
            char16_t c = view[at + i];
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
            if (c != word[i]) break;
            ++i;
        }
        if (i == word.size()) return true;
    }
    return false;
}

} // namespace

common::StringList AquiferHtmlContentConverter::convert(const String& html) const {
    common::StringList lines;
    if (StringUtils::isBlank(html)) return lines;
    addBlocks(lines, html, String());
    return lines;
}

void AquiferHtmlContentConverter::addBlocks(common::StringList& lines, const String& html,
                                            const String& firstMarker) const {
    PooledMatcher pooled(aquiferPatterns().block, html);
    Matcher& matcher = *pooled;
    bool first = true;
    bool any = false;
    bool timedOut = false;
    int lastEnd = 0;
    const std::size_t linesBefore = lines.size();
    // Text outside the block elements (before, between and after them, and what is left of a
    // nested list that its outer list's end cut short) is kept as lines of its own, so that no
    // text of the article is lost; the first line of a list item keeps the item's marker.
    auto addStray = [&](int from, int to) {
        if (to <= from) return;
        const bool opening = lines.size() == linesBefore && !firstMarker.isNull();
        addLine(lines, opening ? firstMarker : String(u"\\m"), html.substring(from, to));
        if (lines.size() > linesBefore) first = false;
    };
    while (findNextWithinLimit(matcher, timedOut)) {
        any = true;
        addStray(lastEnd, matcher.start());
        lastEnd = matcher.end();
        if (!matcher.group(TABLE_GROUP).isNull()) {
            addTableRows(lines, matcher.group(TABLE_GROUP));
        } else if (!matcher.group(BLOCKQUOTE_GROUP).isNull()) {
            addBlockquoteLines(lines, matcher.group(BLOCKQUOTE_GROUP));
        } else if (!matcher.group(UNORDERED_LIST_GROUP).isNull()) {
            addListLines(lines, matcher.group(UNORDERED_LIST_GROUP), false);
        } else if (!matcher.group(ORDERED_LIST_GROUP).isNull()) {
            addListLines(lines, matcher.group(ORDERED_LIST_GROUP), true);
        } else if (!matcher.group(HEADING_GROUP).isNull()) {
            addHeadingLine(lines, matcher.group(HEADING_GROUP));
        } else if (first && !firstMarker.isNull()) {
            addLine(lines, firstMarker, matcher.group(1));
        } else {
            addParagraphLine(lines, matcher.group(1));
        }
        first = false;
    }
    if (!any && !timedOut) {
        addLine(lines, firstMarker.isNull() ? String(u"\\m") : firstMarker, html);
        return;
    }
    // The rest after the last whole block; after a search past its time limit, all of it.
    addStray(lastEnd, html.length());
}

void AquiferHtmlContentConverter::addParagraphLine(common::StringList& lines, const String& html) const {
    addLine(lines, u"\\m", html);
}

void AquiferHtmlContentConverter::addHeadingLine(common::StringList& lines, const String& html) const {
    String text = convertInlineContent(unwrapFullyBoldHeading(html));
    if (StringUtils::isBlank(text)) return;
    lines.push_back(String(u"\\m \\bd ") + text.view() + u"\\bd*");
}

String AquiferHtmlContentConverter::unwrapFullyBoldHeading(const String& html) {
    PooledMatcher pooled(aquiferPatterns().fullyBoldHeading, html);
    Matcher& matcher = *pooled;
    try {
        if (matcher.matches()) return matcher.group(1);
    } catch (const common::RegexTimeoutException&) {
    }
    return html;
}

void AquiferHtmlContentConverter::addBlockquoteLines(common::StringList& lines, const String& html) const {
    PooledMatcher pooled(aquiferPatterns().paragraph, html);
    Matcher& matcher = *pooled;
    bool any = false;
    bool timedOut = false;
    while (findNextWithinLimit(matcher, timedOut)) {
        any = true;
        addLine(lines, u"\\mi", matcher.group(1));
    }
    if (!any) addLine(lines, u"\\mi", html);
}

void AquiferHtmlContentConverter::addListLines(common::StringList& lines, const String& html, bool ordered) const {
    const String marker(ordered ? u"\\zoli1" : u"\\zuli1");
    PooledMatcher pooled(aquiferPatterns().listItem, html);
    Matcher& matcher = *pooled;
    bool timedOut = false;
    while (findNextWithinLimit(matcher, timedOut)) addBlocks(lines, matcher.group(1), marker);
}

void AquiferHtmlContentConverter::addLine(common::StringList& lines, const String& marker, const String& html) const {
    String text = convertInlineContent(html);
    if (StringUtils::isBlank(text)) return;
    lines.push_back(marker + u" " + text.view());
}

void AquiferHtmlContentConverter::addTableRows(common::StringList& lines, const String& html) const {
    PooledMatcher pooled(aquiferPatterns().tableRow, html);
    Matcher& matcher = *pooled;
    bool timedOut = false;
    while (findNextWithinLimit(matcher, timedOut)) {
        String line = buildTableRowLine(matcher.group(1));
        if (StringUtils::isNotBlank(line)) lines.push_back(line);
    }
}

String AquiferHtmlContentConverter::buildTableRowLine(const String& html) const {
    String line(u"\\tr");
    int cell = 0;
    PooledMatcher pooled(aquiferPatterns().tableCell, html);
    Matcher& matcher = *pooled;
    bool timedOut = false;
    while (findNextWithinLimit(matcher, timedOut)) {
        line.append(u" \\tc").appendNumber(++cell).append(u' ').append(convertInlineContent(matcher.group(1)));
    }
    return cell > 0 ? line : String(u"");
}

String AquiferHtmlContentConverter::convertInlineContent(const String& html) const {
    const AquiferPatterns& p = aquiferPatterns();
    String text = html;
    if (text.contains(u'<')) {
        if (holdsIgnoringCase(text, u"<span")) text = convertResourceReferences(text);
        if (holdsIgnoringCase(text, u"<data")) text = convertBibleReferences(text);
        if (holdsIgnoringCase(text, u"<span")) text = convertInlineTag(text, p.footnote, u"\\ef + ", u"\\ef*");
        if (holdsIgnoringCase(text, u"<strong")) text = convertInlineTag(text, p.bold, u"\\bd ", u"\\bd*");
        if (holdsIgnoringCase(text, u"<em")) text = convertInlineTag(text, p.italic, u"\\it ", u"\\it*");
        if (holdsIgnoringCase(text, u"<span")) text = convertInlineTag(text, p.implied, u"\\it ", u"\\it*");
        if (holdsIgnoringCase(text, u"<sup")) text = convertInlineTag(text, p.superscript, u"\\sup ", u"\\sup*");
        if (holdsIgnoringCase(text, u"<u")) text = convertInlineTag(text, p.underline, u"\\ul ", u"\\ul*");
        text = StringUtils::stripTags(text);
    }
    if (text.contains(u'&')) text = decodeHtmlEntities(text);
    return collapseArticleSpaces(text);
}

String AquiferHtmlContentConverter::convertInlineTag(const String& text, const Regex& regex, const char16_t* open,
                                                     const char16_t* close) {
    return replaceEachMatch(text, regex, [open, close](const Matcher& m) {
        return String(open) + m.group(1).view() + close;
    });
}

String AquiferHtmlContentConverter::convertResourceReferences(const String& text) {
    return replaceEachMatch(text, aquiferPatterns().resourceReference, [](const Matcher& m) {
        String label = StringUtils::stripTags(m.group(2));
        String id = m.group(1);
        // The id becomes a link target: digits only, else the label alone.
        if (!isResourceIdDigits(id)) return label;
        return String(u"[") + label.view() + u"](" + id.view() + u")";
    });
}

String AquiferHtmlContentConverter::convertBibleReferences(const String& text) {
    return replaceEachMatch(text, aquiferPatterns().bibleRef, [](const Matcher& m) {
        String label = StringUtils::stripTags(m.group(3));
        String range = AquiferPassageRef::formatUsfmRangeFromRawRefs(m.group(1), m.group(2));
        if (StringUtils::isBlank(range)) return label;
        return String(u"\\xt ") + label.view() + u"|link-href=\"" + range.view() + u"\"\\xt*";
    });
}

String AquiferHtmlContentConverter::decodeHtmlEntities(const String& text) {
    return text.replace(u"&nbsp;", u" ")
        .replace(u"&lt;", u"<")
        .replace(u"&gt;", u">")
        .replace(u"&quot;", u"\"")
        .replace(u"&apos;", u"'")
        .replace(u"&amp;", u"&");
}

} // namespace rizezivor
