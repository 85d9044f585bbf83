/*
 * Turns a subject and its requester's address into nested row keys, and judges a request by the
 * figures read for those rows. It keeps no state: the caller reads one Level per key, has shares()
 * divide the limit over them, and hands both to passes() in the same order.
 */
#include "cloudbridge/service/shares/BrakeShares.h"

namespace cloudbridge::service {

namespace {

/// Between a row's key and its part's prefix: no subject or address holds a control character.
constexpr char Separator = '\x1f';

}  // namespace

std::vector<std::string> BrakeShares::keys(const std::string& subject, const std::string& client) {
    const ClientKeys::Prefixes prefixes = ClientKeys::prefixesOf(client);
    std::vector<std::string> keys;
    std::string key = subject;
    for (std::size_t level = 0; level < Levels; ++level) {
        // A repeated prefix ends the path: prefixes A, B, B under subject s give two keys, s|A and
        // s|A|B, with | for the separator.
        if (level > 0 && prefixes[level] == prefixes[level - 1]) break;
        key += Separator + prefixes[level];
        keys.push_back(key);
    }
    return keys;
}

std::string BrakeShares::partsFrom(const std::string& parent) { return parent + Separator; }

// The character after the separator bounds the range in bytewise order, so it spans all keys that
// begin with the parent and a separator, deeper ones included.
std::string BrakeShares::partsTo(const std::string& parent) { return parent + static_cast<char>(Separator + 1); }

std::vector<long long> BrakeShares::shares(long long whole, const std::vector<Level>& levels, long long unit) {
    const auto shares = PrefixRule::along(
        static_cast<std::size_t>(whole), [&](std::size_t level) { return levels[level].partsAbout; }, 1,
        levels.size());
    std::vector<long long> out;
    // Shares are divided in whole uses and only then scaled: a share of 3 with unit 1000000
    // becomes 3000000.
    for (std::size_t level = 0; level < levels.size(); ++level) out.push_back(static_cast<long long>(shares[level]) * unit);
    return out;
}

bool BrakeShares::passes(const std::vector<Level>& levels, const std::vector<long long>& shares, long long taken,
                         const std::function<bool(std::size_t, long long)>& fits) {
    for (std::size_t level = 0; level < levels.size(); ++level) {
        if (fits(level, shares[level])) continue;
        // With shares 4 and 2, a wider part at 4 taking 1 more reaches 5, within 8; it passes if
        // the narrower part fits, used 1, and a sibling used 3. At 8 it would reach 9 and be
        // refused, as is a misfit at the last level, which has nothing narrower.
        const std::size_t below = level + 1;
        const bool heldBelow = below < levels.size() && levels[level].own + taken <= 2 * shares[level] &&
                               fits(below, shares[below]) && levels[below].own < shares[below] &&
                               levels[below].heaviest > shares[below];
        if (!heldBelow) return false;
    }
    return true;
}

}  // namespace cloudbridge::service
