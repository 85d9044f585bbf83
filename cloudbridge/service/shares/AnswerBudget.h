#pragma once

#include "cloudbridge/service/shares/BudgetShares.h"
#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/shares/TakingPace.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _GBytes GBytes;

namespace cloudbridge::service {

/// The bytes of answers made and not yet sent, over all connections of a process, and those of
/// the large reads being made: an answer's text is counted from when it is handed to the HTTP
/// server until the server frees it (its last byte written, or its connection gone), so that the
/// count is what is really held for clients that read slowly or not at all, and a read being
/// made holds its reservation until its answer is handed over. Each is counted for its client
/// too (ClientKeys: its address, its address block, its account, and each prefix of its address),
/// and each client has a share of the budget: an address or an account an eighth of it, a block
/// a quarter, so that the answers one client, or one network, leaves unread never keep another's
/// read from its room. Large reads are begun only while the budget and each share of their client
/// have room for them; whoever waits for room is told when bytes are given back. When the whole
/// budget has no room for a read whose client's shares have, answers held beyond their fair
/// shares, judged over the prefixes of their clients' addresses, whose clients take least give
/// way to it (BudgetShares), judged by what their clients took: their connections are closed, so
/// that their bytes come back. A block whose answer gave way makes none give way for its own
/// reads for a while (`remembered`: the send timeout).
class AnswerBudget : public std::enable_shared_from_this<AnswerBudget> {
public:
    /// The parts of the budget that one address or account, and one address block, may take.
    static constexpr std::size_t ClientParts = 8;
    static constexpr std::size_t BlockParts = 4;
    /// Room taken for a read being made, given back when the reservation is dropped.
    class Reservation {
    public:
        Reservation(std::shared_ptr<AnswerBudget> budget, const ClientKeys& client, std::size_t bytes);
        ~Reservation();
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;

    private:
        std::shared_ptr<AnswerBudget> mBudget;
        std::array<std::string, 3> mKeys;
        BudgetShares::Parts mParts;
        std::size_t mBytes;
    };

    /// How far its client has taken an answer held, and how its connection is closed: an answer
    /// with one may give way to another client's read (makeRoom). Kept on the loop's thread.
    struct Taking {
        std::function<bool()> close;  // false when its connection had gone already
        /// What its connection still holds of what was written to it, not yet acknowledged by
        /// its client's side (none when it cannot tell).
        std::function<std::size_t()> unsent;
        std::size_t written = 0;
        /// The pace its send time asks of its client, in bytes a second: one that takes it so
        /// fast never gives way.
        double leastRate = 0;
        TakingPace pace;
        /// Notes what its client has taken by `now`: what was written, less what its connection holds.
        void sample(TakingPace::Clock::time_point now);
    };
    /// An answer that gave way, as it stood.
    struct GaveWay {
        std::size_t bytes, written, taken;
        std::chrono::milliseconds idle;     // since its client last took a part
        double rate;                        // the bytes a second its client took lately
        /// What its part held where its client's address parts from the reader's, and the fair
        /// share there that it held beyond.
        std::size_t partHeld, fairShare;
    };

    /// `remembered`: how long a block whose answer gave way makes none give way for its own reads.
    explicit AnswerBudget(std::size_t bytes, std::chrono::milliseconds remembered = std::chrono::seconds(30))
        : mBytes(bytes), mRemembered(remembered) {}
    AnswerBudget(const AnswerBudget&) = delete;
    AnswerBudget& operator=(const AnswerBudget&) = delete;

    /// Whether a read of `client` that takes up to `more` while it is made may begin beside all
    /// that is taken, within the budget and within each of the client's shares: always when
    /// nothing at all is taken, and a share with nothing taken admits one read whatever its
    /// size, so that a budget or a share smaller than one answer still serves one at a time.
    bool room(const ClientKeys& client, std::size_t more) const;
    std::shared_ptr<Reservation> reserve(const ClientKeys& client, std::size_t bytes);
    /// The answer's text as the server's bytes, counted for its client until the server frees them.
    GBytes* hold(std::string text, const ClientKeys& client, std::shared_ptr<Taking> taking = {});
    /// Whether a read of `client` that takes `more` while it is made finds no room in the whole
    /// budget alone (its shares have room) while a part of it holds less than its fair share, and
    /// no answer of its block gave way within the time remembered (its reads then wait for room
    /// as any, so that clients who leave their answers untaken cannot make each other's give way
    /// in turn, keeping the large reads busy with answers nobody takes).
    bool shortOfRoom(const ClientKeys& client, std::size_t more) const;
    /// For such a read: closes the connections of the answers that give way to it (on the
    /// loop's thread), their bytes given back once the server lets them go; what gave way.
    std::vector<GaveWay> makeRoom(const ClientKeys& client, std::size_t more);
    /// What is taken in all, and by one key of a client (ClientKeys::counted).
    std::size_t taken() const;
    std::size_t takenBy(const std::string& key) const;
    std::size_t bytes() const { return mBytes; }
    /// The most one key may take: its share of the budget.
    std::size_t shareOf(const std::string& key) const;
    /// Told (on the thread that frees the bytes: the loop's) whenever bytes are given back;
    /// empty to stop.
    void onFreed(std::function<void()> told) { mFreed = std::move(told); }

private:
    struct Held;
    /// An answer held that may give way.
    struct Waiting {
        std::string block;
        BudgetShares::Parts parts;
        std::size_t bytes;
        std::shared_ptr<Taking> taking;
        bool closing = false;
    };
    bool sharesRoom(const ClientKeys& client, std::size_t more) const;  // mMutex held
    /// Whether the read of `client` may make others give way: shortOfRoom's test. mMutex held.
    bool mayTakeRoom(const ClientKeys& client, std::size_t more, TakingPace::Clock::time_point now) const;
    /// The budget as it stands for a read of the reader's parts that takes `more`; with the
    /// answers that may give way, each sampled as its client takes it, when `numbers` (theirs in
    /// the same order). mMutex held.
    BudgetShares::Budget standing(const BudgetShares::Parts& reader, std::size_t more,
                                  std::vector<std::uint64_t>* numbers) const;
    void forget(std::uint64_t answer);
    void take(const std::array<std::string, 3>& keys, const BudgetShares::Parts& parts, std::size_t bytes);
    void give(const std::array<std::string, 3>& keys, const BudgetShares::Parts& parts, std::size_t bytes);

    std::size_t mBytes;
    std::chrono::milliseconds mRemembered;
    mutable std::mutex mMutex;
    std::size_t mTaken = 0;
    std::unordered_map<std::string, std::size_t> mTakenBy;  // keys with bytes taken only
    BudgetShares::Tree mTree;  // what each part of the prefixes holds, those with bytes taken
    std::map<std::uint64_t, Waiting> mWaiting;  // answers that may give way, by their number
    std::uint64_t mAnswers = 0;
    std::size_t mComing = 0;  // of the answers giving way, on their way back
    std::unordered_map<std::string, TakingPace::Clock::time_point> mGaveWay;  // blocks whose answers gave way, when last
    std::function<void()> mFreed;
};

}  // namespace cloudbridge::service
