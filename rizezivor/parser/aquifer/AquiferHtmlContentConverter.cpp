#include "rizezivor/parser/aquifer/AquiferHtmlContentConverter.h"

#include "common/lang/Log.h"
#include "common/text/Exceptions.h"
#include "common/text/Regex.h"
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

/// The kinds of block element, in the order of the block opening's groups.
enum BlockKind { PARAGRAPH_BLOCK, HEADING_BLOCK, BLOCKQUOTE_BLOCK, UNORDERED_LIST_BLOCK, ORDERED_LIST_BLOCK, TABLE_BLOCK };

Regex aquiferPattern(const String& source) { return Regex::fromData(source, Regex::CaseInsensitive | Regex::DotAll); }

/// A group of the text up to the first place where the closing (a pattern for what follows
/// its "<") matches, then the closing: what "(.*?)<closing" matches, but runs of text without
/// "<" are taken whole instead of one saved search state per character.
String upTo(std::u16string_view closing) {
    String pattern(u"((?:[^<]++|<(?!");
    pattern.append(closing).append(u"))*+)<").append(closing);
    return pattern;
}

} // namespace

/// Elements of one or more kinds: an expression for the opening tags (with one group per kind
/// when there are several, telling the kind) and one for the closing tag of each kind.
struct AquiferElementPattern {
    Regex opening;
    std::vector<Regex> closings;
};

namespace {

/// Where the next item's opening tag ("<li", then ">", "/" or white space, in any letter case)
/// starts in the text from `from` on; `to` when none starts before it.
int nextItemOpening(const String& text, int from, int to) {
    for (int at = text.indexOf(u'<', from); at >= 0 && at + 3 < to; at = text.indexOf(u'<', at + 1)) {
        const char16_t after = text[static_cast<std::size_t>(at + 3)];
        if ((text[static_cast<std::size_t>(at + 1)] | 0x20) == u'l' && (text[static_cast<std::size_t>(at + 2)] | 0x20) == u'i' &&
            (after == u'>' || after == u'/' || after == u' ' || after == u'\t' || after == u'\n' || after == u'\r')) {
            return at;
        }
    }
    return to;
}

/// The element of an opening tag pattern and its closing tag, "<open[^>]*>" ... "</name>".
AquiferElementPattern simpleElement(std::u16string_view open, std::u16string_view name) {
    String opening(u"<");
    opening.append(open).append(u"[^>]*>");
    String closing(u"</");
    closing.append(name).append(u">");
    return {aquiferPattern(opening), {aquiferPattern(closing)}};
}

AquiferElementPattern withOpening(const String& opening, std::u16string_view closing) {
    return {aquiferPattern(opening), {aquiferPattern(String(closing))}};
}

struct AquiferPatterns {
    AquiferElementPattern block{aquiferPattern(u"<(?:(p)|(h[1-6])|(blockquote)|(ul)|(ol)|(table))[^>]*>"),
                                {aquiferPattern(u"</p>"), aquiferPattern(u"</h[1-6]>"), aquiferPattern(u"</blockquote>"),
                                 aquiferPattern(u"</ul>"), aquiferPattern(u"</ol>"), aquiferPattern(u"</table>")}};
    AquiferElementPattern paragraph = simpleElement(u"p", u"p");
    AquiferElementPattern listItem = simpleElement(u"li", u"li");
    Regex fullyBoldHeading = aquiferPattern(u"^\\s*<strong[^>]*>(.*)</strong>\\s*$");
    AquiferElementPattern tableRow = simpleElement(u"tr", u"tr");
    AquiferElementPattern tableCell = simpleElement(u"t[dh]", u"t[dh]");
    // A look-ahead that only tests for an attribute scans forward (it is usually first); one
    // that takes the attribute's value keeps the greedy scan, which takes the tag's last.
    Regex resourceReference = aquiferPattern(String(u"<span(?=[^>]*?data-bnType=\"resourceReference\")"
                                                    u"(?=[^>]*data-resourceId=\"([^\"]*)\")[^>]*>") +
                                             upTo(u"/span>").view());
    AquiferElementPattern bold = simpleElement(u"strong", u"strong");
    AquiferElementPattern italic = simpleElement(u"em", u"em");
    AquiferElementPattern superscript = simpleElement(u"sup", u"sup");
    AquiferElementPattern underline = withOpening(u"<u(?:\\s[^>]*)?>", u"</u>");
    AquiferElementPattern implied = withOpening(u"<span(?=[^>]*?data-bnType=\"implied\")[^>]*>", u"</span>");
    AquiferElementPattern footnote =
        withOpening(u"<span(?=[^>]*?data-bnType=\"footnote\")[^>]*>\\s*<span[^>]*>", u"</span>\\s*</span>");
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

/// The next match (from `from` when given), or false when there is none or the search ran past
/// its time limit (then `timedOut` is set and the caller keeps the rest of the text as it is).
bool findWithinLimit(Matcher& matcher, std::optional<int> from, bool& timedOut) {
    try {
        return from ? matcher.find(*from) : matcher.find();
    } catch (const common::RegexTimeoutException&) {
        KAV_LOG_WARNING("An article's markup took too long to search; its rest is kept as plain text");
        timedOut = true;
        return false;
    }
}

/// One element found: its kind, where it starts and ends, and where its content lies.
struct FoundElement {
    std::size_t kind = 0;
    int start = 0;
    int end = 0;
    int contentStart = 0;
    int contentEnd = 0;
};

/// The elements of a pattern in a text from left to right, as the one expression
/// "<open[^>]*>((?:[^<]++|<(?!/name>))*+)</name>" per kind would find them: each opening tag
/// with the content up to the first closing tag of its kind after it; an opening without one is
/// passed over. The expression engine only finds the tags (a quick scan to each "<"), never
/// walks the content, which was most of the work. A closing search is kept while its answer
/// holds for later openings, so unclosed tags cost one search, not one each.
class ElementScanner {
public:
    ElementScanner(const AquiferElementPattern& pattern, const String& text)
        : mPattern(pattern), mText(text), mOpening(pattern.opening, text), mClosings(pattern.closings.size()) {}

