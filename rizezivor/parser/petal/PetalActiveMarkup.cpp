#include "rizezivor/parser/petal/PetalActiveMarkup.h"

#include "common/utils/CssReading.h"
#include "rizezivor/parser/petal/PetalAddress.h"

#include <algorithm>
#include <array>
#include <string>

namespace rizezivor {

namespace {

constexpr std::array<std::string_view, 11> kActiveElements{
    "script", "noscript", "iframe", "frame", "frameset", "object", "embed", "applet", "noembed", "noframes", "portal"};

constexpr std::array<std::string_view, 3> kScriptSchemes{"javascript:", "vbscript:", "data:text/html"};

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

/// The CSS without white space and backslashes, in lower case, as a reader that knows neither
/// escapes nor comments would take it.
std::string readCssAsText(std::string_view css) {
    std::string read;
    for (char c : css) {
        if (static_cast<unsigned char>(c) > 0x20 && c != '\\') read.push_back(c);
    }
    return lowerAsciiText(read);
}

} // namespace

bool PetalActiveMarkup::cssHoldsScriptAddress(std::string_view css) {
    const std::string asCss = lowerAsciiText(common::CssReading::readAsCss(css));
    const std::string asText = readCssAsText(css);
    return std::any_of(kScriptSchemes.begin(), kScriptSchemes.end(), [&](std::string_view scheme) {
        return asCss.find(scheme) != std::string::npos || asText.find(scheme) != std::string::npos;
    });
}

bool PetalActiveMarkup::cssNamesOutsideAddress(std::string_view css) { return common::CssReading::namesOtherHost(css); }

} // namespace rizezivor
