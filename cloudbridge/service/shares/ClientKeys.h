#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace cloudbridge::service {

/// Whom a read, its answer, a connection or a pool's job is counted for in the service's shares:
/// the client's address, the prefixes of that address that one network may hold, its block and
/// its account (none for a call without one). This is the service's one notion of a client's
/// network: every share between networks is judged over these prefixes (an IPv4 address's /8,
/// /16, /24 and itself; an IPv6 one's /32, /48, /56 and /64, each length a network is handed out
/// in; an IPv4 address mapped into IPv6 as IPv4), and the caps per block count the block among
/// them (an IPv4 /24, an IPv6 /64), so that the addresses one network hands out count together.
struct ClientKeys {
    static constexpr std::size_t Levels = 4;
    using Prefixes = std::array<std::string, Levels>;

    std::string address, block, account;
    Prefixes prefixes;                // widest first, each written with its length ("10.1.0.0/16")
    std::array<std::string, 3> keys;  // as a cap counts them: see counted

    /// The keys of a client at `address` (as the HTTP server gives it) calling as `account`.
    static ClientKeys of(const std::string& address, const std::string& account);
    /// The prefixes of an address, widest first; an address that is not IP is its text at each.
    static Prefixes prefixesOf(const std::string& address);
    /// The block of an address among its prefixes: the /24 of IPv4, the /64 of IPv6.
    static std::string blockOf(const std::string& address);
    /// The keys as a cap counts them ("a …", "b …", "u …"); an empty account's is empty.
    const std::array<std::string, 3>& counted() const { return keys; }
};

}  // namespace cloudbridge::service
