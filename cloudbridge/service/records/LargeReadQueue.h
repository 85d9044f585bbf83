#pragma once

#include "cloudbridge/service/wire/Answer.h"
#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/shares/FairQueue.h"
#include "cloudbridge/service/records/RecordStore.h"
#include "cloudbridge/service/shares/ShareOut.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cloudbridge::service {

/// The large reads that wait for a connection of their own, in the service's one fair queue
/// (FairQueue): their turns follow the time each client's large reads took, judged over the
/// prefixes of its address and its account, and when all `total` places are taken the client
/// holding most gives way with its newest read. The queue's turns leave the reads' time and
/// connections to their own shares (LargeReadShares, through `fits`), so a read may begin
/// whatever its client's reads hold. Beside the turns, each address and each account keeps at
/// most `perClient` reads waiting and each block `perBlock`, a read past them refused at once.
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

    LargeReadQueue(std::size_t total, std::size_t perClient, std::size_t perBlock)
        : mPerClient(perClient), mPerBlock(perBlock), mQueue(total, 1, PoolShares::CheapJobs::HoldNothing) {}

    /// Takes the read to wait; the read refused to make room (it, or the one pushed out), if any.
    std::optional<Read> push(Read read);
    /// The read whose turn it is among those `fits` takes (all when empty); none when none fits.
    std::optional<Read> pop(const Fits& fits = {});
    /// The read whose turn it is among those `fits` takes, left waiting (none when none fits).
    const Read* peek(const Fits& fits) const;
    /// The reads that began to wait before `since`, taken out, the oldest first.
    std::vector<Read> olderThan(std::int64_t since);
    /// A read of the client that `pop` gave has ended, having taken `took` µs.
    void spent(const ClientKeys& client, std::int64_t took);
    std::vector<Read> takeAll();
    /// Each read waiting.
    template <class Visit>
    void each(Visit visit) const {
        mQueue.each([&](const Queue::Job& job) { visit(job.item); });
    }
    bool empty() const { return mQueue.empty(); }
    std::size_t size() const { return mQueue.size(); }
    /// When the oldest waiting read began to wait (-1 when none waits).
    std::int64_t oldest() const;
    /// How many places of the clients' tree are remembered (those of clients waiting among them).
    std::size_t remembered() const { return mQueue.remembered(); }
    /// How many reads wait that are counted for the key (an address's, a block's, an account's).
    std::size_t waitingOf(const std::string& key) const { return mWaiting.holdingOf(key); }

private:
    using Queue = FairQueue<Read>;
    bool overCap(const Read& read) const;
    /// The reads taken out, no longer counted for their keys.
    std::vector<Read> taken(std::vector<Queue::Job> jobs);
    static Queue::Fits fitting(const Fits& fits);

    std::size_t mPerClient, mPerBlock;
    Queue mQueue;
    ShareOut mWaiting;  // the reads waiting for each key
};

}  // namespace cloudbridge::service
