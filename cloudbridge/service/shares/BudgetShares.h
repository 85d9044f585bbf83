#pragma once

#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/shares/PrefixRule.h"
#include "cloudbridge/service/shares/PrefixTree.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace cloudbridge::service {

/// Which answers waiting for their clients give way to a large read that finds no room in the
/// answer budget. The bytes each part of the clients' prefixes holds are kept in the one tree
/// of the prefixes (PrefixTree), and the budget, less what the read takes while it is made, is
/// shared over it by the one rule, from the widest prefix down between the parts holding some
/// (the read's own among them): those are the fair shares. An answer gives way only where its client's address parts from the reader's, when its
/// part there holds more than its fair share and the reader's less; of those, the answer whose
/// client took least lately goes first (of those that took nothing, the one whose client took
/// its last part longest ago; then the part most beyond its share, then the answer with most
/// left), then the next, the parts judged again after each, until the read fits.
///
/// So a network has one share however many blocks or addresses it holds. Clients are judged by
/// what they took (their connections' bytes acknowledged, not the server's last write), and an
/// answer whose client takes at least the pace its send time asks never gives way, however many
/// parts share the budget and however small that makes the fair shares, so that no number of
/// others can steer the choice onto a reader who takes. Nothing gives way when the read fits,
/// when it takes the whole budget, or when all that may give way would not make room enough:
/// the read then waits as it would. Reads being made count in their parts but never give way,
/// and answers giving way already count as given back.
class BudgetShares {
public:
    static constexpr std::size_t Levels = ClientKeys::Levels;
    /// A client's parts of the tree, widest first, each named with its level ("2 10.1.2.0/24").
    using Parts = std::array<std::string, Levels>;
    static Parts partsOf(const ClientKeys& client);

    /// What one part of the tree holds of the budget, and of that what comes back from answers
    /// giving way already: a part is about while it holds some.
    struct Bytes {
        std::size_t taken = 0, coming = 0;
    };
    using Tree = PrefixTree<Bytes>;
    /// The bytes taken for a client's parts, or given back.
    static void take(Tree& tree, const Parts& parts, std::size_t bytes);
    static void give(Tree& tree, const Parts& parts, std::size_t bytes);
    /// An answer's bytes of those parts now come back (it gives way), or are back (`arrived`).
    static void coming(Tree& tree, const Parts& parts, std::size_t bytes, bool arrived);

    /// An answer waiting for its client, that may give way.
    struct Waiting {
        Parts parts;
        std::size_t bytes = 0;  // as the budget counts it
        std::size_t left = 0;   // not yet taken by its client
        std::chrono::steady_clock::time_point took;  // when its client last took a part, or it was handed over
        double rate = 0;       // the bytes a second its client took lately
        double leastRate = 0;  // the pace its send time asks of its client: at that or more it never gives way
    };
    /// The budget as it stands for a read: its bytes, what is taken in all and what of that
    /// comes back from answers giving way already; what each part holds less what of it comes
    /// back (the read's own parts and those of the answers that may give way); the fair share at
    /// each level of the read's parts; the answers that may give way.
    struct Budget {
        std::size_t bytes = 0, taken = 0, coming = 0;
        std::unordered_map<std::string, std::size_t> held;
        PrefixRule::Shares fair{};
        std::vector<Waiting> answers;
    };
    /// The budget for a read of the reader's parts that takes `more` while it is made.
    static Budget standing(const Tree& tree, std::size_t bytes, std::size_t taken, std::size_t coming,
                           const Parts& reader, std::size_t more);
    /// An answer that may give way, added to the budget with what its parts hold.
    static void add(Budget& budget, const Tree& tree, Waiting answer);

    /// Whether the read finds no room while one of its parts holds less than its fair share.
    static bool shortOfRoom(const Budget& budget, const Parts& reader, std::size_t more);
    /// The answers (their places in budget.answers) that give way to the read.
    static std::vector<std::size_t> yielding(const Budget& budget, const Parts& reader, std::size_t more);
    /// The level where two clients' parts part (Levels when they do not).
    static std::size_t parting(const Parts& one, const Parts& other);

private:
    static std::size_t holding(const std::unordered_map<std::string, std::size_t>& held, const std::string& part);
    /// What the parts hold less what of it comes back, into the budget's.
    static void count(Budget& budget, const Tree& tree, const Parts& parts);
};

}  // namespace cloudbridge::service
