#pragma once

#include "cloudbridge/service/shares/ClientKeys.h"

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
/// one client's long read is its own client's to pay). A read begins within its shares while
/// none of the credits it would spend is owed. The client's shares give way only to others:
/// time that no read within its shares asks for is spare, and a client beyond its share may
/// take it, its connections still holding, while it owes at most `Slack` (a read of its that
/// was costly is paid first) or while no other client is about; what it takes so is owed only
/// past `Slack` a read, and not at all when it was alone all along. Spare time leaves the
/// reads within their shares `Reserve` of the whole's credit and one free connection (of two
/// or more), so that they never wait behind it but for one read's end.
class LargeReadShares {
public:
    /// A process serves from one core: what its large reads cost beside their time under way
    /// (their answers sent, the database's work for them) makes a quarter each about half of
    /// the cores, the rest being the small reads'.
    static constexpr double Share = 0.25;
    static constexpr double ClientShare = Share / 4;
    static constexpr std::int64_t Burst = 100000;  // µs
    /// The most of a read in spare time that its client does not owe (µs): a cheap read there
    /// costs its client nothing, a costly one the rest of its time.
    static constexpr std::int64_t Slack = Burst / 10;
    /// What of the whole's credit a read in spare time leaves to the reads within their shares.
    static constexpr std::int64_t Reserve = Burst / 2;
    /// How a read began: within its client's shares, in spare time beside other clients, or in
    /// spare time with no other client about.
    enum class Way { Share, Spare, Alone };

    /// `connections`: the large-read connections, of which a client takes half at most, and a
    /// read in spare time only while another stays free.
    explicit LargeReadShares(std::size_t connections)
        : mPerClient(connections > 1 ? connections / 2 : 1), mSpare(connections > 1 ? connections - 1 : 1) {}

    /// Whether a read of the client may begin now (monotonic µs) within its shares.
    bool mayBegin(const ClientKeys& client, std::int64_t now) const;
    /// Whether it may begin now in spare time, `alone` when no other client's read waits.
    bool maySpare(const ClientKeys& client, bool alone, std::int64_t now) const;
    /// When a read of the client that waits for time may begin either way (`now` when it may).
    std::int64_t readyAt(const ClientKeys& client, bool alone, std::int64_t now) const;
    /// Whether another address's read is under way or its credit not yet full again.
    bool othersAbout(const ClientKeys& client) const;
    void begin(const ClientKeys& client, std::int64_t now);
    /// The client's read that began at `began` has ended now, owed as begun in that way (spare
    /// time as it began, or beside others when another came meanwhile).
    void end(const ClientKeys& client, std::int64_t began, std::int64_t now, Way way);
    /// Forgets the clients with nothing running whose credit is full again.
    void forget(std::int64_t now);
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
    static std::int64_t readyOf(const Credit& credit, double rate, double least, std::int64_t now);
    /// Whether the whole's credit holds `least` µs and the client's connections let one more
    /// read begin.
    bool roomFor(const ClientKeys& client, double least, std::int64_t now) const;
    /// When a read of the client may begin within its shares, or in spare time.
    std::int64_t shareReadyAt(const ClientKeys& client, std::int64_t now) const;
    std::int64_t spareReadyAt(const ClientKeys& client, bool alone, std::int64_t now) const;
    /// Whether each of the client's credits holds at least `least` µs.
    bool creditsHold(const ClientKeys& client, double least, std::int64_t now) const;
    static bool isAddress(const std::string& key) { return key.rfind("a ", 0) == 0; }

    std::size_t mPerClient, mSpare;
    std::size_t mRunning = 0;  // reads under way
    Credit mAll;
    std::unordered_map<std::string, Credit> mClients;
    std::size_t mAddresses = 0;  // of the keys remembered
};

}  // namespace cloudbridge::service
