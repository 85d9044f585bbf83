#include "rizezivor/parser/petal/PetalTreeWriter.h"

#include "common/text/String.h"
#include "rizezivor/parser/petal/PetalActiveMarkup.h"
#include "rizezivor/parser/petal/PetalAddress.h"
#include "rizezivor/parser/petal/PetalAllowedMarkup.h"
#include "rizezivor/parser/petal/PetalPageCleaner.h"
#include "rizezivor/parser/petal/PetalStyleText.h"

#include <algorithm>
#include <string>

namespace rizezivor {

using common::String;

const PetalBookFiles PetalTreeWriter::kNoFiles;

namespace {

std::string lowerAsciiName(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

/// A name that reads back as itself: a letter, then letters, digits, "-", "_", ":" and ".".
bool isWritableName(std::string_view name) {
    if (name.empty() || !((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z'))) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == ':' || c == '.';
    });
}

bool isVoidHtmlElement(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_AREA: case GUMBO_TAG_BASE: case GUMBO_TAG_BASEFONT: case GUMBO_TAG_BGSOUND:
        case GUMBO_TAG_BR: case GUMBO_TAG_COL: case GUMBO_TAG_EMBED: case GUMBO_TAG_FRAME: case GUMBO_TAG_HR:
        case GUMBO_TAG_IMAGE: case GUMBO_TAG_IMG: case GUMBO_TAG_INPUT: case GUMBO_TAG_KEYGEN: case GUMBO_TAG_LINK:
        case GUMBO_TAG_META: case GUMBO_TAG_PARAM: case GUMBO_TAG_SOURCE: case GUMBO_TAG_TRACK: case GUMBO_TAG_WBR:
            return true;
        default:
            return false;
    }
}

/// The element's name as it is written: HTML's in lower case, SVG's in their own letter case.
std::string writtenElementName(const GumboElement& element) {
    GumboStringPiece piece = element.original_tag;
    if (piece.length > 0) gumbo_tag_from_original_text(&piece);
    if (element.tag_namespace == GUMBO_NAMESPACE_SVG && piece.length > 0) {
        if (const char* svg = gumbo_normalize_svg_tagname(&piece)) return svg;
    }
    if (element.tag != GUMBO_TAG_UNKNOWN) return gumbo_normalized_tagname(element.tag);
    return lowerAsciiName(std::string_view(piece.data, piece.length));
}

std::string writtenAttributeName(const GumboAttribute& attribute) {
    const std::string name = attribute.name;
    switch (attribute.attr_namespace) {
        case GUMBO_ATTR_NAMESPACE_XLINK: return "xlink:" + name;
        case GUMBO_ATTR_NAMESPACE_XML: return "xml:" + name;
        case GUMBO_ATTR_NAMESPACE_XMLNS: return name == "xmlns" ? name : "xmlns:" + name;
        default: return name;
    }
}

/// The length of the UTF-8 character at i when the parser would read it otherwise written as
/// it stands (a control character other than tab, line feed and form feed, which it reads as
/// U+FFFD or a line feed, or a noncharacter, which it reads as U+FFFD); 0 for any other. Such
/// a character in the tree came from a reference, and is written as one.
std::size_t readOtherwiseLength(std::string_view text, std::size_t i, char32_t& code) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0x80 && lead < 0xC0) return 0;  // within a character
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (i + length > text.size()) return 0;
    code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    const bool control = (code < 0x20 && code != '\t' && code != '\n' && code != '\f') || (code >= 0x7F && code <= 0x9F);
    const bool noncharacter = (code >= 0xFDD0 && code <= 0xFDEF) || (code & 0xFFFE) == 0xFFFE;
    return control || noncharacter ? length : 0;
}

/// Text and values with every character a later scan could take for markup or a value's end
/// written as a reference, and so every character the parser would read otherwise as it stands.
void appendEscaped(std::string& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        char32_t code = 0;
        if (const std::size_t length = readOtherwiseLength(text, i, code); length > 0) {
            out.append("&#").append(std::to_string(static_cast<unsigned long>(code))).append(1, ';');
            i += length - 1;
            continue;
        }
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default:
                if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
                    out += "&nbsp;";
                    ++i;
                } else {
                    out += c;
                }
        }
    }
}

