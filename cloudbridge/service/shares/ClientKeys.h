#pragma once

#include <array>
#include <string>
#include <vector>

namespace cloudbridge::service {

/// Whom a read and its answer are counted for in the service's shares: the client's address,
/// that address's block (an IPv4 /24, an IPv6 /64: the addresses one network hands out count
/// together, so that many of them do not multiply a client's share) and its account (none for
/// a call without one). Each is a key of its own in a share's counts.
struct ClientKeys {
    std::string address, block, account;
    std::array<std::string, 3> keys;  // as a share counts them: see counted

    /// The keys of a client at `address` (as the HTTP server gives it) reading as `account`.
    static ClientKeys of(const std::string& address, const std::string& account);
    /// The block of an address: its first three bytes for IPv4 (an IPv4 address mapped into
    /// IPv6 too), its first eight for IPv6, the text itself for anything else.
    static std::string blockOf(const std::string& address);
    /// The places of an address in the worker pools' shares, widest first: an IPv4 address's /24
    /// and the address; an IPv6 address's /32, /40, /48, /56 and its /64, which is one client's (a
    /// subscriber is handed a /64 at least), so that a share holds at each length a network is
    /// handed out in; anything else as itself. Each names its place within the one before.
    static std::vector<std::string> levelsOf(const std::string& address);
    /// The keys as a share counts them ("a …", "b …", "u …"); an empty account's is empty.
    const std::array<std::string, 3>& counted() const { return keys; }
};

}  // namespace cloudbridge::service
