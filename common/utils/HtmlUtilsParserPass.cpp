#include "common/utils/HtmlUtils.h"

#include "common/utils/CssReading.h"
#include "common/utils/HtmlParsedTree.h"

#include <gumbo.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace common {

namespace {

// Elements a feed fragment may keep, with their content.
bool isAllowedTag(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_A: case GUMBO_TAG_ABBR: case GUMBO_TAG_ADDRESS: case GUMBO_TAG_ARTICLE:
        case GUMBO_TAG_ASIDE: case GUMBO_TAG_AUDIO: case GUMBO_TAG_B: case GUMBO_TAG_BDI: case GUMBO_TAG_BDO:
        case GUMBO_TAG_BIG: case GUMBO_TAG_BLOCKQUOTE: case GUMBO_TAG_BR: case GUMBO_TAG_CAPTION:
        case GUMBO_TAG_CENTER: case GUMBO_TAG_CITE: case GUMBO_TAG_CODE: case GUMBO_TAG_COL:
        case GUMBO_TAG_COLGROUP: case GUMBO_TAG_DD: case GUMBO_TAG_DEL: case GUMBO_TAG_DETAILS:
        case GUMBO_TAG_DFN: case GUMBO_TAG_DIV: case GUMBO_TAG_DL: case GUMBO_TAG_DT: case GUMBO_TAG_EM:
        case GUMBO_TAG_FIGCAPTION: case GUMBO_TAG_FIGURE: case GUMBO_TAG_FONT: case GUMBO_TAG_FOOTER:
        case GUMBO_TAG_H1: case GUMBO_TAG_H2: case GUMBO_TAG_H3: case GUMBO_TAG_H4: case GUMBO_TAG_H5:
        case GUMBO_TAG_H6: case GUMBO_TAG_HEADER: case GUMBO_TAG_HR: case GUMBO_TAG_I: case GUMBO_TAG_IFRAME:
        case GUMBO_TAG_IMG: case GUMBO_TAG_INS: case GUMBO_TAG_KBD: case GUMBO_TAG_LI: case GUMBO_TAG_MAIN:
        case GUMBO_TAG_MARK: case GUMBO_TAG_NAV: case GUMBO_TAG_OL: case GUMBO_TAG_P: case GUMBO_TAG_PRE:
        case GUMBO_TAG_Q: case GUMBO_TAG_RP: case GUMBO_TAG_RT: case GUMBO_TAG_RUBY: case GUMBO_TAG_S:
        case GUMBO_TAG_SAMP: case GUMBO_TAG_SECTION: case GUMBO_TAG_SMALL: case GUMBO_TAG_SOURCE:
        case GUMBO_TAG_SPAN: case GUMBO_TAG_STRIKE: case GUMBO_TAG_STRONG: case GUMBO_TAG_SUB:
        case GUMBO_TAG_SUMMARY: case GUMBO_TAG_SUP: case GUMBO_TAG_TABLE: case GUMBO_TAG_TBODY:
        case GUMBO_TAG_TD: case GUMBO_TAG_TFOOT: case GUMBO_TAG_TH: case GUMBO_TAG_THEAD: case GUMBO_TAG_TIME:
        case GUMBO_TAG_TR: case GUMBO_TAG_TRACK: case GUMBO_TAG_TT: case GUMBO_TAG_U: case GUMBO_TAG_UL:
        case GUMBO_TAG_VAR: case GUMBO_TAG_VIDEO: case GUMBO_TAG_WBR:
            return true;
        default:
            return false;
    }
}

// Elements removed together with everything inside them; other unknown elements are
// unwrapped (their content stays).
bool isDroppedWithContent(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_SCRIPT: case GUMBO_TAG_STYLE: case GUMBO_TAG_NOSCRIPT: case GUMBO_TAG_TEMPLATE:
        case GUMBO_TAG_OBJECT: case GUMBO_TAG_EMBED: case GUMBO_TAG_APPLET: case GUMBO_TAG_PARAM:
        case GUMBO_TAG_FORM: case GUMBO_TAG_INPUT: case GUMBO_TAG_BUTTON: case GUMBO_TAG_TEXTAREA:
        case GUMBO_TAG_SELECT: case GUMBO_TAG_OPTION: case GUMBO_TAG_OPTGROUP: case GUMBO_TAG_DATALIST:
        case GUMBO_TAG_KEYGEN: case GUMBO_TAG_META: case GUMBO_TAG_LINK: case GUMBO_TAG_BASE:
        case GUMBO_TAG_TITLE: case GUMBO_TAG_HEAD: case GUMBO_TAG_XMP: case GUMBO_TAG_PLAINTEXT:
        case GUMBO_TAG_NOEMBED: case GUMBO_TAG_NOFRAMES: case GUMBO_TAG_FRAMESET: case GUMBO_TAG_FRAME:
        case GUMBO_TAG_CANVAS: case GUMBO_TAG_MAP: case GUMBO_TAG_AREA: case GUMBO_TAG_SVG:
        case GUMBO_TAG_MATH: case GUMBO_TAG_ISINDEX: case GUMBO_TAG_BGSOUND: case GUMBO_TAG_MENUITEM:
            return true;
        default:
            return false;
    }
}

