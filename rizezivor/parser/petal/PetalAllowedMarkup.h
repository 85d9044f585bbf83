#pragma once

#include <string_view>

namespace rizezivor {

/// The markup an illustrated book's page may keep: the elements, attributes and addresses a
/// book's page needs, everything else left out (names in lower case, as the parser gives them).
/// Nothing kept asks a host for anything: the addresses a page loads stay inside the book's
/// folder (PetalAddress), and CSS that names another host goes whole (PetalActiveMarkup).
class PetalAllowedMarkup {
public:
    enum class Element {
        Kept,
        /// An HTML element not on the list: its content stays, the element goes.
        ContentOnly,
        /// An SVG or MathML element not on the list goes with its content, which a browser
        /// could read otherwise outside it.
        LeftOut,
    };

    static Element element(std::string_view name, bool html);
    /// Whether the element may carry the attribute, and the value where it is an address (an
    /// address attribute kept only with an address of the kind its element may use).
    static bool keepsAttribute(std::string_view element, std::string_view name, std::string_view value);
    /// An attribute whose value CSS reads, which may name an address (style, fill, mask ...).
    static bool isCssValued(std::string_view name);
};

} // namespace rizezivor