/// The text without the lines that hold only spaces and tabs, where a line starts after a line
/// feed (or at the start when the text starts a line).
std::string withoutBlankLines(std::string_view text, bool atLineStart) {
    std::string kept;
    std::size_t i = 0;
    while (i < text.size()) {
        if (atLineStart) {
            std::size_t end = i;
            while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
            if (end < text.size() && text[end] == '\r') ++end;
            if (end < text.size() && text[end] == '\n') {
                i = end + 1;
                continue;
            }
        }
        kept += text[i];
        atLineStart = text[i] == '\n';
        ++i;
    }
    return kept;
}

const GumboAttribute* attributeOf(const GumboElement& element, const char* name) {
    return gumbo_get_attribute(&element.attributes, name);
}

/// The parser drops one line feed right after these start tags.
bool dropsLeadingLineFeed(const GumboElement& element) {
    return element.tag == GUMBO_TAG_PRE || element.tag == GUMBO_TAG_TEXTAREA || element.tag == GUMBO_TAG_LISTING ||
           element.tag == GUMBO_TAG_XMP;
}

bool startsWithLineFeed(const GumboNode& node) {
    const GumboVector& children = node.v.element.children;
    if (children.length == 0) return false;
    const auto& first = *static_cast<const GumboNode*>(children.data[0]);
    return (first.type == GUMBO_NODE_TEXT || first.type == GUMBO_NODE_WHITESPACE) && first.v.text.text[0] == '\n';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) text.remove_suffix(1);
    return text;
}

bool isEditorElement(const std::string& name) { return name == "div" || name == "span" || name == "img"; }

/// Parts the parser moved out of a table or made again (a formatting element reopened, or
/// split around a block): written where it put them, they may read back elsewhere.
constexpr unsigned int kMovedOrMadeAgain = GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT |
                                           GUMBO_INSERTION_ADOPTION_AGENCY_CLONED |
                                           GUMBO_INSERTION_ADOPTION_AGENCY_MOVED | GUMBO_INSERTION_FOSTER_PARENTED;

} // namespace

void PetalTreeWriter::writeChildren(const GumboNode& parent, bool inForeign) {
    // The tree is walked with a stack of its own: a page nests as deep as its parser let it.
    mOpen.clear();
    mOpen.push_back(Open{&parent, inForeign, Text::Escaped});
    while (!mOpen.empty()) {
        if (mOut.size() - mBegin > mMaxWritten) {
            mOverBound = true;
            mOpen.clear();
            return;
        }
        Open& open = mOpen.back();
        const GumboVector& children = open.node->v.element.children;
        if (open.next == children.length) {
            const Open done = std::move(open);
            mOpen.pop_back();
            if (!done.closingName.empty()) writeEnd(done);
            const auto around = static_cast<std::size_t>(done.linkAround);
            mOpenLink = done.linkAround >= 0 && around < mOpen.size() && !mOpen[around].closingName.empty()
                            ? done.linkAround
                            : -1;
            continue;
        }
        const auto& child = *static_cast<const GumboNode*>(children.data[open.next++]);
        writeNode(child, open.foreign, open.text);
    }
}

void PetalTreeWriter::writeNode(const GumboNode& node, bool inForeign, Text text) {
    noteSourceOrder(node);
    switch (node.type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            if (node.type == GUMBO_NODE_CDATA && text == Text::TextOnly) return;
            writeText(node.v.text.text, text == Text::Style ? Text::Style : Text::Escaped);
            return;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            // A style's text only, whatever else the parser put into it.
            if (text != Text::TextOnly) writeElement(node, inForeign);
            return;
        default:  // comments
            return;
    }
}

void PetalTreeWriter::noteSourceOrder(const GumboNode& node) {
    if ((node.parse_flags & kMovedOrMadeAgain) != 0) mReshaped = true;
    // A part read from the text that stands before one read earlier was moved by the parser.
    const bool element = node.type == GUMBO_NODE_ELEMENT || node.type == GUMBO_NODE_TEMPLATE;
    const GumboStringPiece& read = element ? node.v.element.original_tag : node.v.text.original_text;
    if (read.length == 0) return;
    const unsigned int at = element ? node.v.element.start_pos.offset : node.v.text.start_pos.offset;
    if (at < mLastRead) mReshaped = true;
    mLastRead = std::max(mLastRead, at);
}

