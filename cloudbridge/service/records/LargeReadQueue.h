#pragma once

#include "cloudbridge/service/wire/Answer.h"
#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/records/RecordStore.h"
#include "cloudbridge/service/shares/ShareOut.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <vector>

namespace cloudbridge::service {

/// The large reads that wait for a connection of their own, shared fairly between clients by
/// the time their reads take: each client address, each address block and each account has the
/// large-read time it has used, and the next read is the one whose address, block and account
/// have used least (one never served, or that used less than the last read served had when its
/// turn came, counting as that; of equals, the one that came first), so that a client whose
/// reads cost five times another's takes a fifth of the turns, and a newcomer's read goes
/// before another's second. A read is charged `Quantum` when its turn comes and what it took
/// beyond that once it ends (`spent`): a read counts a quantum at least. What a client used is remembered as long as it may decide a
/// turn: while it is more than the last read served had, or any of its reads waits
/// (`RememberedPerPlace` keys a place in all at most: past that, those with nothing waiting
/// nearest the clock are forgotten first). Each
/// address and each account keeps at most `perClient` reads waiting and each block `perBlock`.
/// When all `total` places are taken, the read of the client holding most gives way (its block,
/// address or account with the most reads waiting; of those, the one that used most, and its
/// newest read), the newcomer's own among them as if it waited: so that neither one client nor
/// many with one read each can fill the queue for a newcomer. What each key holds and has used
/// are its ShareOut's.
class LargeReadQueue {
public:
    struct Read {
        ClientKeys client;
        std::int64_t since = 0;  // when it began to wait (monotonic µs)
        RecordStore::Read statement;
        std::function<void(Answer)> reply;
        std::size_t bound = 0;  // the most its answer may hold, as far as is known
    };
    using Fits = std::function<bool(const Read&)>;
    /// What a read is charged when its turn comes (µs): the least it counts, settled with its
    /// own time once it ends.
    static constexpr std::int64_t Quantum = 1000;
    /// The most clients' times remembered, in keys a place of the queue: each read waiting
    /// counts three (its address, block and account), and as many again of clients served lately.
    static constexpr std::size_t RememberedPerPlace = 12;

    LargeReadQueue(std::size_t total, std::size_t perClient, std::size_t perBlock)
        : mTotal(total), mPerClient(perClient), mPerBlock(perBlock) {}

    /// Takes the read to wait; the read refused to make room (it, or the one pushed out), if any.
    std::optional<Read> push(Read read);
    /// The read whose turn it is among those `fits` takes (all when empty); none when none fits.
    std::optional<Read> pop(const Fits& fits = {});
    /// The read whose turn it is among those `fits` takes, left waiting (none when none fits).
    const Read* peek(const Fits& fits) const;
    /// The reads that began to wait before `since`, taken out.
    std::vector<Read> olderThan(std::int64_t since);
    /// A read of the client that `pop` gave has ended, having taken `took` µs.
    void spent(const ClientKeys& client, std::int64_t took);
    std::vector<Read> takeAll();
    const std::list<Read>& reads() const { return mReads; }
    bool empty() const { return mReads.empty(); }
    std::size_t size() const { return mReads.size(); }
    /// When the oldest waiting read began to wait (-1 when none waits).
    std::int64_t oldest() const;
    /// How many clients' times are remembered (those of clients waiting among them).
    std::size_t remembered() const { return mShares.size(); }
    /// How many reads wait that are counted for the key (an address's, a block's, an account's).
    std::size_t waitingOf(const std::string& key) const { return mShares.holdingOf(key); }

private:
    /// The time the read's client used, as its turn counts it: no less than the queue's clock.
    std::int64_t turnOf(const Read& read) const { return ShareOut::turn(mShares.find(read.client), mClock); }
    /// The part of the key, one not remembered made at the queue's clock: what it has waiting,
    /// and its turn the large-read time it has used (µs), as counted on the queue's clock.
    ShareOut::Share& clientOf(const std::string& key) { return mShares.at(key, mClock); }
    /// The read whose turn it is among those `fits` takes (mReads' end when none fits).
    std::list<Read>::const_iterator next(const Fits& fits) const;
    std::size_t holdingOf(const Read& read) const { return ShareOut::holding(mShares.find(read.client)); }
    bool overCap(const Read& read) const;
    /// The read taken out, its clients' counts lowered.
    Read take(std::list<Read>::iterator at);
    void count(const Read& read) { mShares.hold(read.client, mClock); }
    /// Forgets the clients with nothing waiting whose time no longer decides a turn.
    void forget();

    std::size_t mTotal, mPerClient, mPerBlock;
    std::list<Read> mReads;  // in the order they came
    ShareOut mShares;
    std::int64_t mClock = 0;  // the time used of the last read served, when its turn came
};

}  // namespace cloudbridge::service
