#pragma once

#include <string_view>

namespace rizezivor {

/// What of an illustrated book's markup could run in the app's page or take it elsewhere, asked of
/// names and values as the HTML5 parser gives them (UTF-8, entities decoded).
class PetalActiveMarkup {
public:
    /// Scripts, frames and plug-ins: left out with everything inside them (the name in lower case).
    static bool isActiveElement(std::string_view name);
    /// An event attribute, or one whose address (for an animation's "values" any of its values,
    /// for a refresh's "content" the address after "url=", for "style" any address in its CSS)
    /// is a script's.
    static bool isActiveAttribute(std::string_view name, std::string_view value);
    /// A meta element's "http-equiv" that reloads the page or takes it elsewhere, whatever its address.
    static bool isRefresh(std::string_view httpEquiv);
    /// CSS that names a script's address anywhere, read as CSS reads it (escapes decoded, comments
    /// left out) or as a reader that knows neither escapes nor comments would.
    static bool cssHoldsScriptAddress(std::string_view css);
    /// CSS that could load from another host, read as CSS reads it (common::CssReading): an
    /// address with a host ("//", also written with "\\") or with a scheme that is loaded from
    /// one (http:, file: ...).
    static bool cssNamesOutsideAddress(std::string_view css);
};

} // namespace rizezivor
