/*
 * Turns each transfer into two closures for a fair pool, one that puts the object through the
 * relay and one that reports a refusal, both sharing the transfer and its callback. An atomic
 * instant, which only ever moves earlier, is polled by the puts as their sign to give up. The
 * mutex guards just the pool's pointer, so that posting and ending cannot cross.
 */
#include "cloudbridge/service/storage/StorageTransfers.h"

namespace cloudbridge::service {

StorageTransfers::StorageTransfers(const StorageRelay& relay, std::size_t threads, std::size_t places,
                                   std::chrono::milliseconds longestWait, std::optional<std::string> logTurnsAs)
    : mRelay(relay), mPool(std::make_unique<FairWorkerPool>(threads, places, longestWait, std::move(logTurnsAs))) {}

// The queued closures hold `this`, so the threads must be joined while the members still stand.
StorageTransfers::~StorageTransfers() { end(); }

bool StorageTransfers::post(const ClientKeys& client, Transfer transfer) {
    auto taken = std::make_shared<Transfer>(std::move(transfer));
    auto run = [this, taken](std::size_t) {
        taken->done(mRelay.putNew(taken->bucket, taken->key, taken->contentType, *taken->body, [this] { return cut(); }));
    };
    auto refuse = [taken](FairWorkerPool::Refusal why) {
        taken->done({0, why == FairWorkerPool::Refusal::GaveWay ? "the relay gave its place to another client's upload"
                                                                 : "the upload waited too long for the relay"});
    };
    std::lock_guard lock(mMutex);
    // After end() the pool is null, so the answer is false and neither closure is ever run.
    return mPool && mPool->post(client, std::move(run), std::move(refuse));
}

void StorageTransfers::cutAt(Clock::time_point when) {
    Clock::rep now = mCutAt.load();
    const Clock::rep wanted = when.time_since_epoch().count();
    // A failed exchange reloads `now`, so the loop also stops when another caller has meanwhile
    // set an earlier instant.
    while (wanted < now && !mCutAt.compare_exchange_weak(now, wanted)) {}
}

void StorageTransfers::end() {
    // Cut first: otherwise the join below would wait for puts still running in full.
    cutAt(Clock::now());
    std::unique_ptr<FairWorkerPool> pool;
    {
        std::lock_guard lock(mMutex);
        // Swapped out under the lock but destroyed outside it, so a post() during the join returns
        // false without waiting; a second end() finds null and joins nothing.
        pool.swap(mPool);
    }
    pool.reset();  // what waits runs, cut at once; the threads joined
}

}  // namespace cloudbridge::service
