#include "platform/web/WebAddress.h"

#include "platform/ui/Url.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

namespace {

std::string asciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

/// Printable ASCII without "\": the characters both readers treat alike.
bool hasOnlyPlainCharacters(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c > 0x20 && c < 0x7f && c != '\\'; });
}

std::vector<std::string_view> labelsOf(std::string_view host) {
    std::vector<std::string_view> labels;
    std::size_t start = 0;
    while (true) {
        std::size_t dot = host.find('.', start);
        labels.push_back(host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return labels;
        start = dot + 1;
    }
}

/// A decimal 0..255 written without leading zeros.
bool isOctet(std::string_view label) {
    if (label.empty() || label.size() > 3 || !std::all_of(label.begin(), label.end(), isDigit)) return false;
    if (label.size() > 1 && label[0] == '0') return false;
    int value = 0;
    std::from_chars(label.data(), label.data() + label.size(), value);
    return value <= 255;
}

/// The engine reads a host whose last label looks numeric as an IPv4 number in any of several
/// forms (octal, hex, fewer parts); GLib keeps the text. Only the plain dotted quad reads alike.
bool isPlainHostName(std::string_view host) {
    if (host.empty()) return false;
    for (char c : host) {
        if (!isLetter(c) && !isDigit(c) && c != '-' && c != '.') return false;
    }
    std::vector<std::string_view> labels = labelsOf(host);
    if (labels.size() > 1 && labels.back().empty()) labels.pop_back();  // one trailing dot
    if (std::any_of(labels.begin(), labels.end(), [](std::string_view l) { return l.empty(); })) return false;
    const std::string_view last = labels.back();
    const bool numeric = isDigit(last[0]);
    if (!numeric) return true;
    return labels.size() == 4 && host.back() != '.' && std::all_of(labels.begin(), labels.end(), isOctet);
}

bool isPlainIpv6(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) { return isHexDigit(c) || c == ':' || c == '.'; });
}

/// The port text: 1 to 5 digits up to 65535.
std::optional<int> readPort(std::string_view text) {
    if (text.empty() || text.size() > 5 || !std::all_of(text.begin(), text.end(), isDigit)) return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    if (value > 65535) return std::nullopt;
    return value;
}

/// Host and written port of an authority; none when the two readers could differ on it.
std::optional<WebOrigin> readAuthority(std::string_view authority) {
    // User info and escapes are where the readings part: refuse both outright.
    if (authority.find('@') != std::string_view::npos || authority.find('%') != std::string_view::npos) {
        return std::nullopt;
    }
    WebOrigin origin;
    std::string_view portText;
    bool hasPort = false;
    if (!authority.empty() && authority[0] == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view host = authority.substr(1, close - 1);
        if (!isPlainIpv6(host)) return std::nullopt;
        origin.host = asciiLower(std::string(host));
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty()) {
            if (rest[0] != ':') return std::nullopt;
            portText = rest.substr(1);
            hasPort = true;
        }
    } else {
        std::size_t colon = authority.find(':');
        std::string_view host = authority.substr(0, colon);
        if (!isPlainHostName(host)) return std::nullopt;
        origin.host = asciiLower(std::string(host));
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            hasPort = true;
        }
    }
    if (hasPort) {
        std::optional<int> port = readPort(portText);
        if (!port) return std::nullopt;
        origin.port = *port;
    }
    return origin;
}

}  // namespace

std::optional<WebOrigin> webOriginOf(const common::String& address) {
    if (address.isNull() || address.isEmpty()) return std::nullopt;
    const std::string text = address.toUtf8();
    if (!hasOnlyPlainCharacters(text)) return std::nullopt;
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    const std::string scheme = asciiLower(text.substr(0, colon));
    if (scheme != "http" && scheme != "https") return std::nullopt;
    // Without "//" the engine still finds a host in "http:example.org"; GLib finds a path.
    if (text.compare(colon + 1, 2, "//") != 0) return std::nullopt;
    const std::size_t start = colon + 3;
    const std::size_t end = text.find_first_of("/?#", start);
    std::optional<WebOrigin> origin =
        readAuthority(std::string_view(text).substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (!origin) return std::nullopt;
    origin->scheme = scheme;
    // GLib's reading must come out the same; anything else is a case the checks above missed.
    const std::optional<Url> parsed = Url::parse(address);
    if (!parsed || asciiLower(parsed->host.toUtf8()) != origin->host || parsed->port != origin->port) {
        return std::nullopt;
    }
    if (origin->port < 0) origin->port = scheme == "https" ? 443 : 80;
    return origin;
}

bool isSameWebOrigin(const common::String& address, const common::String& other) {
    const std::optional<WebOrigin> first = webOriginOf(address);
    const std::optional<WebOrigin> second = webOriginOf(other);
    return first && second && *first == *second;
}

bool isLoadableWebAddress(const common::String& address) {
    const std::optional<WebOrigin> origin = webOriginOf(address);
    if (!origin) return false;
    if (origin->scheme == "https") return true;
    // Plain http carries pages anyone on the way can change: only local test servers use it.
    return origin->host == "127.0.0.1" || origin->host == "::1" || origin->host == "localhost";
}

}  // namespace platform
