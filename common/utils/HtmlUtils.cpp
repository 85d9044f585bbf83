/*
 * Escapes, decodes, cleans and edits HTML held in strings, and reads single attributes out of
 * tags. The cleaning entry points hand their fragment to settled(), which repeats a cleaning
 * function until its result stands still; with a tag in the text that function is the parser pass,
 * cleanWithParser, and for plain text of the HTML form it is a decode followed by an escape. The
 * edits that remove pictures or sizes share rewriteTags(), which scans the text itself and builds
 * no tree. State kept between calls is limited to tables and patterns in function-local statics,
 * and the one that grows is guarded by a mutex.
 */
#include "common/utils/HtmlUtils.h"

#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

#include <cstdint>
#include <limits>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace common {

namespace {

// The shared patterns, compiled once on first use (a function-local static is thread-safe).
struct Patterns {
    // The group leaves out the "&" and the ";", so decodeHtmlEntity receives "amp", "#65" or
    // "#x41".
    Regex htmlEntity = Regex::compile(u"&(#x?[0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]+);");
    // Matches when property comes directly before content; the group is the address as it stands
    // in the page, with its entities not decoded.
    Regex ogImage = Regex::compile(u"<meta\\s+property=[\"']og:image[\"']\\s+content=[\"']([^\"']+)[\"']",
                                   Regex::CaseInsensitive);
    Regex twitterImage = Regex::compile(u"<meta\\s+name=[\"']twitter:image[\"']\\s+content=[\"']([^\"']+)[\"']",
                                        Regex::CaseInsensitive);
};

const Patterns& patterns() {
    static const Patterns shared;
    return shared;
}

// Names are looked up in the case given, so "amp" is found and "AMP" is not. The reference
// returned points into a static and stays valid after the call.
const String& namedEntity(const String& name) {
    static const std::unordered_map<String, String> table = {
        {String(u"amp"), String(u"&")},      {String(u"apos"), String(u"'")},
        {String(u"gt"), String(u">")},       {String(u"hellip"), String(u"\u2026")},
        {String(u"lt"), String(u"<")},       {String(u"nbsp"), String(u"\u00A0")},
        {String(u"quot"), String(u"\"")},
    };
    // A default-constructed String is null, which is how decodeHtmlEntity tells an unknown name
    // from a found one.
    static const String none;
    auto found = table.find(name);
    return found == table.end() ? none : found->second;
}

bool isAsciiWhitespace(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == 0x0B;
}

bool isNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
           c == u'_';
}

