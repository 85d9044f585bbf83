#include "cloudbridge/service/shares/BudgetShares.h"

#include <algorithm>
#include <tuple>

namespace cloudbridge::service {

std::size_t BudgetShares::holding(const Budget& budget, const std::string& block) {
    auto found = budget.byBlock.find(block);
    return found == budget.byBlock.end() ? 0 : found->second;
}

std::size_t BudgetShares::fairShare(const Budget& budget, const std::string& block, std::size_t more) {
    const std::size_t blocks = std::max<std::size_t>(1, budget.blocks + (budget.byBlock.contains(block) ? 0 : 1));
    return (budget.bytes - std::min(more, budget.bytes)) / blocks;
}

bool BudgetShares::shortOfRoom(const Budget& budget, const std::string& block, std::size_t more) {
    return budget.taken + more > budget.bytes && more < budget.bytes &&
           holding(budget, block) < fairShare(budget, block, more);
}

std::vector<std::size_t> BudgetShares::yielding(const Budget& budget, const std::string& block, std::size_t more) {
    if (!shortOfRoom(budget, block, more)) return {};
    std::size_t lacking = budget.taken + more - budget.bytes;
    if (budget.coming >= lacking) return {};  // what gives way already makes room enough: the read waits for it
    lacking -= budget.coming;
    const std::size_t fair = fairShare(budget, block, more);
    auto held = budget.byBlock;
    const auto beyond = [&](const Waiting& answer) { return held[answer.block] - fair; };  // of a block beyond it
    const auto may = [&](const Waiting& answer) { return held[answer.block] > fair && answer.rate < answer.leastRate; };
    // The client that took least lately; then the one that took its last part longest ago, the
    // block most beyond its fair share, the answer with most left.
    const auto before = [&](const Waiting& one, const Waiting& other) {
        return std::make_tuple(other.rate, other.took, beyond(one), one.left) >
               std::make_tuple(one.rate, one.took, beyond(other), other.left);
    };
    std::vector<std::size_t> chosen;
    std::vector<bool> gone(budget.answers.size(), false);
    while (lacking > 0) {
        std::size_t best = budget.answers.size();
        for (std::size_t at = 0; at < budget.answers.size(); ++at)
            if (!gone[at] && may(budget.answers[at]) &&
                (best == budget.answers.size() || before(budget.answers[at], budget.answers[best])))
                best = at;
        if (best == budget.answers.size()) return {};  // not room enough from those that may give way
        const Waiting& answer = budget.answers[best];
        chosen.push_back(best);
        gone[best] = true;
        held[answer.block] -= std::min(held[answer.block], answer.bytes);
        lacking -= std::min(lacking, answer.bytes);
    }
    return chosen;
}

}  // namespace cloudbridge::service
