/*
 * Keeps the bytes clients hold of the answer budget in a tree of address prefixes, and picks the
 * answers that give way when a read lacks room. take, give and coming change the tree. For one
 * read, standing copies the figures it needs into a Budget, add puts in each answer that may give
 * way, and yielding then judges that copy alone, so choosing leaves the tree as it was.
 */
#include "cloudbridge/service/shares/BudgetShares.h"

#include <algorithm>
#include <tuple>

namespace cloudbridge::service {

// The level number keeps a client's keys apart where the texts are equal: an address that is no IP
// has the same text at each level, and Budget::held maps all levels together.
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

void BudgetShares::take(Tree& tree, const Parts& parts, std::size_t bytes) {
    for (Tree::Node* node : tree.reach(parts)) {
        node->taken += bytes;
        tree.holds(*node, node->taken > 0);
    }
}

void BudgetShares::give(Tree& tree, const Parts& parts, std::size_t bytes) {
    const auto along = tree.reach(parts);
    // The narrowest first, so that a part that holds nothing more goes once its parts have.
    for (std::size_t level = Levels; level-- > 0;) {
        Tree::Node& node = *along[level];
        // Giving back more than the part holds stops at zero, as the unsigned count would
        // otherwise wrap.
        node.taken -= std::min(node.taken, bytes);
        tree.holds(node, node.taken > 0);
        if (node.taken == 0 && node.parts.empty()) tree.erase(node);
    }
}

void BudgetShares::coming(Tree& tree, const Parts& parts, std::size_t bytes, bool arrived) {
    for (Tree::Node* node : tree.along(parts))
        if (node)
            node->coming = arrived ? node->coming - std::min(node->coming, bytes) : node->coming + bytes;
}

// emplace leaves an entry that is already there, so a part shared by the reader and several
// answers is counted once. A part with 50 taken and 20 coming back is held as 30.
void BudgetShares::count(Budget& budget, const Tree& tree, const Parts& parts) {
    const auto along = tree.along(parts);
    for (std::size_t level = 0; level < Levels; ++level)
        if (const Tree::Node* node = along[level])
            budget.held.emplace(parts[level], node->taken - std::min(node->taken, node->coming));
}

BudgetShares::Budget BudgetShares::standing(const Tree& tree, std::size_t bytes, std::size_t taken, std::size_t coming,
                                            const Parts& reader, std::size_t more) {
    Budget budget;
    budget.bytes = bytes;
    budget.taken = taken;
    budget.coming = coming;
    count(budget, tree, reader);
    // Only what the read leaves is shared out: of 100 bytes with a read of 30, 70 are. A read
    // larger than the budget leaves 0.
    budget.fair = tree.shares(tree.along(reader), bytes - std::min(more, bytes), 0);
    return budget;
}

void BudgetShares::add(Budget& budget, const Tree& tree, Waiting answer) {
    count(budget, tree, answer.parts);
    budget.answers.push_back(std::move(answer));
}

bool BudgetShares::shortOfRoom(const Budget& budget, const Parts& reader, std::size_t more) {
    if (budget.taken + more <= budget.bytes || more >= budget.bytes) return false;
    const auto& fair = budget.fair;
    for (std::size_t level = 0; level < Levels; ++level)
        if (holding(budget.held, reader[level]) < fair[level]) return true;
    return false;
}

std::vector<std::size_t> BudgetShares::yielding(const Budget& budget, const Parts& reader, std::size_t more) {
    if (!shortOfRoom(budget, reader, more)) return {};
    // This cannot wrap, since shortOfRoom is false when the read fits. With 100 bytes, 90 taken
    // and a read of 30, 20 are lacking; 5 already coming back would leave 15 to find.
    std::size_t lacking = budget.taken + more - budget.bytes;
    if (budget.coming >= lacking) return {};  // what gives way already makes room enough: the read waits for it
    lacking -= budget.coming;
    const auto& fair = budget.fair;
    auto held = budget.held;
    // Each answer is judged where its client parts from the reader: its part there beyond the
    // fair share, the reader's within it.
    const auto level = [&](const Waiting& answer) { return parting(answer.parts, reader); };
    // Meant for answers that pass may: it indexes by their parting level and subtracts unsigned,
    // so it needs a level below Levels and a part above its fair share.
    const auto beyond = [&](const Waiting& answer) { return held[answer.parts[level(answer)]] - fair[level(answer)]; };
    const auto may = [&](const Waiting& answer) {
        const std::size_t at = level(answer);
        // The level is tested first because it indexes what follows; a client with the reader's
        // own parts reaches Levels and is ruled out here.
        return at < Levels && held[answer.parts[at]] > fair[at] && holding(held, reader[at]) < fair[at] &&
               answer.rate < answer.leastRate;
    };
    // The client that took least lately; then the one that took its last part longest ago, the
    // part most beyond its fair share, the answer with most left.
    const auto before = [&](const Waiting& one, const Waiting& other) {
        // Rate and time are swapped between the two sides, so the lower rate and the earlier time
        // win while the larger excess and remainder do. Rates 0 against 500 compare as 500 > 0, so
        // the first goes.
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
        // Lowering the copy at each level lets the next round see the parts as they would stand,
        // so a part brought down to its fair share offers no further answer.
        for (const std::string& part : answer.parts) held[part] -= std::min(held[part], answer.bytes);
        lacking -= std::min(lacking, answer.bytes);
    }
    return chosen;
}

}  // namespace cloudbridge::service