bool isTagNameStart(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Whether the text holds a "<" that may open a tag ("<", white space, an optional "/", a
// letter or "!") with a ">" after it; a text without one is plain text.
bool holdsTag(const String& html) {
    const int n = html.length();
    // Without any ">" this is -1 and the loop never runs, so "a < b" is plain text at once.
    const int lastEnd = html.lastIndexOf(u'>');
    for (int lt = html.indexOf(u'<'); lt >= 0 && lt < lastEnd; lt = html.indexOf(u'<', lt + 1)) {
        int i = lt + 1;
        while (i < n && isAsciiWhitespace(html[i])) ++i;
        if (i < n && html[i] == u'/') ++i;
        while (i < n && isAsciiWhitespace(html[i])) ++i;
        // In "1 < 2 > 0" the character found is a digit, so the search goes on and ends with
        // false; in "a < b > c" it is the letter b before the last ">", so the text goes to the
        // parser.
        if (i < lastEnd && (isTagNameStart(html[i]) || html[i] == u'!')) return true;
    }
    return false;
}

// The fragment cleaned until cleaning it again changes nothing. A form rebuilt from the tree
// can read otherwise: an element left out but for its content (one unknown, a scope's bound
// such as marquee) changes what a later tag closes. One that has not settled after two more
// passes shows as text.
template <typename Clean, typename AsText>
String settled(const String& html, const Clean& clean, const AsText& asText) {
    // At most three cleanings run: this one and two in the loop. Whatever is returned from them
    // has been seen to clean to itself, so callers may clean a stored result again without
    // changing it.
    String cleaned = clean(html);
    if (cleaned == html) return cleaned;
    for (int pass = 0; pass < 2; ++pass) {
        String again = clean(cleaned);
        if (again == cleaned) return cleaned;
        cleaned = std::move(again);
    }
    // Still changing after the third cleaning, so no form is known to be stable and the caller's
    // text form is used instead.
    return asText();
}

// Moves just A to Z, so a character outside ASCII is never folded into a letter of a tag name.
char16_t asciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

// The "stripAttr" pattern of one attribute name, kept so that each name is compiled once.
Regex attributePattern(const String& name) {
    static std::mutex mutex;
    static std::unordered_map<String, Regex> cache;
    // Held through lookup, compilation and insertion, since threads share the map; the pattern is
    // returned by value and used after the lock is released.
    std::lock_guard<std::mutex> lock(mutex);
    auto found = cache.find(name);
    if (found != cache.end()) return found->second;
    // The white space required in front keeps "width" from matching inside "data-width", and it is
    // removed along with the attribute. The name is quoted so that its characters are not read as
    // pattern syntax.
    Regex pattern = Regex::compile(u"\\s+" + Regex::quote(name) + u"\\s*=\\s*(?:\"[^\"]*\"|'[^']*'|[^\\s>]+)",
                                   Regex::CaseInsensitive);
    // Bounds the memory held: once 64 names are kept, a further name still works but is compiled
    // at each call.
    if (cache.size() < 64) cache.emplace(name, pattern);
    return pattern;
}

// Copies the html, replacing each tag that starts at a "<" accepted by `accepts` with
// `rewrite` of its text. A tag without an end leaves the rest of the text unchanged.
template <typename Accepts, typename Rewrite>
String rewriteTags(const String& html, Accepts accepts, Rewrite rewrite) {
    String result(u"");
    int pos = 0;
    const int n = html.length();
    while (pos < n) {
        int lt = html.indexOf(u'<', pos);
        if (lt < 0) break;
        result += html.view().substr(pos, lt - pos);
        // A refused "<" is copied alone and the scan resumes one character later, so a tag that
        // starts soon after it is still seen.
        if (!accepts(lt)) {
            result += u'<';
            pos = lt + 1;
            continue;
        }
        int end = HtmlUtils::findTagEnd(html, lt);
        // Stepping back to the "<" lets the copy after the loop add the unfinished tag and all
        // that follows it.
        if (end < 0) {
            pos = lt;
            break;
        }
        // The rewrite gets the tag with both its angle brackets, and whatever it returns takes the
        // place of the whole; an empty text removes the tag.
        result += rewrite(html.substring(lt, end + 1));
        pos = end + 1;
    }
    if (pos < n) result += html.view().substr(pos);
    return result;
}

} // namespace

String HtmlUtils::escapeHtml(const String& text) {
    if (text.isNull() || text.isEmpty()) {
        return text;
    }
    String result;
    result.reserve(text.size() + 16);
    appendEscapedHtml(result, text.view());
    return result;
}

void HtmlUtils::appendEscapedHtml(String& out, std::u16string_view text) {
    // Runs without a character to escape are appended whole.
    std::size_t run = 0;
    // For "a<b" the loop appends "a" and the entity at index 1 and sets run to 2; the append after
    // the loop then adds "b". Without that last append the text after the final escaped character
    // would be lost.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t* entity = nullptr;
        switch (text[i]) {
            case u'"': entity = u"&quot;"; break;
            case u'&': entity = u"&amp;"; break;
            case u'\'': entity = u"&#39;"; break;
            case u'<': entity = u"&lt;"; break;
            case u'>': entity = u"&gt;"; break;
            // Continues the for loop, not the switch, so an ordinary character just lengthens the
            // current run.
            default: continue;
        }
        out.append(text.substr(run, i - run)).append(entity);
        run = i + 1;
    }
    out.append(text.substr(run));
}

