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
/// share. A read whose block holds less than its fair share is given room by the block that
/// holds most beyond its own: of that block's answers, the one whose client took a part of it
/// longest ago (of those, the one with most left) gives way, then the next in the same way,
/// until the read fits. A block is judged whole, its addresses and accounts together (each of
/// them is held to its fixed share apart), and within it the answer left longest untaken goes
/// first, so that its readers who are taking theirs keep them. Nothing gives way when the read
/// fits, when its block holds its fair share already, when the read takes the whole budget, or
/// when all that the blocks beyond their shares could give would not make room enough: the read
/// then waits as it would. Reads being made count in their blocks' holdings but never give way,
/// and answers giving way already count as given back.
class BudgetShares {
public:
    /// An answer waiting for its client, that may give way.
    struct Waiting {
        std::string block;
        std::size_t bytes = 0;  // as the budget counts it
        std::size_t left = 0;   // not yet written to its connection
        std::chrono::steady_clock::time_point taken;  // when its client last took a part, or it was handed over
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
