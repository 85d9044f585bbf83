#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace common {

/// What a style sheet's text names, read token by token as CSS reads it (CssTokenizer), for
/// the cleaners of outside markup: comments count only outside strings and addresses, escapes
/// are decoded, and a line continued in a string is one line.
class CssReading {
public:
    /// The text CSS reads: every token's value in order (a function's name with its "(", an
    /// address within "url(...)"), comments and white space left out, and every code point below
    /// U+0021 left out too (one an escape or a string holds reads as the white space it is to
    /// an address, which leaves it out).
    static std::string readAsCss(std::string_view css);
    /// CSS that could load from another host, anywhere in what CSS reads of it, in any letter
    /// case: an address with a host ("//", also written with "\\", which an address reads as
    /// "/"), or with a scheme that is loaded from one (http:, file: ...; "http:host/a" is read
    /// as "http://host/a").
    static bool namesOtherHost(std::string_view css);
    /// The addresses its @import rules name (a string, or an address in "url(...)"), as CSS
    /// reads them.
    static std::vector<std::string> importedAddresses(std::string_view css);
};

} // namespace common
