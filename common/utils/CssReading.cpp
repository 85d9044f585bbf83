#include "common/utils/CssReading.h"

#include "common/utils/CssTokenizer.h"

#include <algorithm>
#include <array>

namespace common {

namespace {

using CssType = CssToken::Type;

/// Schemes loaded from another host.
constexpr std::array<std::string_view, 8> kCssFetchedSchemes{"http:", "https:", "ftp:", "file:",
                                                          "blob:", "ws:",    "wss:", "filesystem:"};

std::string lowerCssAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

bool isCssSkipped(const CssToken& token) { return token.type == CssType::Comment || token.type == CssType::Whitespace; }

/// The token as CSS reads it.
std::string cssReadingOf(const CssToken& token) {
    switch (token.type) {
        case CssType::Comment:
        case CssType::Whitespace: return {};
        case CssType::Function: return token.value + "(";
        case CssType::AtKeyword: return "@" + token.value;
        case CssType::Hash: return "#" + token.value;
        case CssType::Url: return "url(" + token.value + ")";
        case CssType::BadUrl: return "url(" + token.value;
        default: return token.value;
    }
}

} // namespace

std::string CssReading::readAsCss(std::string_view css) {
    std::string read;
    CssTokenizer tokenizer(css);
    CssToken token;
    while (tokenizer.next(token)) {
        for (char c : cssReadingOf(token)) {
            if (static_cast<unsigned char>(c) > 0x20) read.push_back(c);
        }
    }
    return read;
}

bool CssReading::namesOtherHost(std::string_view css) {
    std::string read = lowerCssAscii(readAsCss(css));
    std::replace(read.begin(), read.end(), '\\', '/');
    if (read.find("//") != std::string::npos) return true;
    return std::any_of(kCssFetchedSchemes.begin(), kCssFetchedSchemes.end(),
                       [&](std::string_view scheme) { return read.find(scheme) != std::string::npos; });
}

std::vector<std::string> CssReading::importedAddresses(std::string_view css) {
    std::vector<CssToken> tokens = CssTokenizer::tokensOf(css);
    tokens.erase(std::remove_if(tokens.begin(), tokens.end(), isCssSkipped), tokens.end());
    std::vector<std::string> addresses;
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].type != CssType::AtKeyword || lowerCssAscii(tokens[i].value) != "import") continue;
        const CssToken& address = tokens[i + 1];
        if (address.type == CssType::String || address.type == CssType::Url) {
            addresses.push_back(address.value);
        } else if (address.type == CssType::Function && lowerCssAscii(address.value) == "url" && i + 2 < tokens.size() &&
                   tokens[i + 2].type == CssType::String) {
            addresses.push_back(tokens[i + 2].value);
        }
    }
    return addresses;
}

} // namespace common