// Elements whose end tag HTML lets the author leave out, so a missing one changes nothing.
bool hasOptionalEndTag(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_P: case GUMBO_TAG_LI: case GUMBO_TAG_DT: case GUMBO_TAG_DD: case GUMBO_TAG_TR:
        case GUMBO_TAG_TD: case GUMBO_TAG_TH: case GUMBO_TAG_TBODY: case GUMBO_TAG_THEAD:
        case GUMBO_TAG_TFOOT: case GUMBO_TAG_COLGROUP: case GUMBO_TAG_CAPTION: case GUMBO_TAG_RT:
        case GUMBO_TAG_RP:
            return true;
        default:
            return false;
    }
}

bool isVoid(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_BR: case GUMBO_TAG_COL: case GUMBO_TAG_HR: case GUMBO_TAG_IMG: case GUMBO_TAG_SOURCE:
        case GUMBO_TAG_TRACK: case GUMBO_TAG_WBR:
            return true;
        default:
            return false;
    }
}

/// Whether the end tag that ended the element is its own. The parser gives an element the end
/// tag of whatever ended it ("</ul>" for a link left open in a list item): a link or a bold
/// ended so stays among the parser's formatting elements and opens again around whatever the
/// page holds after the fragment (the next feed item, the page's own buttons).
bool isEndedByItsOwnTag(const GumboElement& element) {
    const std::string_view tag(element.original_end_tag.data, element.original_end_tag.length);
    if (tag.size() < 3 || tag.substr(0, 2) != "</") return false;
    std::size_t end = 2;
    while (end < tag.size() && tag[end] != '>' && tag[end] != '/' && !std::isspace(static_cast<unsigned char>(tag[end]))) {
        ++end;
    }
    return gumbo_tagn_enum(tag.data() + 2, static_cast<unsigned int>(end - 2)) == element.tag;
}

constexpr std::string_view kAllowedAttributes[] = {
    "align", "allow", "allowfullscreen", "alt", "border", "cellpadding", "cellspacing", "cite",
    "class", "colspan", "controls", "datetime", "dir", "frameborder", "headers", "height", "href",
    "id", "kind", "label", "lang", "loop", "media", "muted", "name", "poster", "preload", "rel",
    "reversed", "rowspan", "scope", "span", "src", "srclang", "start", "style", "summary", "target",
    "title", "type", "valign", "value", "width"};

constexpr std::string_view kUrlAttributes[] = {"href", "src", "poster", "cite"};

template <std::size_t N>
bool contains(const std::string_view (&list)[N], std::string_view name) {
    return std::find(std::begin(list), std::end(list), name) != std::end(list);
}

std::string lowerAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return result;
}

// What a browser reads as the address: entity references are already decoded by the parser;
// browsers also ignore control characters and whitespace inside and around the scheme.
std::string normalisedUrl(std::string_view value) {
    std::string result;
    for (char c : value) {
        auto byte = static_cast<unsigned char>(c);
        if (byte > 0x20 && byte != 0x7F) result += c;
    }
    return lowerAscii(result);
}

bool isSafeUrl(std::string_view value) {
    std::string url = normalisedUrl(value);
    for (std::string_view scheme : {"javascript:", "vbscript:", "livescript:", "file:", "content:"}) {
        if (url.rfind(scheme, 0) == 0) return false;
    }
    if (url.rfind("data:", 0) == 0) {
        // Only raster pictures: an SVG or HTML document can carry script.
        return url.rfind("data:image/", 0) == 0 && url.rfind("data:image/svg", 0) != 0;
    }
    return true;
}