String HtmlUtils::escapePlainTextForHtml(const String& text) {
    if (StringUtils::isBlank(text)) return text;
    // The order makes the result stable: "&lt;" becomes "<" and then "&lt;" again, where escaping
    // alone would give "&amp;lt;". The settling of plain text in sanitizeHtml rests on this.
    return escapeHtml(decodeHtmlEntities(text));
}

String HtmlUtils::decodeHtmlEntities(const String& text) {
    if (StringUtils::isBlank(text)) return text;
    Matcher m = patterns().htmlEntity.matcher(text);
    String result(u"");
    int last = 0;
    // One pass from left to right; decoded text is not scanned again, so "&amp;lt;" gives "&lt;"
    // and not "<".
    while (m.find()) {
        result += text.view().substr(last, m.start() - last);
        result += decodeHtmlEntity(m.group(1));
        last = m.end();
    }
    result += text.view().substr(last);
    return result;
}

String HtmlUtils::decodeHtmlEntity(const String& name) {
    String unchanged = u"&" + name + u";";
    if (StringUtils::isBlank(name)) return unchanged;
    if (name.startsWith(u"#x") || name.startsWith(u"#X")) {
        // A number that fails to parse or lies past U+10FFFF gives an empty text, so such an
        // entity vanishes, while an unknown name stays as written.
        return codePointToString(parseInt(name.substring(2), 16));
    }
    if (name.startsWith(u"#")) {
        return codePointToString(parseInt(name.substring(1), 10));
    }
    const String& named = namedEntity(name);
    return named.isNull() ? unchanged : named;
}

// The text "-1" also gives -1, so a caller cannot tell it from a failure; codePointToString turns
// both into an empty text.
int HtmlUtils::parseInt(const String& text, int radix) {
    if (text.isNull() || text.isEmpty() || radix < 2 || radix > 36) return -1;
    std::size_t i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        i = 1;
        if (text.size() == 1) return -1;
    }
    // Accumulate as a negative number so that the most negative int is reachable.
    const int64_t limit = negative ? std::numeric_limits<int32_t>::min() : -std::numeric_limits<int32_t>::max();
    // 64 bits leave room for one more multiplication by the radix before the limit is checked, so
    // the sum itself cannot overflow.
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        char16_t c = text[i];
        int digit = -1;
        if (c >= u'0' && c <= u'9') digit = c - u'0';
        else if (c >= u'a' && c <= u'z') digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'Z') digit = c - u'A' + 10;
        if (digit < 0 || digit >= radix) return -1;
        // For "42" in radix 10 the value runs 0, -4, -42 and is negated at the end. "2147483648"
        // reaches one below the limit and fails, while "-2147483648" is accepted.
        value = value * radix - digit;
        if (value < limit) return -1;
    }
    return static_cast<int>(negative ? value : -value);
}

String HtmlUtils::codePointToString(int value) {
    // The lower bound also catches the -1 by which parseInt reports a failure.
    if (value < 0 || value > 0x10FFFF) return String(u"");
    return String::fromCodePoint(static_cast<char32_t>(value));
}

String HtmlUtils::sanitizeHtmlFragment(const String& html) { return sanitizeHtml(html, true); }

String HtmlUtils::sanitizeHtmlFragmentWithoutIds(const String& html) { return sanitizeHtml(html, false); }

String HtmlUtils::sanitizeHtml(const String& html, bool keepIds) {
    if (html.isNull() || html.isEmpty()) return html;
    // The choice is made anew at each pass: a fragment whose tags were all removed takes the
    // plain-text path next time. That path must therefore leave the parser's escaped text as it
    // is, or the fragment would not settle.
    const auto clean = [keepIds](const String& text) {
        return holdsTag(text) ? cleanWithParser(text, false, keepIds) : escapePlainTextForHtml(text);
    };
    // The fallback shows the fragment as it came in, not the last cleaned form. Capturing by
    // reference is enough, because settled() calls it before returning.
    return settled(html, clean, [&html] { return shownAsText(html, false); });
}

