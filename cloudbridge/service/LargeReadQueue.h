#pragma once

#include "cloudbridge/service/Answer.h"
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
/// each client address and each account has its own turn, the next read being the one whose
/// address and account were served longest ago (one never served first, then in the order
/// they came), so that a client with many reads waiting takes one turn in each round and a
/// newcomer's read goes before another's hundredth. Each address and each account keeps at
/// most `perClient` reads waiting; when all `total` places are taken, a newcomer's read takes
/// the place of the newest read of the client that holds the most (when that one holds more
/// than the newcomer), so that one client, or a few, cannot fill the queue for the others.
class LargeReadQueue {
public:
    struct Read {
        std::string address, account;
        std::int64_t since = 0;  // when it began to wait (monotonic µs)
        RecordStore::Read statement;
        std::function<void(Answer)> reply;
    };

    LargeReadQueue(std::size_t total, std::size_t perClient) : mTotal(total), mPerClient(perClient) {}

    /// Takes the read to wait; the read refused to make room (it, or the one pushed out), if any.
    std::optional<Read> push(Read read);
    /// The read whose turn it is (none when none waits).
    std::optional<Read> pop();
    /// The reads that began to wait before `since`, taken out.
    std::vector<Read> olderThan(std::int64_t since);
    std::vector<Read> takeAll();
    bool empty() const { return mReads.empty(); }
    std::size_t size() const { return mReads.size(); }
    /// When the oldest waiting read began to wait (-1 when none waits).
    std::int64_t oldest() const;

private:
    struct Client {
        std::size_t waiting = 0;
        std::uint64_t served = 0;  // the round it was last served in (0: not while it has waited)
    };
    static std::string addressKey(const Read& read) { return "a " + read.address; }
    static std::string accountKey(const Read& read) { return "u " + read.account; }
    std::size_t waitingOf(const std::string& key) const;
    /// The read taken out, its clients' counts lowered (forgotten when none of theirs waits).
    Read take(std::list<Read>::iterator at);
    void count(const Read& read);

    std::size_t mTotal, mPerClient;
    std::list<Read> mReads;  // in the order they came
    std::unordered_map<std::string, Client> mClients;
    std::uint64_t mRound = 0;
};

}  // namespace cloudbridge::service
