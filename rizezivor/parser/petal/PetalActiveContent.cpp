#include "rizezivor/parser/petal/PetalActiveContent.h"

#include "common/io/InputLimits.h"
#include "rizezivor/parser/petal/PetalMarkupDepth.h"

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace rizezivor {

using common::String;

const int PetalActiveContent::kMaxNesting = common::InputLimits::MaxXmlDepth;

namespace {

/// Elements dropped with everything inside them: they run scripts, show frames or plug-ins.
constexpr std::array<std::string_view, 11> kActiveElements{
    "script", "noscript", "iframe", "frame", "frameset", "object", "embed", "applet", "noembed", "noframes", "portal"};

constexpr std::array<std::string_view, 3> kScriptSchemes{"javascript:", "vbscript:", "data:text/html"};

template <std::size_t N>
bool isListedName(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string lowerAsciiText(std::string_view text) {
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

/// The address as a browser takes it: without leading white space and control characters,
/// without tabs and line ends inside, in lower case.
bool isScriptAddressValue(std::string_view value) {
    std::string address;
    for (char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\t' || c == '\n' || c == '\r' || (address.empty() && byte <= 0x20)) continue;
        address.push_back(c);
    }
    address = lowerAsciiText(address);
    if (!address.empty() && (address[0] == '\'' || address[0] == '"')) address.erase(0, 1);
    return std::any_of(kScriptSchemes.begin(), kScriptSchemes.end(),
                       [&](std::string_view scheme) { return address.rfind(scheme, 0) == 0; });
}

/// An event attribute, or one whose address (for an animation's "values" any of its values,
/// for a refresh's "content" the address after "url=") is a script's.
bool isActiveAttribute(std::string_view name, std::string_view value) {
    if (name.size() >= 2 && (name[0] == 'o' || name[0] == 'O') && (name[1] == 'n' || name[1] == 'N')) return true;
    if (isScriptAddressValue(value)) return true;
    const std::string lowerName = lowerAsciiText(name);
    if (lowerName == "content") {
        // A refresh's address follows "url=".
        const std::size_t url = lowerAsciiText(value).find("url=");
        return url != std::string::npos && isScriptAddressValue(value.substr(url + 4));
    }
    if (lowerName != "values") return false;
    for (std::size_t start = 0; start <= value.size();) {
        const std::size_t end = std::min(value.find(';', start), value.size());
        if (isScriptAddressValue(value.substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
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
    return lowerAsciiText(std::string_view(piece.data, piece.length));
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

void appendHtmlEscaped(std::string& out, std::string_view text, bool inAttribute) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"' && inAttribute) {
            out += "&quot;";
        } else if (c == '\xC2' && i + 1 < text.size() && text[i + 1] == '\xA0') {
            out += "&nbsp;";
            ++i;
        } else {
            out += c;
        }
    }
}

/// Writes a parsed tree back as HTML, leaving out what could run.
class CleanTreeWriter {
public:
    explicit CleanTreeWriter(std::string& out) : mOut(out) {}

    void writeChildren(const GumboNode& parent, bool inForeign, bool rawText = false) {
        const GumboVector& children = parent.v.element.children;
        for (unsigned int i = 0; i < children.length; ++i) {
            writeNode(*static_cast<const GumboNode*>(children.data[i]), inForeign, rawText);
        }
    }

private:
    void writeNode(const GumboNode& node, bool inForeign, bool rawText) {
        switch (node.type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE:
            case GUMBO_NODE_CDATA:
                if (rawText) mOut += node.v.text.text;
                else appendHtmlEscaped(mOut, node.v.text.text, false);
                return;
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE:
                writeElement(node, inForeign);
                return;
            default:  // comments
                return;
        }
    }

    void writeElement(const GumboNode& node, bool inForeign) {
        const GumboElement& element = node.v.element;
        const std::string name = writtenElementName(element);
        if (isListedName(kActiveElements, lowerAsciiText(name))) return;
        const bool html = element.tag_namespace == GUMBO_NAMESPACE_HTML;
        const bool foreign = inForeign || !html;
        // A tag that would not read back as itself, and plaintext, which no end tag closes,
        // give their content only.
        if (!isWritableName(name) || (html && element.tag == GUMBO_TAG_PLAINTEXT)) {
            writeChildren(node, foreign);
            return;
        }
        mOut += '<';
        mOut += name;
        writeAttributes(element);
        mOut += '>';
        if (html && isVoidHtmlElement(element.tag)) return;
        if (html && keepsLeadingLineFeed(element) && startsWithLineFeed(node)) mOut += '\n';
        const bool raw = html && !inForeign && (element.tag == GUMBO_TAG_STYLE || element.tag == GUMBO_TAG_XMP);
        writeChildren(node, foreign, raw);
        mOut += "</";
        mOut += name;
        mOut += '>';
    }

    void writeAttributes(const GumboElement& element) {
        for (unsigned int i = 0; i < element.attributes.length; ++i) {
            const auto& attribute = *static_cast<const GumboAttribute*>(element.attributes.data[i]);
            const std::string name = writtenAttributeName(attribute);
            if (!isWritableName(name) || isActiveAttribute(name, attribute.value)) continue;
            mOut += ' ';
            mOut += name;
            mOut += "=\"";
            appendHtmlEscaped(mOut, attribute.value, true);
            mOut += '"';
        }
    }

    /// The parser drops one line feed right after these start tags.
    static bool keepsLeadingLineFeed(const GumboElement& element) {
        return element.tag == GUMBO_TAG_PRE || element.tag == GUMBO_TAG_TEXTAREA || element.tag == GUMBO_TAG_LISTING;
    }

    static bool startsWithLineFeed(const GumboNode& node) {
        const GumboVector& children = node.v.element.children;
        if (children.length == 0) return false;
        const auto& first = *static_cast<const GumboNode*>(children.data[0]);
        return (first.type == GUMBO_NODE_TEXT || first.type == GUMBO_NODE_WHITESPACE) && first.v.text.text[0] == '\n';
    }

    std::string& mOut;
};

/// Parses the text (as a body's content, or as a whole document) and hands the tree over.
template <typename Write>
String parseAndWrite(const String& html, bool fragment, Write write) {
    if (html.isNull()) return html;
    const std::string source = html.toUtf8();
    if (PetalMarkupDepth::exceeds(source, static_cast<std::size_t>(PetalActiveContent::kMaxNesting))) return String();
    GumboOptions options = kGumboDefaultOptions;
    // Each error the parser records copies its stack of open elements.
    options.max_errors = 0;
    if (fragment) {
        options.fragment_context = GUMBO_TAG_BODY;
        options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    }
    GumboOutput* output = gumbo_parse_with_options(&options, source.data(), source.size());
    std::string out;
    write(*output->root, out);
    gumbo_destroy_output(&options, output);
    return String::fromUtf8(out);
}

} // namespace

String PetalActiveContent::cleanBodyPart(const String& html) {
    return parseAndWrite(html, true, [](const GumboNode& root, std::string& out) { CleanTreeWriter(out).writeChildren(root, false); });
}

String PetalActiveContent::cleanHead(const String& html) {
    return parseAndWrite(html, false, [](const GumboNode& root, std::string& out) {
        out += "<head>";
        const GumboVector& children = root.v.element.children;
        for (unsigned int i = 0; i < children.length; ++i) {
            const auto& child = *static_cast<const GumboNode*>(children.data[i]);
            if (child.type == GUMBO_NODE_ELEMENT && child.v.element.tag == GUMBO_TAG_HEAD) {
                CleanTreeWriter(out).writeChildren(child, false);
            }
        }
        out += "</head>";
    });
}

} // namespace rizezivor