void PetalTreeWriter::writeText(std::string_view text, Text kind) {
    std::string kept;
    if (mRules == Rules::StoryPage) {
        kept = withoutBlankLines(text, mOut.size() == mBegin || mOut.back() == '\n');
        text = kept;
    }
    if (kind == Text::Style) {
        PetalStyleText::append(mOut, text);
    } else {
        appendEscaped(mOut, text);
    }
}

void PetalTreeWriter::writeElement(const GumboNode& node, bool inForeign) {
    const GumboElement& element = node.v.element;
    const std::string written = writtenElementName(element);
    const bool html = element.tag_namespace == GUMBO_NAMESPACE_HTML;
    if (leavesOut(element, written, html)) return;
    const bool foreign = inForeign || !html;
    const std::string lowerName = lowerAsciiName(written);
    const PetalAllowedMarkup::Element allowed = PetalAllowedMarkup::element(lowerName, html);
    if (allowed == PetalAllowedMarkup::Element::LeftOut) return;
    // An element not on the list, a tag that would not read back as itself, and plaintext,
    // which no end tag closes, give their content only.
    if (allowed == PetalAllowedMarkup::Element::ContentOnly || !isWritableName(written) ||
        (html && element.tag == GUMBO_TAG_PLAINTEXT)) {
        mReshaped = true;
        mOpen.push_back(Open{&node, foreign, Text::Escaped});
        mOpen.back().linkAround = mOpenLink;
        return;
    }
    // An xmp shows its text as a pre does: written so, its text can be escaped. (The parser
    // keeps some in SVG that a browser reads as HTML.)
    const std::string name = lowerName == "xmp" ? std::string("pre") : written;
    const bool link = html && element.tag == GUMBO_TAG_A;
    if (link && mOpenLink >= 0) endOpenLink();
    const std::size_t start = mOut.size();
    mOut += '<';
    mOut += name;
    writeAttributes(element, name);
    mOut += '>';
    if (html && isVoidHtmlElement(element.tag)) return;
    if ((name == "pre" || (html && dropsLeadingLineFeed(element))) && startsWithLineFeed(node)) mOut += '\n';
    // The parser gives an HTML style's text as it stood, "<" and all; a style the parser keeps
    // in SVG may be an HTML one to a browser: text only, escaped, reads the same as either.
    Text text = Text::Escaped;
    if (html && element.tag == GUMBO_TAG_STYLE) {
        text = Text::Style;
    } else if (lowerName == "style") {
        text = Text::TextOnly;
    }
    mOpen.push_back(Open{&node, foreign, text, 0, name, start, mOut.size(), mOpenLink});
    if (link) {
        mOpenLink = static_cast<std::ptrdiff_t>(mOpen.size()) - 1;
    } else if (html && (element.tag == GUMBO_TAG_TD || element.tag == GUMBO_TAG_TH || element.tag == GUMBO_TAG_CAPTION)) {
        mOpenLink = -1;
    }
}

void PetalTreeWriter::endOpenLink() {
    // The parser builds a link inside a link only around a table or inside an element left out
    // here (a marquee), and never reads one back from its tags: it ends the outer link at the
    // inner one and copies it into the blocks between, more with each level of nesting.
    mReshaped = true;
    const auto link = static_cast<std::size_t>(mOpenLink);
    for (std::size_t i = mOpen.size(); i-- > link;) {
        if (!mOpen[i].closingName.empty()) writeEnd(mOpen[i]);
    }
    mOpen[link].closingName.clear();
    for (std::size_t i = link + 1; i < mOpen.size(); ++i) {
        Open& open = mOpen[i];
        if (open.closingName.empty()) continue;
        open.start = mOut.size();
        mOut += '<';
        mOut += open.closingName;
        writeAttributes(open.node->v.element, open.closingName);
        mOut += '>';
        open.contentStart = mOut.size();
    }
    for (std::size_t i = link + 1; i < mOpen.size(); ++i) mOpen[i].linkAround = -1;
    mOpenLink = -1;
}

void PetalTreeWriter::writeEnd(const Open& open) {
    // An HTML style's text is checked again as written, which is what a browser reads as CSS.
    if (open.text == Text::Style && !isKeptStyle(std::string_view(mOut).substr(open.contentStart))) {
        mOut.resize(open.start);
        return;
    }
    mOut += "</";
    mOut += open.closingName;
    mOut += '>';
    if (mRules == Rules::StoryPage && open.closingName == "div") dropIfEmptyDiv(open.start);
}

