#pragma once

#include <cstddef>
#include <string_view>

namespace common {

/// A first bound on how deep an HTML5 parser would nest the elements of a text, found in one
/// pass before the text is parsed: the parser's time grows with the tags times their depth, so
/// a text that nests thousands deep would hold its reading for minutes. The bound
/// that holds is the one on the tree the parser read (HtmlParsedTree); this scan only spares
/// the parser most of the texts that tree would exceed it with.
///
/// The scan keeps a stack of open elements as the parser would, leaving out void elements and
/// those that close themselves (p, li, td ...); "/>" closes an SVG or MathML element only, not
/// one inside their integration points (foreignObject, mtext ...) nor an HTML element that
/// takes the parser out of them. An end tag closes only an element that is open within its
/// scope, and a misnested formatting end tag (b, i, a ...) closes nothing, so the bound is
/// never far below the parser's depth.
///
/// The same scan counts the attributes of each tag as the parser's tokenizer splits them (a
/// repeated name too): the parser's time grows with the square of the attributes of one tag,
/// seconds for a tag of ten thousand.
class HtmlMarkupDepth {
public:
    enum class Finding {
        Within,
        /// Its elements would nest deeper than the bound.
        TooDeep,
        /// A tag holds more attributes than the bound.
        TooManyAttributes,
    };

    /// True when the elements of the UTF-8 text would nest more than `limit` deep.
    static bool exceeds(std::string_view html, std::size_t limit);
    /// What of the two bounds the UTF-8 text passes first, if any.
    static Finding scan(std::string_view html, std::size_t depthLimit, std::size_t attributeLimit);
};

} // namespace common
