#pragma once

#include "cloudbridge/service/ClientKeys.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace cloudbridge::service {

/// The large reads under way, kept to a share of the process's time and connections: all of
/// them together are under way (from a read's statement sent to its answer made) at most
/// `Share` of the time, and each client address, address block and account at most
/// `ClientShare` of it on at most half the large-read connections (one at least), so that large
/// reads leave the cores to the small ones and no client, nor one network, keeps another's
/// large read from its turn. Each share is a credit of time that refills at its rate up to
/// `Burst` and that a read's time spends once it has ended (the whole's owes at most `Burst`:
/// one client's long read is its own client's to pay); a read begins only while none of the
/// credits it would spend is owed.
class LargeReadShares {
public:
    static constexpr double Share = 0.5;
    static constexpr double ClientShare = Share / 4;
    static constexpr std::int64_t Burst = 100000;  // µs

    /// `connections`: the large-read connections, of which a client takes half at most.
    explicit LargeReadShares(std::size_t connections) : mPerClient(connections > 1 ? connections / 2 : 1) {}

    /// Whether a read of the client may begin now (monotonic µs).
    bool mayBegin(const ClientKeys& client, std::int64_t now) const;
    /// When the credits of the client and of the whole are no longer owed (`now` when they
    /// are not), for a read that waits for them.
    std::int64_t readyAt(const ClientKeys& client, std::int64_t now) const;
    void begin(const ClientKeys& client, std::int64_t now);
    /// The client's read that began at `began` has ended now.
    void end(const ClientKeys& client, std::int64_t began, std::int64_t now);
    /// The clients whose reads run or whose credit is not yet full again.
    std::size_t remembered() const { return mClients.size(); }

private:
    struct Credit {
        double left = Burst;    // µs that may still be spent; below zero, owed
        std::int64_t since = 0;  // when it was last refilled
        std::size_t running = 0;
        /// The credit refilled at `rate` up to now.
        double refilled(std::int64_t now, double rate) const;
    };
    static std::int64_t readyOf(const Credit& credit, double rate, std::int64_t now);

    std::size_t mPerClient;
    Credit mAll;
    std::unordered_map<std::string, Credit> mClients;
};

}  // namespace cloudbridge::service