bool PetalTreeWriter::leavesOut(const GumboElement& element, const std::string& name, bool html) const {
    // The parser keeps in SVG some elements that a browser takes out of it into HTML (a meta, an
    // img): the rules go by name, whatever the namespace the parser gave.
    const std::string lowerName = lowerAsciiName(name);
    if (PetalActiveMarkup::isActiveElement(lowerName)) return true;
    if (lowerName == "meta") {
        const GumboAttribute* equiv = attributeOf(element, "http-equiv");
        if (equiv && PetalActiveMarkup::isRefresh(equiv->value)) return true;
    }
    // A style sheet link is one only in HTML, and only to a sheet of the book (the app's page
    // writer puts the sheet in its place); a link of another kind (a preload, an icon ...) goes.
    if (lowerName == "link") {
        const GumboAttribute* rel = attributeOf(element, "rel");
        const GumboAttribute* href = attributeOf(element, "href");
        return !html || !rel || lowerAsciiName(trimmed(rel->value)) != "stylesheet" || !href ||
               PetalAddress::of(href->value) != PetalAddress::Kind::InsideBook;
    }
    // A style whose rules name a script's address, or could load from another host, goes whole.
    if (lowerName == "style") {
        std::string css;
        const GumboVector& children = element.children;
        for (unsigned int i = 0; i < children.length; ++i) {
            const auto& child = *static_cast<const GumboNode*>(children.data[i]);
            if (child.type == GUMBO_NODE_TEXT || child.type == GUMBO_NODE_WHITESPACE) css += child.v.text.text;
        }
        if (!isKeptStyle(css)) return true;
    }
    if (mRules != Rules::StoryPage || lowerName != "div") return false;
    const GumboAttribute* classes = attributeOf(element, "class");
    return classes && PetalPageCleaner::isDivHidden(String::fromUtf8(classes->value));
}

void PetalTreeWriter::writeAttributes(const GumboElement& element, const std::string& name) {
    for (unsigned int i = 0; i < element.attributes.length; ++i) {
        const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[i]);
        const std::string attributeName = writtenAttributeName(attribute);
        std::string value = attribute.value;
        if (!isWritableName(attributeName) || PetalActiveMarkup::isActiveAttribute(attributeName, value)) continue;
        const std::string lowerAttribute = lowerAsciiName(attributeName);
        if (!PetalAllowedMarkup::keepsAttribute(lowerAsciiName(name), lowerAttribute, value)) continue;
        if (PetalAllowedMarkup::isCssValued(lowerAttribute) && PetalActiveMarkup::cssNamesOutsideAddress(value)) continue;
        if (!keptValue(lowerAsciiName(name), attributeName, value)) continue;
        // A <use> of another document draws what that document holds: it must pass as the page does.
        if (lowerAsciiName(name) == "use" && (lowerAttribute == "href" || lowerAttribute == "xlink:href") &&
            !mFiles.keepsSvgUse(value)) {
            continue;
        }
        mOut += ' ';
        mOut += attributeName;
        mOut += "=\"";
        appendEscaped(mOut, value);
        mOut += '"';
    }
}

bool PetalTreeWriter::keptValue(const std::string& element, const std::string& name, std::string& value) const {
    if (mRules != Rules::StoryPage) return true;
    const bool classes = lowerAsciiName(name) == "class";
    if (isEditorElement(element)) {
        if (PetalPageCleaner::isAttrHidden(String::fromUtf8(name))) return false;
        if (classes) value = PetalPageCleaner::withoutHiddenClassNames(String::fromUtf8(value)).toUtf8();
    }
    // A class that names no class goes.
    return !(classes && std::all_of(value.begin(), value.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
    }));
}

bool PetalTreeWriter::isKeptStyle(std::string_view css) const { return mFiles.keepsStyle(css); }

void PetalTreeWriter::dropIfEmptyDiv(std::size_t start) {
    static constexpr std::string_view open = "<div>";
    static constexpr std::string_view close = "</div>";
    const std::string_view written = std::string_view(mOut).substr(start);
    if (written.substr(0, open.size()) != open) return;
    const std::string_view inside = written.substr(open.size(), written.size() - open.size() - close.size());
    const bool blank = std::all_of(inside.begin(), inside.end(), [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    });
    if (blank) mOut.resize(start);
}

} // namespace rizezivor
