#pragma once

#include "cloudbridge/service/records/LargeReadQueue.h"
#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/shares/FairQueue.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace cloudbridge::service {

/// The small reads that wait for room on the loop's read connections, in the service's one
/// fair queue (FairQueue). The rule: the room the connections take at once (`slots`
/// statements out) is shared like a pool's workers, over the prefixes of the clients'
/// addresses and their accounts, each read holding a slot while it is out; the next read to go
/// is that of the client whose places used least lately (the slots' time its reads held,
/// and any time charged to it), among those within their shares; a client alone takes every
/// slot. So however many connections one network opens, a bystander's read waits for a slot,
/// not behind that network's reads. When all `places` are taken, the client holding most gives
/// way with its newest read. A read that ends sooner than PoolShares::Held while another
/// client's read waits or is out (or another client is about elsewhere, as the caller tells;
/// a client here is its account, or its address without one)
/// holds its slot until then, as a pool's cheap job holds its worker: the loop that reads and
/// answers every request is what the clients share, and one client's cheap reads, let go as
/// fast as the database answers them, would fill it. A client alone is held by no hold. The
/// slots are shared with the clients that read here (a read waiting, out, or answered lately)
/// or were seen: not with one whose read moved on to the large reads' connections, which
/// waits there and not for a slot.
class SmallReadQueue {
public:
    using Read = LargeReadQueue::Read;
    using Clock = PoolShares::Clock;
    using Begun = FairQueue<Read>::Begun;

    SmallReadQueue(std::size_t places, std::size_t slots) : mQueue(places, slots, PoolShares::CheapJobs::HoldTheirWorker, PoolShares::LongJobs::KeepTheReserve) {}

    /// Takes the read to wait (since `read.since`); the read refused to make room, if any.
    std::optional<Read> push(Read read);
    /// The read whose turn it is among those that may take a slot now; none when none may.
    /// `othersAbout`: clients are about beside those whose reads are here (their writes seen),
    /// so that no read goes beyond its client's share.
    std::optional<Begun> pop(Clock::time_point now, bool othersAbout = false);
    /// A read that `pop` gave is answered, having held its slot for `took`; `othersAbout`:
    /// another client's request is about beside the reads here.
    void done(const Begun& begun, Clock::duration took, Clock::time_point now, bool othersAbout = false) {
        end(begun, took, now, othersAbout, PoolShares::Left::About);
    }
    /// The same for a read that left its slot for the large reads' connections: its client is
    /// about here no longer.
    void moved(const Begun& begun, Clock::duration took, Clock::time_point now, bool othersAbout = false) {
        end(begun, took, now, othersAbout, PoolShares::Left::Elsewhere);
    }
    /// Time the client's reads took beyond the slots (a read moved to the large reads'
    /// connections), counted as if a read of its had held a slot so long.
    void charge(const ClientKeys& client, Clock::duration took, Clock::time_point now) {
        mQueue.charge(client, took, now);
    }
    /// A request of the client that no read here serves came (a write): it is about, and the
    /// slots are shared with it as with a client that reads.
    void seen(const ClientKeys& client, Clock::time_point now) { mQueue.seen(client, now); }
    /// The reads that began to wait before `since` (monotonic µs), taken out, the oldest first.
    std::vector<Read> olderThan(std::int64_t since);
    std::vector<Read> takeAll() { return olderThan(INT64_MAX); }
    /// When the oldest waiting read began to wait (monotonic µs; -1 when none waits).
    std::int64_t oldest() const;
    /// When a read that may not take a slot now may, unless one ends or comes first (-1: only then).
    std::int64_t retryAt() const;
    /// Who a client is when others are told from it: its account, or its address without one.
    static std::string whoOf(const ClientKeys& client) {
        return client.account.empty() ? "a " + client.address : "u " + client.account;
    }
    bool empty() const { return mQueue.empty(); }
    std::size_t size() const { return mQueue.size(); }

private:
    void held(const ClientKeys& client, bool more);
    void end(const Begun& begun, Clock::duration took, Clock::time_point now, bool othersAbout, PoolShares::Left left);

    FairQueue<Read> mQueue;
    std::unordered_map<std::string, std::size_t> mHeld;  // each client's reads waiting or out (whoOf)
    std::size_t mAllHeld = 0;
};

}  // namespace cloudbridge::service