    /// The next element; none at the end or after a search past its time limit (then `timedOut`).
    std::optional<FoundElement> next(bool& timedOut) {
        while (mFrom <= mText.length()) {
            if (!findWithinLimit(*mOpening, mFrom, timedOut)) return std::nullopt;
            FoundElement found;
            found.kind = kindOf(*mOpening);
            found.start = mOpening->start();
            found.contentStart = mOpening->end();
            Closing& closing = mClosings[found.kind];
            if (!closing.answers(found.contentStart)) {
                if (!closing.matcher) closing.matcher.emplace(mPattern.closings[found.kind], mText);
                closing.from = found.contentStart;
                closing.at = -1;
                if (findWithinLimit(**closing.matcher, found.contentStart, timedOut)) {
                    closing.at = (*closing.matcher)->start();
                    closing.end = (*closing.matcher)->end();
                } else if (timedOut) {
                    return std::nullopt;
                }
            }
            if (closing.at < 0) {
                mFrom = found.start + 1;
                continue;
            }
            found.contentEnd = closing.at;
            found.end = closing.end;
            mFrom = found.end;
            return found;
        }
        return std::nullopt;
    }

private:
    struct Closing {
        std::optional<PooledMatcher> matcher;
        int from = -1;
        int at = -1;
        int end = -1;
        /// Whether the last search, from `from`, tells the first closing at or after `start`.
        bool answers(int start) const { return from >= 0 && from <= start && (at < 0 || at >= start); }
    };

    std::size_t kindOf(const Matcher& opening) const {
        for (std::size_t kind = 1; kind < mClosings.size(); ++kind) {
            if (opening.start(static_cast<int>(kind) + 1) >= 0) return kind;
        }
        return 0;
    }

