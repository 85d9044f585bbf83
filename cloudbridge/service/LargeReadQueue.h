#pragma once

#include "cloudbridge/service/Answer.h"
#include "cloudbridge/service/ClientKeys.h"
#include "cloudbridge/service/RecordStore.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace cloudbridge::service {

/// The large reads that wait for a connection of their own, shared fairly between clients:
/// each client address, each address block and each account has its own turn, the next read
/// being the one whose address, block and account were all served longest ago (one never
/// served first, then in the order they came), so that a client with many reads waiting takes
/// one turn in each round and a newcomer's read goes before another's second. When a client
/// was last served is remembered as long as it may decide a turn: until every read waiting has
/// been served since, or has never been served. Each address and each account keeps at most
/// `perClient` reads waiting and each block `perBlock`. When all `total` places are taken, the
/// read of the client holding most gives way (its block, address or account with the most
/// reads waiting; of those, the one served last, and its newest read), the newcomer's own
/// among them as if it waited: so that neither one client nor many with one read each can
/// fill the queue for a newcomer.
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
        : mTotal(total), mPerClient(perClient), mPerBlock(perBlock) {}

    /// Takes the read to wait; the read refused to make room (it, or the one pushed out), if any.
    std::optional<Read> push(Read read);
    /// The read whose turn it is among those `fits` takes (all when empty); none when none fits.
    std::optional<Read> pop(const Fits& fits = {});
    /// The read whose turn it is among those `fits` takes, left waiting (none when none fits).
    const Read* peek(const Fits& fits) const;
    /// The reads that began to wait before `since`, taken out.
    std::vector<Read> olderThan(std::int64_t since);
    std::vector<Read> takeAll();
    const std::list<Read>& reads() const { return mReads; }
    bool empty() const { return mReads.empty(); }
    std::size_t size() const { return mReads.size(); }
    /// When the oldest waiting read began to wait (-1 when none waits).
    std::int64_t oldest() const;
    /// How many clients' last turns are remembered (those of clients waiting among them).
    std::size_t remembered() const { return mClients.size(); }
    /// How many reads wait that are counted for the key (an address's, a block's, an account's).
    std::size_t waitingOf(const std::string& key) const;

private:
    struct Client {
        std::size_t waiting = 0;
        std::uint64_t served = 0;  // the round it was last served in (0: never, or long enough ago)
    };
    /// What decides which read gives way in a full queue: the most its client holds, when it was
    /// served, when it came; the greatest gives way.
    struct Weight {
        std::size_t holding;
        std::uint64_t turn;
        std::size_t order;
        auto operator<=>(const Weight&) const = default;
    };
    std::uint64_t turnOf(const Read& read) const;
    /// The read whose turn it is among those `fits` takes (mReads' end when none fits).
    std::list<Read>::const_iterator next(const Fits& fits) const;
    std::size_t holdingOf(const Read& read) const;
    bool overCap(const Read& read) const;
    /// The read taken out, its clients' counts lowered.
    Read take(std::list<Read>::iterator at);
    void count(const Read& read);
    /// Forgets the clients with nothing waiting whose last turn no longer decides one.
    void forget();

    std::size_t mTotal, mPerClient, mPerBlock;
    std::list<Read> mReads;  // in the order they came
    std::unordered_map<std::string, Client> mClients;
    std::uint64_t mRound = 0;
};

}  // namespace cloudbridge::service
