#pragma once

#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/shares/FairWorkerPool.h"
#include "cloudbridge/service/storage/StorageRelay.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace cloudbridge::service {

/// The storage relay's transfers to the object store, on threads of their own, so that a store
/// that stalls or trickles holds no worker of any pool: the database work of an upload (its
/// claim, its count) stays short on the storage front's workers, and only the waits on the
/// store run here. The transfers take their turns by their clients' shares (FairWorkerPool: a
/// client's turn by what it used, a quarter of the threads kept for clients known short), wait
/// for one at most `longestWait`, and each request to the store has its deadlines
/// (StorageRelay). A stop (cutAt) ends the transfers under way at its instant and those that
/// begin after it at once; each transfer taken is told its outcome exactly once.
class StorageTransfers {
public:
    using Clock = std::chrono::steady_clock;
    using Done = std::function<void(StorageRelay::Outcome)>;
    struct Transfer {
        std::string bucket, key, contentType;
        std::shared_ptr<const std::string> body;
        Done done;  // on one of the transfers' threads, or on the caller's when it gave way
    };

    /// `logTurnsAs`: as FairWorkerPool's.
    StorageTransfers(const StorageRelay& relay, std::size_t threads, std::size_t places,
                     std::chrono::milliseconds longestWait, std::optional<std::string> logTurnsAs = std::nullopt);
    /// Cuts what still runs at once and joins the threads.
    ~StorageTransfers();
    StorageTransfers(const StorageTransfers&) = delete;
    StorageTransfers& operator=(const StorageTransfers&) = delete;

    /// Takes the client's transfer; false (and `done` never called) once the transfers have ended.
    bool post(const ClientKeys& client, Transfer transfer);
    /// The transfers under way at `when`, and any begun after it, end then.
    void cutAt(Clock::time_point when);
    /// Ends the transfers: each still waiting is told it was cut, and no more are taken.
    void end();

private:
    bool cut() const { return Clock::now().time_since_epoch().count() >= mCutAt.load(); }

    const StorageRelay& mRelay;
    std::atomic<Clock::rep> mCutAt{Clock::time_point::max().time_since_epoch().count()};
    std::mutex mMutex;  // over the pool's end
    std::unique_ptr<FairWorkerPool> mPool;
};

}  // namespace cloudbridge::service
