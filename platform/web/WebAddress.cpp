#include "platform/web/WebAddress.h"

#include "platform/ui/Url.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

std::string asciiLower(const common::String& text) {
    std::string result = text.isNull() ? std::string() : text.toUtf8();
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return result;
}

}  // namespace

bool isLoadableWebAddress(const common::String& address) {
    if (address.isNull()) return false;
    const std::optional<Url> url = Url::parse(address);
    if (!url) return false;
    const std::string scheme = asciiLower(url->scheme);
    const std::string host = asciiLower(url->host);
    if (host.empty()) return false;
    if (scheme == "https") return true;
    // Plain http carries pages anyone on the way can change: only local test servers use it.
    return scheme == "http" && (host == "127.0.0.1" || host == "::1" || host == "[::1]" || host == "localhost");
}

}  // namespace platform
