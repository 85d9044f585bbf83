#include "cloudbridge/service/shares/BudgetShares.h"

#include "cloudbridge/service/shares/PrefixRule.h"

#include <algorithm>
#include <tuple>

namespace cloudbridge::service {

BudgetShares::Parts BudgetShares::partsOf(const ClientKeys& client) {
    Parts parts;
    for (std::size_t level = 0; level < Levels; ++level) parts[level] = std::to_string(level) + " " + client.prefixes[level];
    return parts;
}

std::size_t BudgetShares::holding(const std::unordered_map<std::string, std::size_t>& held, const std::string& part) {
    auto found = held.find(part);
    return found == held.end() ? 0 : found->second;
}

std::size_t BudgetShares::parting(const Parts& one, const Parts& other) {
    std::size_t level = 0;
    while (level < Levels && one[level] == other[level]) ++level;
    return level;
}

std::array<std::size_t, BudgetShares::Levels> BudgetShares::fairShares(const Budget& budget, const Parts& reader,
                                                                       std::size_t more) {
    // The parts holding some at each level, the read's own counted once.
    const auto about = [&](std::size_t level) {
        const std::string parent = level ? reader[level - 1] : std::string();
        return holding(budget.parts, parent) + (budget.held.contains(reader[level]) ? 0 : 1);
    };
    return PrefixRule::along(budget.bytes - std::min(more, budget.bytes), about, 0);
}

bool BudgetShares::shortOfRoom(const Budget& budget, const Parts& reader, std::size_t more) {
    if (budget.taken + more <= budget.bytes || more >= budget.bytes) return false;
    const auto fair = fairShares(budget, reader, more);
    for (std::size_t level = 0; level < Levels; ++level)
        if (holding(budget.held, reader[level]) < fair[level]) return true;
    return false;
}

std::vector<std::size_t> BudgetShares::yielding(const Budget& budget, const Parts& reader, std::size_t more) {
    if (!shortOfRoom(budget, reader, more)) return {};
    std::size_t lacking = budget.taken + more - budget.bytes;
    if (budget.coming >= lacking) return {};  // what gives way already makes room enough: the read waits for it
    lacking -= budget.coming;
    const auto fair = fairShares(budget, reader, more);
    auto held = budget.held;
    // Each answer is judged where its client parts from the reader: its part there beyond the
    // fair share, the reader's within it.
    const auto level = [&](const Waiting& answer) { return parting(answer.parts, reader); };
    const auto beyond = [&](const Waiting& answer) { return held[answer.parts[level(answer)]] - fair[level(answer)]; };
    const auto may = [&](const Waiting& answer) {
        const std::size_t at = level(answer);
        return at < Levels && held[answer.parts[at]] > fair[at] && holding(held, reader[at]) < fair[at] &&
               answer.rate < answer.leastRate;
    };
    // The client that took least lately; then the one that took its last part longest ago, the
    // part most beyond its fair share, the answer with most left.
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
        for (const std::string& part : answer.parts) held[part] -= std::min(held[part], answer.bytes);
        lacking -= std::min(lacking, answer.bytes);
    }
    return chosen;
}

}  // namespace cloudbridge::service
