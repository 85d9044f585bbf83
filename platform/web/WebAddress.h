#pragma once

#include "common/text/String.h"

#include <optional>
#include <string>

namespace platform {

/// Where a web address leads: scheme and host in lower case, the port filled in from the
/// scheme when none is written (80 for http, 443 for https).
struct WebOrigin {
    std::string scheme;
    std::string host;
    int port = -1;
    friend bool operator==(const WebOrigin&, const WebOrigin&) = default;
};

/// The origin of an absolute "http" or "https" address with a host; none for any other
/// address, and none for an address that the web engine would read differently from GLib's
/// reading. The engine follows the browsers' address rules: it takes "\" for "/", drops tabs
/// and line breaks, decodes escapes in the host and reads numeric hosts such as "0x7f.1" as
/// IPv4. So "http://evil.example\@localhost/" leads GLib to localhost and the engine to
/// evil.example. Such addresses (user info, "\", "%" in the host part, non-ASCII or numeric
/// hosts that are not plain dotted quads, empty or out-of-range ports) are refused rather
/// than guessed at.
std::optional<WebOrigin> webOriginOf(const common::String& address);

/// True when both addresses have an origin and the origins are equal: scheme, host and port
/// compared exactly (never a prefix match, so "http://localhost:8080.evil.example/" is not
/// "http://localhost:8080/").
bool isSameWebOrigin(const common::String& address, const common::String& other);

/// Whether a web view may load the address as a page: an absolute "https" address with a host,
/// or a plain "http" one whose host is this computer (127.0.0.1, ::1 or localhost). Scheme and
/// host are compared without regard to case. Addresses that the engine and GLib read
/// differently are refused (see webOriginOf).
bool isLoadableWebAddress(const common::String& address);

}  // namespace platform