/// A style attribute without addresses, escapes or script; and one that names no other host
/// where CSS reads an address without "url(" (a string of image-set()).
bool isSafeStyle(std::string_view value) {
    std::string style = normalisedUrl(value);
    for (std::string_view bad : {"expression", "javascript:", "vbscript:", "url(", "@import", "behavior",
                                 "binding", "\\"}) {
        if (style.find(bad) != std::string::npos) return false;
    }
    return !CssReading::namesOtherHost(value);
}

bool isAllowedAttribute(const GumboAttribute& attribute, bool keepIds) {
    if (attribute.attr_namespace != GUMBO_ATTR_NAMESPACE_NONE) return false;
    std::string_view name = attribute.name;
    if (!contains(kAllowedAttributes, name) || (!keepIds && name == "id")) return false;
    if (contains(kUrlAttributes, name)) return isSafeUrl(attribute.value);
    if (name == "style") return isSafeStyle(attribute.value);
    return true;
}

/// Length of a character of the UTF-8 text at i that XML cannot hold (a control character
/// other than tab, line feed and carriage return, U+FFFE, U+FFFF); 0 for any other.
std::size_t nonXmlCharacterLength(std::string_view text, std::size_t i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x20) return byte == '\t' || byte == '\n' || byte == '\r' ? 0 : 1;
    if (byte == 0xEF && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
        return 3;
    }
    return 0;
}

/// An iframe that shows nothing (of about:blank), left out as a whole.
bool isBlankFrame(const GumboNode* node) {
    const GumboAttribute* src = gumbo_get_attribute(&node->v.element.attributes, "src");
    return src != nullptr && normalisedUrl(src->value) == "about:blank";
}

/// The first child of a pre when it is text beginning with a line feed, which the parser
/// drops right after the start tag: written back, it needs one more.
bool startsWithLineFeed(const GumboNode* node) {
    const GumboVector& children = node->v.element.children;
    if (children.length == 0) return false;
    const auto* first = static_cast<const GumboNode*>(children.data[0]);
    return (first->type == GUMBO_NODE_TEXT || first->type == GUMBO_NODE_WHITESPACE) && first->v.text.text[0] == '\n';
}

/// The text with "&", "<", ">" escaped, and '"' in an attribute; in an HTML text also the
/// quotes, as plain text is escaped (HtmlUtils::escapeHtml), so that a fragment cleaned again
/// is written as it was. For XML, without the characters that XML cannot hold.
void appendEscaped(std::string& out, std::string_view text, bool inAttribute, bool xml = false) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (xml) {
            if (std::size_t skip = nonXmlCharacterLength(text, i); skip > 0) {
                i += skip - 1;
                continue;
            }
        }
        const char c = text[i];
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"':
                if (inAttribute || !xml) {
                    out += "&quot;";
                    break;
                }
                out += c;
                break;
            case '\'':
                if (!inAttribute && !xml) {
                    out += "&#39;";
                    break;
                }
                out += c;
                break;
            default: out += c; break;
        }
    }
}

/// Walks the parsed fragment once, writing the allowed parts and noting whether the source
/// text can be kept as it is: every byte of it belongs to an allowed token and nothing the
/// parser had to mend could change the page around the fragment. The walk goes one call a
/// level: the reader's bound on depth (HtmlParsedTree::kMaxDepth) is the only one, and a
/// fragment past it is never walked but shown as text.
class FragmentCleaner {
public:
    FragmentCleaner(std::string_view source, bool xhtml, bool keepIds)
        : mSource(source), mMaxWritten(HtmlParsedTree::writtenBound(source.size())), mXhtml(xhtml),
          mKeepIds(keepIds) {}

    void walkChildren(const GumboNode* node) {
        const GumboVector& children = node->v.element.children;
        for (unsigned int i = 0; i < children.length; ++i) walk(static_cast<const GumboNode*>(children.data[i]));
    }

    bool sourceIsClean() {
        if (!mClean || hasStrayEndTag()) return false;
        std::sort(mSpans.begin(), mSpans.end());
        std::size_t covered = 0;
        for (const auto& [start, length] : mSpans) {
            if (start > covered && !isBlank(mSource.substr(covered, start - covered))) return false;
            covered = std::max(covered, start + length);
        }
        return covered >= mSource.size() || isBlank(mSource.substr(covered));
    }