    const AquiferElementPattern& mPattern;
    const String& mText;
    PooledMatcher mOpening;
    std::vector<Closing> mClosings;
    int mFrom = 0;
};

/// One pass: text between matches copied, each match replaced by what `replace` gives.
String replaceEachMatch(const String& text, const Regex& regex, const std::function<String(const Matcher&)>& replace) {
    PooledMatcher pooled(regex, text);
    Matcher& matcher = *pooled;
    String out(u"");
    int copied = 0;
    bool timedOut = false;
    while (findWithinLimit(matcher, std::nullopt, timedOut)) {
        out.append(text.substring(copied, matcher.start()));
        out.append(replace(matcher));
        copied = matcher.end();
    }
    out.append(text.substring(copied));
    return out;
}

/// One pass of an element pattern: text between elements copied, each element replaced by its
/// content between the two markers.
String replaceEachElement(const String& text, const AquiferElementPattern& pattern, const char16_t* open,
                          const char16_t* close) {
    ElementScanner scanner(pattern, text);
    String out(u"");
    int copied = 0;
    bool timedOut = false;
    while (auto found = scanner.next(timedOut)) {
        out.append(text.view().substr(static_cast<std::size_t>(copied), static_cast<std::size_t>(found->start - copied)));
        out.append(open);
        out.append(text.view().substr(static_cast<std::size_t>(found->contentStart),
                                      static_cast<std::size_t>(found->contentEnd - found->contentStart)));
        out.append(close);
        copied = found->end;
    }
    out.append(text.substring(copied));
    return out;
}

/// The content of a found element.
String contentOf(const String& text, const FoundElement& found) {
    return text.substring(found.contentStart, found.contentEnd);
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
    ElementScanner scanner(aquiferPatterns().block, html);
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
    while (auto found = scanner.next(timedOut)) {
        any = true;
        addStray(lastEnd, found->start);
        lastEnd = found->end;
        const String content = contentOf(html, *found);
        switch (found->kind) {
        case TABLE_BLOCK: addTableRows(lines, content); break;
        case BLOCKQUOTE_BLOCK: addBlockquoteLines(lines, content); break;
        case UNORDERED_LIST_BLOCK: addListLines(lines, content, false); break;
        case ORDERED_LIST_BLOCK: addListLines(lines, content, true); break;
        case HEADING_BLOCK: addHeadingLine(lines, content); break;
        default:
            if (first && !firstMarker.isNull()) {
                addLine(lines, firstMarker, content);
            } else {
                addParagraphLine(lines, content);
            }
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
    ElementScanner scanner(aquiferPatterns().paragraph, html);
    bool any = false;
    bool timedOut = false;
    while (auto found = scanner.next(timedOut)) {
        any = true;
        addLine(lines, u"\\mi", contentOf(html, *found));
    }
    if (!any) addLine(lines, u"\\mi", html);
}

void AquiferHtmlContentConverter::addListLines(common::StringList& lines, const String& html, bool ordered) const {
    const String marker(ordered ? u"\\zoli1" : u"\\zuli1");
    ElementScanner scanner(aquiferPatterns().listItem, html);
    bool timedOut = false;
    int lastEnd = 0;
    // The list's text outside its whole items (items whose end tags HTML lets an article leave
    // out, "<li>a<li>b") is kept as an item of its own, so that no text of the article is lost.
    auto addStray = [&](int from, int to) {
        for (int start = from; start < to;) {
            const int next = nextItemOpening(html, start + 1, to);
            addBlocks(lines, html.substring(start, next), marker);
            start = next;
        }
    };
    while (auto found = scanner.next(timedOut)) {
        addStray(lastEnd, found->start);
        lastEnd = found->end;
        addBlocks(lines, contentOf(html, *found), marker);
    }
    addStray(lastEnd, html.length());
}

void AquiferHtmlContentConverter::addLine(common::StringList& lines, const String& marker, const String& html) const {
    String text = convertInlineContent(html);
    if (StringUtils::isBlank(text)) return;
    lines.push_back(marker + u" " + text.view());
}

void AquiferHtmlContentConverter::addTableRows(common::StringList& lines, const String& html) const {
    ElementScanner scanner(aquiferPatterns().tableRow, html);
    bool timedOut = false;
    while (auto found = scanner.next(timedOut)) {
        String line = buildTableRowLine(contentOf(html, *found));
        if (StringUtils::isNotBlank(line)) lines.push_back(line);
    }
}

String AquiferHtmlContentConverter::buildTableRowLine(const String& html) const {
    String line(u"\\tr");
    int cell = 0;
    ElementScanner scanner(aquiferPatterns().tableCell, html);
    bool timedOut = false;
    while (auto found = scanner.next(timedOut)) {
        line.append(u" \\tc").appendNumber(++cell).append(u' ').append(convertInlineContent(contentOf(html, *found)));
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

String AquiferHtmlContentConverter::convertInlineTag(const String& text, const AquiferElementPattern& pattern,
                                                     const char16_t* open, const char16_t* close) {
    return replaceEachElement(text, pattern, open, close);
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
