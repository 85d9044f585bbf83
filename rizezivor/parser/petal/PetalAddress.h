#pragma once

#include <string_view>

namespace rizezivor {

/// An address in an illustrated book's markup (UTF-8, entities decoded), read as a browser reads
/// it: white space and control characters at its ends and tabs and line ends inside left out,
/// the scheme in any letter case, a data address by its media type with white space and
/// parameters left out ("data: Text/HTML;x,..." is HTML).
class PetalAddress {
public:
    enum class Kind {
        /// A relative address that stays inside the book's folder.
        InsideBook,
        /// "#..." inside the page.
        Fragment,
        /// An http or https page (only a link may lead there).
        Web,
        /// mailto: or tel:.
        Contact,
        /// data: with a raster picture's type, which runs nothing.
        PictureData,
        /// Anything else: a script's address, a data document (HTML, XHTML, SVG, XML ...), an
        /// absolute or host-relative path, another scheme.
        Other,
    };

    static Kind of(std::string_view address);
    /// True for an address that runs a script where it is opened: javascript:, vbscript:, or a
    /// data document that can hold one.
    static bool runsScript(std::string_view address);
    /// What a link (a or area href) may lead to: a place in the book or the page, a web page, a
    /// contact.
    static bool isLink(std::string_view address);
    /// What a page may load (a picture, a sheet, a recording): the book's own files, and
    /// pictures written in the address.
    static bool isBookResource(std::string_view address);
};

} // namespace rizezivor
