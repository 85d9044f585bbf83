#pragma once

#include <array>
#include <string>

namespace cloudbridge::service {

/// Whom a read, its answer or a worker pool's job is counted for in the service's shares: the
/// client's address, that address's block (an IPv4 /24, an IPv6 /64: the addresses one network
/// hands out count together, so that many of them do not multiply a client's share) and its
/// account (none for a call without one). Each is a key of its own in a share's counts; the
/// worker pools count the address's prefixes from it (PoolShares).
struct ClientKeys {
    std::string address, block, account;
    std::array<std::string, 3> keys;  // as a share counts them: see counted

    /// The keys of a client at `address` (as the HTTP server gives it) reading as `account`.
    static ClientKeys of(const std::string& address, const std::string& account);
    /// The block of an address: its first three bytes for IPv4 (an IPv4 address mapped into
    /// IPv6 too), its first eight for IPv6, the text itself for anything else.
    static std::string blockOf(const std::string& address);
    /// The keys as a share counts them ("a …", "b …", "u …"); an empty account's is empty.
    const std::array<std::string, 3>& counted() const { return keys; }
};

}  // namespace cloudbridge::service
