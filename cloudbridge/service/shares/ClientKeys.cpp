/*
 * Turns a client's address into the prefixes, block and cap keys it is counted under. An address
 * is first parsed to bytes, then cut at four lengths that depend on its family, and the block is
 * picked from those same prefixes, so that of, prefixesOf and blockOf agree for one address. Text
 * that parses as neither family stands in for its own prefixes and block.
 */
#include "cloudbridge/service/shares/ClientKeys.h"

#include <arpa/inet.h>

#include <cstring>

namespace cloudbridge::service {

namespace {

/// An address as its bytes: IPv4 (an IPv4 address mapped into IPv6 too), IPv6, or neither.
struct Parsed {
    enum class Family { None, Four, Six } family = Family::None;
    unsigned char bytes[16] = {};
};

Parsed parse(const std::string& address) {
    static constexpr unsigned char Mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};  // ::ffff:a.b.c.d
    Parsed parsed;
    if (inet_pton(AF_INET, address.c_str(), parsed.bytes) == 1) {
        parsed.family = Parsed::Family::Four;
    } else if (inet_pton(AF_INET6, address.c_str(), parsed.bytes) == 1) {
        parsed.family = Parsed::Family::Six;
        if (std::memcmp(parsed.bytes, Mapped, sizeof Mapped) == 0) {
            std::memmove(parsed.bytes, parsed.bytes + 12, 4);
            parsed.family = Parsed::Family::Four;
        }
    }
    return parsed;
}

void appendDecimal(std::string& text, unsigned value) {
    char digits[10];
    std::size_t count = 0;
    // Digits come out lowest first and are appended in reverse. Testing after the first pass makes
    // 0 come out as "0", and ten digits hold any 32-bit value.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    while (count > 0) text.push_back(digits[--count]);
}

/// The first `bits` (a multiple of 8) of an address's bytes, the rest zero, written with its
/// length ("a.b.c.d/bits"), without a format string: every request's client is keyed by four.
std::string ipv4Prefix(const unsigned char* bytes, unsigned bits) {
    std::string text;
    for (unsigned i = 0; i < 4; ++i) {
        if (i > 0) text.push_back('.');
        appendDecimal(text, i < bits / 8 ? bytes[i] : 0u);
    }
    text.push_back('/');
    appendDecimal(text, bits);
    return text;
}

std::string ipv6Prefix(const unsigned char* bytes, unsigned bits) {
    // Bytes past the prefix stay zero, so addresses that share it get one text: 2001:db8:1:2::5 at
    // 48 bits becomes 2001:db8:1::/48, however the address was spelled.
    unsigned char kept[16] = {};
    std::memcpy(kept, bytes, bits / 8);
    char address[INET6_ADDRSTRLEN];
    inet_ntop(AF_INET6, kept, address, sizeof address);
    return std::string(address) + "/" + std::to_string(bits);
}

ClientKeys::Prefixes prefixesOfParsed(const Parsed& parsed, const std::string& address) {
    switch (parsed.family) {
    case Parsed::Family::Four:
        return {ipv4Prefix(parsed.bytes, 8), ipv4Prefix(parsed.bytes, 16), ipv4Prefix(parsed.bytes, 24),
                ipv4Prefix(parsed.bytes, 32)};
    case Parsed::Family::Six:
        return {ipv6Prefix(parsed.bytes, 32), ipv6Prefix(parsed.bytes, 48), ipv6Prefix(parsed.bytes, 56),
                ipv6Prefix(parsed.bytes, 64)};
    case Parsed::Family::None:
        break;
    }
    return {address, address, address, address};
}

/// Where the block is among the prefixes: an IPv4 /24, an IPv6 /64 (anything else: its text).
constexpr std::size_t blockLevel(Parsed::Family family) { return family == Parsed::Family::Four ? 2 : 3; }

}  // namespace

ClientKeys ClientKeys::of(const std::string& address, const std::string& account) {
    const Parsed parsed = parse(address);
    Prefixes named = prefixesOfParsed(parsed, address);
    std::string block = named[blockLevel(parsed.family)];
    // The leading letter keeps the kinds apart, so an account named like an address does not share
    // its key. The keys are built before block and named are moved from below.
    std::array<std::string, 3> keys{"a " + address, "b " + block, account.empty() ? std::string() : "u " + account};
    return {address, std::move(block), account, std::move(named), std::move(keys)};
}

ClientKeys::Prefixes ClientKeys::prefixesOf(const std::string& address) { return prefixesOfParsed(parse(address), address); }

std::string ClientKeys::blockOf(const std::string& address) {
    const Parsed parsed = parse(address);
    return prefixesOfParsed(parsed, address)[blockLevel(parsed.family)];
}

}  // namespace cloudbridge::service