    const std::string& output() const { return mOut; }
    /// True once the output went past its bound (HtmlParsedTree::writtenBound); it is then cut short.
    bool isOverBound() const { return mOut.size() > mMaxWritten; }
    /// The tags written: the output, cleaned again, is read within the bound on tags only when
    /// it holds no more than the source may.
    long tagsWritten() const { return mTags; }

private:
    void walk(const GumboNode* node) {
        if (isOverBound()) return;
        switch (node->type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE:
                noteSpan(node->v.text.original_text);
                appendEscaped(mOut, node->v.text.text, false, mXhtml);
                return;
            case GUMBO_NODE_ELEMENT:
                walkElement(node);
                return;
            default: // comments, CDATA of foreign content, templates
                mClean = false;
                return;
        }
    }

    void walkElement(const GumboNode* node) {
        const GumboElement& element = node->v.element;
        if (element.tag_namespace != GUMBO_NAMESPACE_HTML || isDroppedWithContent(element.tag) ||
            (element.tag == GUMBO_TAG_IFRAME && isBlankFrame(node))) {
            mClean = false;
            return;
        }
        noteSpan(element.original_tag);
        noteSpan(element.original_end_tag);
        noteEndTag(element.original_end_tag);
        if (!isAllowedTag(element.tag)) {
            mClean = false;
            walkChildren(node);
            return;
        }
        if ((node->parse_flags & ~GUMBO_INSERTION_IMPLICIT_END_TAG) != 0 ||
            (!isVoid(element.tag) && !hasOptionalEndTag(element.tag) && !isEndedByItsOwnTag(element))) {
            mClean = false;
        }
        writeElement(node);
    }

    void writeElement(const GumboNode* node) {
        const GumboElement& element = node->v.element;
        if (element.tag == GUMBO_TAG_A && mOpenLink >= 0) endOpenLink();
        writeStartTag(element);
        if (isVoid(element.tag)) {
            mOut += mXhtml ? "/>" : ">";
            return;
        }
        mOut += '>';
        if (element.tag == GUMBO_TAG_PRE && startsWithLineFeed(node)) mOut += '\n';
        mOpen.push_back({&element, false});
        const std::ptrdiff_t around = mOpenLink;
        if (element.tag == GUMBO_TAG_TD || element.tag == GUMBO_TAG_TH || element.tag == GUMBO_TAG_CAPTION) {
            mOpenLink = -1;
        } else if (element.tag == GUMBO_TAG_A) {
            mOpenLink = static_cast<std::ptrdiff_t>(mOpen.size()) - 1;
        }
        // What an iframe holds is text that no browser shows; written back, it would be
        // escaped once more at every cleaning.
        if (element.tag == GUMBO_TAG_IFRAME) {
            if (element.children.length > 0) mClean = false;
        } else {
            walkChildren(node);
        }
        mOpenLink = around >= 0 && !mOpen[static_cast<std::size_t>(around)].ended ? around : -1;
        const bool ended = mOpen.back().ended;
        mOpen.pop_back();
        if (!ended) writeEndTag(element.tag);
    }

    void writeStartTag(const GumboElement& element) {
        mOut += '<';
        mOut += gumbo_normalized_tagname(element.tag);
        writeAttributes(element);
        ++mTags;
    }

    void writeEndTag(GumboTag tag) {
        mOut += "</";
        mOut += gumbo_normalized_tagname(tag);
        mOut += '>';
        ++mTags;
    }

    /// Ends the link open since the last table cell or caption, where the tree holds a link
    /// inside it. The parser builds such a tree only around a table or inside an element left
    /// out here (marquee), and never reads one back from its tags: it ends the outer link at the
    /// inner one and copies it into the blocks between, so the form written would change at
    /// each cleaning, more with each level of nesting. Written as the parser reads it instead:
    /// the elements open inside the outer link end with it and open again without it, and the
    /// inner link, and what follows it, stand outside it.
    void endOpenLink() {
        mClean = false;
        const auto link = static_cast<std::size_t>(mOpenLink);
        for (std::size_t i = mOpen.size(); i-- > link;) writeEndTag(mOpen[i].element->tag);
        mOpen[link].ended = true;
        for (std::size_t i = link + 1; i < mOpen.size(); ++i) {
            writeStartTag(*mOpen[i].element);
            mOut += '>';
        }
        mOpenLink = -1;
    }

    void writeAttributes(const GumboElement& element) {
        for (unsigned int i = 0; i < element.attributes.length; ++i) {
            const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
            if (!isAllowedAttribute(*attribute, mKeepIds)) {
                mClean = false;
                continue;
            }
            mOut += ' ';
            mOut += attribute->name;
            mOut += "=\"";
            appendEscaped(mOut, attribute->value, true, mXhtml);
            mOut += '"';
        }
    }

