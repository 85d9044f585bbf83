// Feeds arbitrary bytes to the service's reading of a request: method, path and query split
// from the input at its first two newlines, and the rest as a form body (and as what followed a
// raw "#"). Nothing may crash; a node that is accepted must hold only valid keys and be read back
// from its path as a client encodes it (its path is decoded once), and a target that held a raw
// "#" is never accepted.
#include "cloudbridge/service/wire/ServiceRequest.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

/// The node's path as a client encodes it: each byte of its keys but letters, digits and "-_~"
/// as "%" and two hex digits (every byte when `all`), the keys joined by "/".
std::string encoded(const std::string& node, bool all) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "/";
    for (const unsigned char c : node) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '~';
        if (c == '/' || (plain && !all)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + ".json";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t first = text.find('\n');
    std::size_t second = first == std::string::npos ? std::string::npos : text.find('\n', first + 1);
    std::string path = text.substr(0, first);
    std::string query = first == std::string::npos ? std::string() : text.substr(first + 1, second - first - 1);
    std::string body = second == std::string::npos ? std::string() : text.substr(second + 1);
    for (const char* method : {"GET", "PUT", "DELETE", "POST"}) {
        auto request = cloudbridge::service::ServiceRequest::parse(method, path, query);
        const bool accepted = request.kind == cloudbridge::service::ServiceRequest::Kind::Node && request.fault.empty();
        if (accepted && !cloudbridge::service::ServiceRequest::validNode(request.node)) std::abort();
        for (const bool all : {false, true})
            if (accepted && cloudbridge::service::ServiceRequest::parse(method, encoded(request.node, all), "").node != request.node)
                std::abort();
        if (cloudbridge::service::ServiceRequest::parse(method, path, query, body.c_str()).fault.empty()) std::abort();
    }
    cloudbridge::service::ServiceRequest::parameters(body);
    return 0;
}
