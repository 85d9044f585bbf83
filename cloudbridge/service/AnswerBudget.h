#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

typedef struct _GBytes GBytes;

namespace cloudbridge::service {

/// The bytes of answers made and not yet sent, over all connections of a process: an answer's
/// text is counted from when it is handed to the HTTP server until the server frees it (its
/// last byte written, or its connection gone), so that the count is what is really held for
/// clients that read slowly or not at all. Large reads are begun only while the budget has
/// room for one more beside those held and those being made (their records and their answers
/// as they grow: see room); whoever waits for room is told when bytes are given back.
class AnswerBudget : public std::enable_shared_from_this<AnswerBudget> {
public:
    explicit AnswerBudget(std::size_t bytes) : mBytes(bytes) {}
    AnswerBudget(const AnswerBudget&) = delete;
    AnswerBudget& operator=(const AnswerBudget&) = delete;

    /// Whether an answer of up to `more` bytes may be made beside those held and `reserved`
    /// (answers being made): always when nothing is held or reserved, so that a budget smaller
    /// than one answer still serves one at a time.
    bool room(std::size_t more, std::size_t reserved) const;
    /// The answer's text as the server's bytes, counted until the server frees them.
    GBytes* hold(std::string text);
    std::size_t held() const { return mHeld.load(); }
    std::size_t bytes() const { return mBytes; }
    /// Told (on the thread that frees the bytes: the loop's) whenever bytes are given back;
    /// empty to stop.
    void onFreed(std::function<void()> told) { mFreed = std::move(told); }

private:
    void give(std::size_t bytes);

    std::size_t mBytes;
    std::atomic<std::size_t> mHeld{0};
    std::function<void()> mFreed;
};

}  // namespace cloudbridge::service