    void noteSpan(const GumboStringPiece& piece) {
        if (piece.data == nullptr || piece.length == 0) return;
        const char* begin = mSource.data();
        if (piece.data < begin || piece.data + piece.length > begin + mSource.size()) return;
        mSpans.emplace_back(static_cast<std::size_t>(piece.data - begin), piece.length);
    }

    void noteEndTag(const GumboStringPiece& piece) {
        if (piece.data == nullptr || piece.length == 0) return;
        const char* begin = mSource.data();
        if (piece.data < begin || piece.data + piece.length > begin + mSource.size()) return;
        mEndTags.push_back(static_cast<std::size_t>(piece.data - begin));
    }

    /// An end tag that closes nothing is skipped by the parser but lies inside a text node's
    /// span, so the spans alone would keep it. Every "</" + letter of the source must be the
    /// end tag of an element.
    bool hasStrayEndTag() {
        std::sort(mEndTags.begin(), mEndTags.end());
        for (std::size_t at = mSource.find("</"); at != std::string_view::npos; at = mSource.find("</", at + 2)) {
            if (at + 2 < mSource.size() && std::isalpha(static_cast<unsigned char>(mSource[at + 2])) &&
                !std::binary_search(mEndTags.begin(), mEndTags.end(), at)) {
                return true;
            }
        }
        return false;
    }

    static bool isBlank(std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20; });
    }

    std::string_view mSource;
    std::string mOut;
    std::size_t mMaxWritten;
    std::vector<std::pair<std::size_t, std::size_t>> mSpans;
    std::vector<std::size_t> mEndTags;
    long mTags = 0;
    /// An element written whose end tag is still to come; `ended` once it was ended early.
    struct OpenElement {
        const GumboElement* element;
        bool ended;
    };
    std::vector<OpenElement> mOpen;
    /// The place in mOpen of the link open since the last table cell or caption; -1 for none.
    std::ptrdiff_t mOpenLink = -1;
    bool mXhtml;
    bool mKeepIds;
    bool mClean = true;
};

constexpr long kMaxTags = 20000;

/// Whether the parser reads the character as U+FFFD: a control character other than white
/// space and NUL, or a noncharacter.
bool readAsReplacement(char32_t c) {
    if (c < 0x20) return c != 0 && c != '\t' && c != '\n' && c != '\f' && c != '\r';
    return (c >= 0x7F && c <= 0x9F) || (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

/// The text as the parser reads text: line ends as line feeds, NUL left out, other control
/// characters and noncharacters as U+FFFD; in UTF-8.
std::string asParsedText(std::string_view utf8) {
    std::string text;
    text.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        if (c == '\r') {
            text += '\n';
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n') ++i;
        } else if (readAsReplacement(c)) {
            text += "\xEF\xBF\xBD";
        } else if (c != 0) {
            text.append(utf8.substr(i, length));
        }
        i += length;
    }
    return text;
}

/// The whole fragment as text: what is shown of one that cannot be read within the bounds. As
/// XHTML, the text the parser would read from it, so that the text cleaned again stays the same.
String escapedWhole(const String& html, const std::string& source, bool xhtml) {
    if (!xhtml) return HtmlUtils::escapeHtml(html);
    std::string text;
    appendEscaped(text, asParsedText(source), false, true);
    return String::fromUtf8(text);
}

} // namespace

String HtmlUtils::shownAsText(const String& html, bool xhtml) { return escapedWhole(html, html.toUtf8(), xhtml); }

String HtmlUtils::cleanWithParser(const String& html, bool xhtml, bool keepIds) {
    if (html.isNull() || html.isEmpty()) return html;
    const std::string source = html.toUtf8();
    // A fragment of more tags than any feed item holds is shown as text unread, and so is one
    // the reader of outside markup cannot read within its bounds (too deep, or a tree far larger
    // than its text) or whose cleaned form would be far larger than its text or hold more tags.
    if (std::count(html.begin(), html.end(), u'<') > kMaxTags) return escapedWhole(html, source, xhtml);
    const HtmlParsedTree tree(source, true);
    if (!tree.isRead()) return escapedWhole(html, source, xhtml);
    FragmentCleaner cleaner(source, xhtml, keepIds);
    cleaner.walkChildren(&tree.root());
    if (cleaner.isOverBound()) return escapedWhole(html, source, xhtml);
    if (!xhtml && cleaner.sourceIsClean()) return html;
    if (cleaner.tagsWritten() > kMaxTags) return escapedWhole(html, source, xhtml);
    return String::fromUtf8(cleaner.output());
}

} // namespace common
