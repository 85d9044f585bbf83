#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace cloudbridge::service {

/// Which answers waiting for their clients give way to a large read that finds no room in the
/// answer budget. The budget, less what the read takes while it is made, is divided between the
/// address blocks that hold some of it, the read's own among them: that is each block's fair
/// share. A read whose block holds less than its fair share is given room by the answers of
/// blocks beyond their own shares whose clients take least: judged by what each client took
/// (its connection's bytes acknowledged, not the server's last write), the answer whose client
/// took least lately gives way first (of those that took nothing, the one whose client took
/// its last part longest ago; then the block most beyond its share, then the answer with most
/// left), then the next in the same way, the blocks judged again after each, until the read
/// fits. An answer whose client takes at least the pace its send time asks of it never gives
/// way, however many blocks share the budget and however small that makes the fair share, so
/// that no number of others can steer the choice onto a reader who takes. Nothing gives way
/// when the read fits, when its block holds its fair share already, when the read takes the
/// whole budget, or when all that the answers that may give way hold would not make room
/// enough: the read then waits as it would. Reads being made count in their blocks' holdings
/// but never give way, and answers giving way already count as given back.
class BudgetShares {
public:
    /// An answer waiting for its client, that may give way.
    struct Waiting {
        std::string block;
        std::size_t bytes = 0;  // as the budget counts it
        std::size_t left = 0;   // not yet taken by its client
        std::chrono::steady_clock::time_point took;  // when its client last took a part, or it was handed over
        double rate = 0;       // the bytes a second its client took lately
        double leastRate = 0;  // the pace its send time asks of its client: at that or more it never gives way
    };
    /// The budget as it stands: its bytes, what is taken in all, what of that comes back from
    /// answers giving way already, how many blocks hold some of it, what each block holds less
    /// what of it comes back (the read's own block and those of the answers that may give way,
    /// at least), and those answers.
    struct Budget {
        std::size_t bytes = 0, taken = 0, coming = 0, blocks = 0;
        std::unordered_map<std::string, std::size_t> byBlock;
        std::vector<Waiting> answers;
    };

    /// The fair share of each block beside a read of `block` that takes `more` while it is made.
    static std::size_t fairShare(const Budget& budget, const std::string& block, std::size_t more);
    /// Whether the read of `block` finds no room while its block holds less than its fair share.
    static bool shortOfRoom(const Budget& budget, const std::string& block, std::size_t more);
    /// The answers (their places in budget.answers) that give way to the read of `block`.
    static std::vector<std::size_t> yielding(const Budget& budget, const std::string& block, std::size_t more);

private:
    static std::size_t holding(const Budget& budget, const std::string& block);
};

}  // namespace cloudbridge::service