String HtmlUtils::sanitizeXhtmlFragment(const String& html) {
    if (html.isNull() || html.isEmpty()) return html;
    // Plain text too goes through the parser, which decodes every entity that XML lacks.
    const auto clean = [](const String& text) { return cleanWithParser(text, true); };
    // Even text without tags is compared with its rebuilt form: "a & b" becomes "a &amp; b" in the
    // first pass, and the second confirms it.
    return settled(html, clean, [&html] { return shownAsText(html, true); });
}

String HtmlUtils::stripQuotes(const String& value) {
    // With fewer than two characters a lone quote would count as both the opening and the closing
    // one.
    if (value.length() >= 2) {
        char16_t first = value[0];
        if ((first == u'"' || first == u'\'') && value[value.size() - 1] == first) {
            return value.substring(1, value.length() - 1);
        }
    }
    return value;
}

bool HtmlUtils::isUnsafeUrl(const String& url) {
    static const char16_t* const kUnsafe[] = {u"javascript:", u"vbscript:",       u"file:",
                                              u"content:",    u"data:text/html", u"data:application/"};
    if (url.isNull()) return false;
    String lower = url.toLowerCase();
    for (const char16_t* scheme : kUnsafe) {
        if (lower.startsWith(scheme)) return true;
    }
    return false;
}

String HtmlUtils::extractOgImageFromHtml(const String& html) {
    if (StringUtils::isBlank(html)) return String();
    // The order sets the preference: an og:image anywhere in the page wins over a twitter:image
    // that stands before it.
    for (const Regex* pattern : {&patterns().ogImage, &patterns().twitterImage}) {
        Matcher m = pattern->matcher(html);
        if (m.find()) return m.group(1);
    }
    return String();
}

int HtmlUtils::findTagEnd(const String& html, int start) {
    char16_t quote = 0;
    for (int i = start + 1; i < html.length(); ++i) {
        char16_t c = html[static_cast<std::size_t>(i)];
        // Inside quotes only the same quote character counts, so the ">" in title="a > b" does not
        // end the tag, nor does an apostrophe between double quotes. A quote left open gives -1,
        // on which rewriteTags copies the rest unchanged.
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'>') {
            return i;
        }
    }
    return -1;
}

String HtmlUtils::extractAttrValue(const String& tag, const String& name) {
    if (tag.isNull() || name.isNull() || name.isEmpty()) return String();
    String lowerTag = tag.toLowerCase();
    String lowerName = name.toLowerCase();
    // Lower-casing can change the length of non-ASCII text; positions then no longer line up.
    const String& source = lowerTag.length() == tag.length() ? tag : lowerTag;
    int n = lowerTag.length();
    int from = 0;
    while (true) {
        int at = lowerTag.indexOf(lowerName.view(), from);
        if (at < 0) return String();
        // Set before the checks below, so each continue moves on to a later match and the loop
        // ends.
        from = at + 1;
        // Refuses a match that is the tail of a longer name: asked for "src", it passes over
        // "data-src".
        if (at > 0 && isNameChar(lowerTag[static_cast<std::size_t>(at - 1)])) continue;
        int i = at + lowerName.length();
        while (i < n && isAsciiWhitespace(lowerTag[static_cast<std::size_t>(i)])) ++i;
        // Refuses a match that is the head of a longer name, such as "srcset" for "src", and an
        // attribute without a value.
        if (i >= n || lowerTag[static_cast<std::size_t>(i)] != u'=') continue;
        ++i;
        while (i < n && isAsciiWhitespace(lowerTag[static_cast<std::size_t>(i)])) ++i;
        if (i >= n) return String();
        char16_t first = source[static_cast<std::size_t>(i)];
        if (first == u'"' || first == u'\'') {
            // A value whose closing quote is missing gives null, not the rest of the tag.
            int close = source.indexOf(first, i + 1);
            return close < 0 ? String() : source.substring(i + 1, close);
        }
        int end = i;
        while (end < n && !isAsciiWhitespace(source[static_cast<std::size_t>(end)]) &&
               source[static_cast<std::size_t>(end)] != u'>') {
            ++end;
        }
        return source.substring(i, end);
    }
}

