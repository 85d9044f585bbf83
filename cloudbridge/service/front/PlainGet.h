#pragma once

#include "cloudbridge/service/wire/ServiceRequest.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace cloudbridge::service {

/// A request head the front answers itself, without the HTTP server: a GET of a database node
/// in HTTP/1.1 whose head asks nothing of what the server would do for it. Its request line is
/// "GET", an origin-form target of plain URI bytes (no fragment, each "%" two hex digits) and
/// "HTTP/1.1"; each header line a name of token bytes, ":" and a value without control bytes,
/// ended by CRLF; one Host, a name of letters, digits and "-._~" or an IPv6 address in brackets,
/// with a port or none (the server reads it and the target as one address); no body or framing (Content-Length, Transfer-Encoding), no Expect,
/// Range, If-Range or Upgrade, no Connection but "keep-alive", and no second value of a header
/// the call reads. Any other head is the server's. What follows the head (a pipelined
/// request's bytes) is the connection's next.
struct PlainGet {
    ServiceRequest request;  // its peer is the caller's to set
    std::size_t size = 0;    // the head's bytes, its blank line with them

    /// The first head of the bytes read, when it is such a head.
    static std::optional<PlainGet> of(std::string_view read);
};

}  // namespace cloudbridge::service
