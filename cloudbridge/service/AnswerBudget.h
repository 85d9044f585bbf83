#pragma once

#include "cloudbridge/service/ClientKeys.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

typedef struct _GBytes GBytes;

namespace cloudbridge::service {

/// The bytes of answers made and not yet sent, over all connections of a process, and those of
/// the large reads being made: an answer's text is counted from when it is handed to the HTTP
/// server until the server frees it (its last byte written, or its connection gone), so that the
/// count is what is really held for clients that read slowly or not at all, and a read being
/// made holds its reservation until its answer is handed over. Each is counted for its client
/// too (ClientKeys: its address, its address block, its account), and each client has a share of
/// the budget: an address or an account an eighth of it, a block a quarter, so that the answers
/// one client, or one network, leaves unread never keep another's read from its room. Large
/// reads are begun only while the budget and each share of their client have room for them;
/// whoever waits for room is told when bytes are given back.
class AnswerBudget : public std::enable_shared_from_this<AnswerBudget> {
public:
    /// The parts of the budget that one address or account, and one address block, may take.
    static constexpr std::size_t ClientParts = 8;
    static constexpr std::size_t BlockParts = 4;
    /// Room taken for a read being made, given back when the reservation is dropped.
    class Reservation {
    public:
        Reservation(std::shared_ptr<AnswerBudget> budget, std::array<std::string, 3> keys, std::size_t bytes);
        ~Reservation();
        Reservation(const Reservation&) = delete;
        Reservation& operator=(const Reservation&) = delete;

    private:
        std::shared_ptr<AnswerBudget> mBudget;
        std::array<std::string, 3> mKeys;
        std::size_t mBytes;
    };

    explicit AnswerBudget(std::size_t bytes) : mBytes(bytes) {}
    AnswerBudget(const AnswerBudget&) = delete;
    AnswerBudget& operator=(const AnswerBudget&) = delete;

    /// Whether a read of `client` that takes up to `more` while it is made may begin beside all
    /// that is taken, within the budget and within each of the client's shares: always when
    /// nothing at all is taken, and a share with nothing taken admits one read whatever its
    /// size, so that a budget or a share smaller than one answer still serves one at a time.
    bool room(const ClientKeys& client, std::size_t more) const;
    std::shared_ptr<Reservation> reserve(const ClientKeys& client, std::size_t bytes);
    /// The answer's text as the server's bytes, counted for its client until the server frees them.
    GBytes* hold(std::string text, ClientKeys client);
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
    void take(const std::array<std::string, 3>& keys, std::size_t bytes);
    void give(const std::array<std::string, 3>& keys, std::size_t bytes);

    std::size_t mBytes;
    mutable std::mutex mMutex;
    std::size_t mTaken = 0;
    std::unordered_map<std::string, std::size_t> mTakenBy;  // keys with bytes taken only
    std::function<void()> mFreed;
};

}  // namespace cloudbridge::service
