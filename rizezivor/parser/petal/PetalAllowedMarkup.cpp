#include "rizezivor/parser/petal/PetalAllowedMarkup.h"

#include "rizezivor/parser/petal/PetalAddress.h"

#include <algorithm>
#include <array>

namespace rizezivor {

namespace {

template <std::size_t N>
bool isOneOf(const std::array<std::string_view, N>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool startsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

/// Text, its structure, tables, lists, pictures, recordings and the head's own.
constexpr std::array<std::string_view, 87> kHtmlElements{
    "a", "abbr", "address", "article", "aside", "audio", "b", "bdi", "bdo", "big", "blockquote", "br", "caption",
    "center", "cite", "code", "col", "colgroup", "data", "dd", "del", "details", "dfn", "div", "dl", "dt", "em",
    "figcaption", "figure", "font", "footer", "h1", "h2", "h3", "h4", "h5", "h6", "header", "hgroup", "hr", "i",
    "img", "ins", "kbd", "li", "link", "main", "mark", "meta", "nav", "ol", "p", "picture", "pre", "q", "rp", "rt",
    "ruby", "s", "samp", "section", "small", "source", "span", "strike", "strong", "style", "sub", "summary", "sup",
    "table", "tbody", "td", "tfoot", "th", "thead", "time", "title", "tr", "track", "tt", "u", "ul", "var", "video",
    "wbr", "xmp"};

/// SVG's shapes, text, paint and pictures (names as the parser writes them, in lower case);
/// no animation, which can set an attribute to anything, and no filter.
constexpr std::array<std::string_view, 28> kSvgElements{
    "svg", "g", "defs", "symbol", "use", "path", "rect", "circle", "ellipse", "line", "polyline", "polygon",
    "text", "tspan", "textpath", "lineargradient", "radialgradient", "stop", "clippath", "mask", "pattern",
    "image", "title", "desc", "marker", "foreignobject", "a", "style"};

/// MathML's presentation elements.
constexpr std::array<std::string_view, 27> kMathElements{
    "math", "mi", "mo", "mn", "ms", "mtext", "mrow", "msup", "msub", "msubsup", "mfrac", "msqrt", "mroot", "mspace",
    "mstyle", "mtable", "mtr", "mtd", "mover", "munder", "munderover", "mpadded", "mphantom", "menclose",
    "semantics", "annotation", "mglyph"};

/// Attributes of text, layout, tables, lists, media and the head.
constexpr std::array<std::string_view, 58> kHtmlAttributes{
    "id", "class", "title", "lang", "dir", "style", "hidden", "role", "translate", "xml:lang", "xml:space", "xmlns",
    "xmlns:xlink", "width", "height", "align", "valign", "border", "cellpadding", "cellspacing", "colspan", "rowspan",
    "span", "headers", "scope", "abbr", "nowrap", "bgcolor", "color", "face", "size", "frame", "rules", "summary",
    "start", "reversed", "type", "value", "alt", "href", "src", "hreflang", "name", "controls", "loop", "muted",
    "preload", "poster", "kind", "srclang", "label", "default", "rel", "media", "charset", "content", "datetime",
    "open"};

/// SVG's geometry, paint, text and references, and MathML's presentation.
constexpr std::array<std::string_view, 110> kForeignAttributes{
    "viewbox", "preserveaspectratio", "version", "x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "r", "rx", "ry", "fx",
    "fy", "d", "points", "pathlength", "transform", "fill", "fill-opacity", "fill-rule", "stroke", "stroke-width",
    "stroke-linecap", "stroke-linejoin", "stroke-miterlimit", "stroke-dasharray", "stroke-dashoffset",
    "stroke-opacity", "opacity", "display", "visibility", "clip-path", "clip-rule", "clippathunits", "mask",
    "maskunits", "maskcontentunits", "font-family", "font-size", "font-style", "font-weight", "text-anchor",
    "dominant-baseline", "alignment-baseline", "baseline-shift", "letter-spacing", "word-spacing", "text-decoration",
    "dx", "dy", "rotate", "textlength", "lengthadjust", "offset", "stop-color", "stop-opacity", "gradientunits",
    "gradienttransform", "spreadmethod", "patternunits", "patterncontentunits", "patterntransform", "markerwidth",
    "markerheight", "refx", "refy", "orient", "markerunits", "marker-start", "marker-mid", "marker-end",
    "xlink:href", "xlink:title", "startoffset", "method", "spacing", "overflow", "vector-effect", "paint-order",
    "shape-rendering", "text-rendering", "image-rendering", "writing-mode", "direction", "unicode-bidi",
    "mathvariant", "mathsize", "mathcolor", "mathbackground", "displaystyle", "scriptlevel", "fence", "separator",
    "stretchy", "symmetric", "largeop", "movablelimits", "accent", "accentunder", "lspace", "rspace",
    "linethickness", "columnalign", "rowalign", "columnspan", "notation", "encoding"};

constexpr std::array<std::string_view, 9> kCssValued{
    "style", "fill", "stroke", "clip-path", "mask", "marker-start", "marker-mid", "marker-end", "cursor"};

bool isAddressAttribute(std::string_view name) {
    return name == "href" || name == "src" || name == "xlink:href" || name == "poster";
}

/// An address attribute's value is kept when its element may use an address of that kind: a
/// link leads anywhere a reader may go, the rest loads from the book only (an SVG reference
/// also from the page).
bool keepsAddress(std::string_view element, std::string_view value) {
    if (element == "a" || element == "area") return PetalAddress::isLink(value);
    if (PetalAddress::isBookResource(value)) return true;
    const bool svgReference = element == "use" || element == "textpath" || element == "lineargradient" ||
                              element == "radialgradient" || element == "pattern";
    return svgReference && PetalAddress::of(value) == PetalAddress::Kind::Fragment;
}

} // namespace

PetalAllowedMarkup::Element PetalAllowedMarkup::element(std::string_view name, bool html) {
    if (html) {
        return isOneOf(kHtmlElements, name) ? Element::Kept : Element::ContentOnly;
    }
    // The parser keeps some HTML elements in SVG that a browser takes out into HTML.
    return isOneOf(kSvgElements, name) || isOneOf(kMathElements, name) || isOneOf(kHtmlElements, name)
               ? Element::Kept
               : Element::LeftOut;
}

bool PetalAllowedMarkup::keepsAttribute(std::string_view element, std::string_view name, std::string_view value) {
    const bool known = isOneOf(kHtmlAttributes, name) || isOneOf(kForeignAttributes, name) ||
                       startsWith(name, "data-") || startsWith(name, "aria-");
    if (!known) return false;
    return !isAddressAttribute(name) || keepsAddress(element, value);
}

bool PetalAllowedMarkup::isCssValued(std::string_view name) { return isOneOf(kCssValued, name); }

} // namespace rizezivor
