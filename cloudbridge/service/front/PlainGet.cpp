#include "cloudbridge/service/front/PlainGet.h"

#include <arpa/inet.h>

#include <array>
#include <cstring>
#include <string>

namespace cloudbridge::service {

namespace {

constexpr std::string_view Crlf = "\r\n";

bool alphanumeric(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

bool hexDigit(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

bool tokenByte(unsigned char c) { return alphanumeric(c) || (c != 0 && std::strchr("!#$%&'*+-.^_`|~", c)); }

/// An origin form of URI bytes alone: unreserved, sub-delimiters, ":@/?" and whole escapes.
bool plainTarget(std::string_view target) {
    if (target.empty() || target.front() != '/') return false;
    for (std::size_t at = 0; at < target.size(); ++at) {
        const auto c = static_cast<unsigned char>(target[at]);
        if (c == '%') {
            if (at + 2 >= target.size() || !hexDigit(static_cast<unsigned char>(target[at + 1])) ||
                !hexDigit(static_cast<unsigned char>(target[at + 2])))
                return false;
            at += 2;
        } else if (!alphanumeric(c) && (c == 0 || !std::strchr("-._~!$&'()*+,;=:@/?", c))) {
            return false;
        }
    }
    return true;
}

bool nameByte(unsigned char c) { return alphanumeric(c) || (c != 0 && std::strchr("-._~", c)); }

/// A port of the Host: one to five digits, at most 65535.
bool plainPort(std::string_view port) {
    if (port.empty() || port.size() > 5) return false;
    unsigned number = 0;
    for (const char c : port) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    return number <= 65535;
}

/// A Host the server makes its request's address of as it came (the server reads "http://", the
/// Host and the target as one address): a name of letters, digits and "-._~", or an IPv6
/// address in brackets, each with a port or none. Any other byte may end the address's
/// authority early (one of "/?#@"), be refused by the server (a broken escape, a byte past
/// ASCII, a port that is no number) or read otherwise: that Host is the server's to judge.
bool plainHost(std::string_view host) {
    std::size_t nameEnd = 0;
    if (!host.empty() && host.front() == '[') {
        nameEnd = host.find(']');
        if (nameEnd == std::string_view::npos) return false;
        const std::string address(host.substr(1, nameEnd - 1));
        in6_addr parsed{};
        if (inet_pton(AF_INET6, address.c_str(), &parsed) != 1) return false;
        ++nameEnd;
    } else {
        while (nameEnd < host.size() && nameByte(static_cast<unsigned char>(host[nameEnd]))) ++nameEnd;
        if (nameEnd == 0) return false;
    }
    if (nameEnd == host.size()) return true;
    return host[nameEnd] == ':' && plainPort(host.substr(nameEnd + 1));
}

/// A header value without control bytes (a tab aside), its surrounding blanks trimmed.
std::optional<std::string_view> plainValue(std::string_view value) {
    for (const char byte : value) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c < 0x20 && c != '\t') || c == 0x7f) return std::nullopt;
    }
    const std::size_t first = value.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::string_view{};
    return value.substr(first, value.find_last_not_of(" \t") - first + 1);
}

std::string lowered(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

/// Headers the server acts on for a GET (a body, a range, an upgrade, a close): its own.
bool serversOwn(const std::string& name, std::string_view value) {
    static constexpr std::array<std::string_view, 6> own = {"content-length", "transfer-encoding", "expect",
                                                            "range",          "if-range",          "upgrade"};
    for (const std::string_view other : own)
        if (name == other) return true;
    return name == "connection" && lowered(value) != "keep-alive";
}

}  // namespace

std::optional<PlainGet> PlainGet::of(std::string_view read) {
    constexpr std::string_view End = "\r\n\r\n", Method = "GET ", Version = " HTTP/1.1";
    const std::size_t end = read.find(End);
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view lines = read.substr(0, end + Crlf.size());  // each line with its CRLF
    std::size_t lineEnd = lines.find(Crlf);
    const std::string_view requestLine = lines.substr(0, lineEnd);
    if (requestLine.size() <= Method.size() + Version.size() || requestLine.substr(0, Method.size()) != Method ||
        requestLine.substr(requestLine.size() - Version.size()) != Version)
        return std::nullopt;
    const std::string_view target = requestLine.substr(Method.size(), requestLine.size() - Method.size() - Version.size());
    if (!plainTarget(target)) return std::nullopt;
    std::map<std::string, std::string> kept;
    int hosts = 0;
    for (std::size_t at = lineEnd + Crlf.size(); at < lines.size(); at = lineEnd + Crlf.size()) {
        lineEnd = lines.find(Crlf, at);
        const std::string_view line = lines.substr(at, lineEnd - at);
        const std::size_t colon = line.find(':');
        if (colon == 0 || colon == std::string_view::npos) return std::nullopt;
        for (const char c : line.substr(0, colon))
            if (!tokenByte(static_cast<unsigned char>(c))) return std::nullopt;
        const auto value = plainValue(line.substr(colon + 1));
        if (!value) return std::nullopt;
        const std::string name = lowered(line.substr(0, colon));
        if (serversOwn(name, *value)) return std::nullopt;
        if (name == "host" && (++hosts > 1 || !plainHost(*value))) return std::nullopt;
        const bool read = name == "authorization" || name == "content-type" || name == "x-amz-target";
        if (read && !kept.emplace(name, *value).second) return std::nullopt;
    }
    if (hosts == 0) return std::nullopt;
    const std::size_t question = target.find('?');
    const std::string_view query = question == std::string_view::npos ? std::string_view{} : target.substr(question + 1);
    ServiceRequest request = ServiceRequest::parse("GET", target.substr(0, question), query);
    if (request.kind != ServiceRequest::Kind::Node || !request.fault.empty()) return std::nullopt;
    request.headers = std::move(kept);
    return PlainGet{std::move(request), end + End.size()};
}

}  // namespace cloudbridge::service