String HtmlUtils::basenameNoQuery(const String& url) {
    if (url.isNull()) return url;
    String result = url;
    // The query goes before the last slash is sought, since it may hold slashes itself:
    // "/a/pic.png?from=/b" gives "pic.png".
    int cut = result.indexOf(u'?');
    if (cut >= 0) result = result.substring(0, cut);
    cut = result.indexOf(u'#');
    if (cut >= 0) result = result.substring(0, cut);
    // Without a slash lastIndexOf gives -1, so the substring starts at 0 and the whole name stays;
    // an address ending in a slash gives an empty text.
    return result.substring(result.lastIndexOf(u'/') + 1);
}

String HtmlUtils::removeImgByFilename(const String& html, const String& fileName) {
    // A blank name must stop here: an empty one would equal the base name of each src that ends in
    // a slash and remove those pictures.
    if (html.isNull() || html.isEmpty() || StringUtils::isBlank(fileName)) return html;
    // Compared with a base name, so fileName has to be bare: with a slash, a query or a fragment
    // in it nothing matches.
    const String wanted = fileName.toLowerCase();
    auto isImg = [&html](int lt) {
        return lt + 3 < html.length() && asciiLower(html[lt + 1]) == u'i' && asciiLower(html[lt + 2]) == u'm' &&
               asciiLower(html[lt + 3]) == u'g';
    };
    return rewriteTags(html, isImg, [&wanted](const String& tag) {
        String src = extractAttrValue(tag, u"src");
        // A tag without a readable src is kept as it is.
        return !src.isNull() && basenameNoQuery(src).toLowerCase() == wanted ? String(u"") : tag;
    });
}

bool HtmlUtils::startsWithTagIgnoreCase(const String& html, int position, const String& name) {
    const int n = html.length();
    int i = position + 1;
    while (i < n && isAsciiWhitespace(html[static_cast<std::size_t>(i)])) ++i;
    if (i >= n || html[static_cast<std::size_t>(i)] == u'/') return false;
    // Makes sure that a character follows the name, because the check below reads it; a name cut
    // off by the end of the text does not count as a tag.
    if (i + name.length() >= n) return false;
    if (!html.substring(i, i + name.length()).equalsIgnoreCase(name)) return false;
    char16_t after = html[static_cast<std::size_t>(i + name.length())];
    // The name has to end here, so "table" does not match a tag named "tablet".
    return isAsciiWhitespace(after) || after == u'>' || after == u'/';
}

bool HtmlUtils::isClosingTag(const String& tag) {
    int i = 1;
    while (i < tag.length() && isAsciiWhitespace(tag[static_cast<std::size_t>(i)])) ++i;
    return i < tag.length() && tag[static_cast<std::size_t>(i)] == u'/';
}

String HtmlUtils::stripAttr(const String& tag, const String& name) {
    // Removes every occurrence in the tag, not just the first.
    return attributePattern(name).replaceAll(tag, u"");
}

String HtmlUtils::removeWidthHeightAttributes(const String& html, const String& elementName) {
    if (html.isNull() || html.isEmpty()) return html;
    // Called while rewriteTags runs over the same html, so the positions it receives are valid in
    // the captured text.
    auto isElement = [&html, &elementName](int lt) { return startsWithTagIgnoreCase(html, lt, elementName); };
    return rewriteTags(html, isElement, [](const String& tag) {
        return isClosingTag(tag) ? tag : stripAttr(stripAttr(tag, u"width"), u"height");
    });
}

} // namespace common
