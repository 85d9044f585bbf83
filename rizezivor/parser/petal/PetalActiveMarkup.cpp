#include "rizezivor/parser/petal/PetalActiveMarkup.h"

#include "rizezivor/parser/petal/PetalAddress.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace rizezivor {

namespace {

constexpr std::array<std::string_view, 11> kActiveElements{
    "script", "noscript", "iframe", "frame", "frameset", "object", "embed", "applet", "noembed", "noframes", "portal"};

constexpr std::array<std::string_view, 3> kScriptSchemes{"javascript:", "vbscript:", "data:text/html"};

/// Schemes a page's CSS could load from another host with ("http:host/a" is read as "http://host/a").
constexpr std::array<std::string_view, 8> kFetchedSchemes{"http:", "https:", "ftp:", "file:",
                                                          "blob:", "ws:",    "wss:", "filesystem:"};

std::string lowerAsciiText(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return result;
}

/// The address as a browser takes it (PetalAddress), also after an opening quotation mark.
bool isScriptAddressValue(std::string_view value) {
    while (!value.empty() && static_cast<unsigned char>(value.front()) <= 0x20) value.remove_prefix(1);
    if (!value.empty() && (value[0] == '\'' || value[0] == '"')) value.remove_prefix(1);
    return PetalAddress::runsScript(value);
}

/// The hexadecimal digit's value; -1 for a character that is none.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// The characters of a CSS escape from just after its backslash, as CSS reads it; an escaped
/// character beyond ASCII stands as itself, which names no scheme.
std::size_t readCssEscape(std::string_view css, std::size_t at, std::string& out) {
    std::size_t end = at;
    std::uint32_t code = 0;
    while (end < css.size() && end - at < 6 && hexValue(css[end]) >= 0) {
        code = code * 16 + static_cast<std::uint32_t>(hexValue(css[end]));
        ++end;
    }
    if (end == at) {
        if (at < css.size()) out.push_back(css[at]);
        return at + 1;
    }
    if (end < css.size() && (css[end] == ' ' || css[end] == '\t' || css[end] == '\n')) ++end;
    out.push_back(code > 0 && code < 0x80 ? static_cast<char>(code) : '?');
    return end;
}

} // namespace

bool PetalActiveMarkup::isActiveElement(std::string_view name) {
    return std::find(kActiveElements.begin(), kActiveElements.end(), name) != kActiveElements.end();
}

bool PetalActiveMarkup::isActiveAttribute(std::string_view name, std::string_view value) {
    if (name.size() >= 2 && (name[0] == 'o' || name[0] == 'O') && (name[1] == 'n' || name[1] == 'N')) return true;
    if (isScriptAddressValue(value)) return true;
    const std::string lowerName = lowerAsciiText(name);
    if (lowerName == "style") return cssHoldsScriptAddress(value);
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

bool PetalActiveMarkup::isRefresh(std::string_view httpEquiv) {
    std::string_view value = httpEquiv;
    while (!value.empty() && static_cast<unsigned char>(value.front()) <= 0x20) value.remove_prefix(1);
    while (!value.empty() && static_cast<unsigned char>(value.back()) <= 0x20) value.remove_suffix(1);
    return lowerAsciiText(value) == "refresh";
}

namespace {

/// The CSS without white space, in lower case: as CSS reads it (escapes decoded, comments gone),
/// or as a reader that knows neither would (backslashes and comments left as characters).
std::string readCss(std::string_view css, bool asCss) {
    std::string read;
    for (std::size_t i = 0; i < css.size();) {
        if (asCss && css.substr(i, 2) == "/*") {
            const std::size_t end = css.find("*/", i + 2);
            i = end == std::string_view::npos ? css.size() : end + 2;
        } else if (asCss && css[i] == '\\') {
            i = readCssEscape(css, i + 1, read);
        } else {
            if (static_cast<unsigned char>(css[i]) > 0x20 && css[i] != '\\') read.push_back(css[i]);
            ++i;
        }
    }
    return lowerAsciiText(read);
}

} // namespace

bool PetalActiveMarkup::cssHoldsScriptAddress(std::string_view css) {
    return std::any_of(kScriptSchemes.begin(), kScriptSchemes.end(), [&](std::string_view scheme) {
        return readCss(css, true).find(scheme) != std::string::npos || readCss(css, false).find(scheme) != std::string::npos;
    });
}

bool PetalActiveMarkup::cssNamesOutsideAddress(std::string_view css) {
    std::string read = readCss(css, true);
    // The address reader takes "\" for "/": "\\host" is another host too.
    std::replace(read.begin(), read.end(), '\\', '/');
    if (read.find("//") != std::string::npos) return true;
    return std::any_of(kFetchedSchemes.begin(), kFetchedSchemes.end(),
                       [&](std::string_view scheme) { return read.find(scheme) != std::string::npos; });
}

} // namespace rizezivor
