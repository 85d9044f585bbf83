#pragma once

#include "cloudbridge/service/shares/ClientKeys.h"

#include <array>
#include <cstddef>

namespace cloudbridge::service {

/// The one rule by which the service shares something (a pool's workers, the answer budget)
/// over the tree of its clients' prefixes (ClientKeys::prefixes): the whole is shared from the
/// widest prefix down, and at each prefix the share of the part above (at the root, the whole)
/// is divided equally between the parts about there, the client's own among them. So a part's
/// share is its parent's share divided, never the whole divided again, and a network has one
/// share at each length however many blocks or addresses it holds. Every share over the
/// prefixes takes its figures from here, through the one tree that holds the parts about
/// (PrefixTree).
class PrefixRule {
public:
    static constexpr std::size_t Levels = ClientKeys::Levels;
    using Shares = std::array<std::size_t, Levels>;

    /// A part's share of its parent's `share` beside `parts` about (none counts as one), `least` at least.
    static std::size_t part(std::size_t share, std::size_t parts, std::size_t least);
    /// The shares along a client's prefixes (the first `levels`), widest first; `about(level)` the
    /// parts about at that level among its parent's (the client's own counted).
    template <class About>
    static Shares along(std::size_t whole, About about, std::size_t least, std::size_t levels = Levels) {
        Shares shares{};
        std::size_t share = whole;
        for (std::size_t level = 0; level < levels && level < Levels; ++level) {
            share = part(share, about(level), least);
            shares[level] = share;
        }
        return shares;
    }
};

}  // namespace cloudbridge::service
