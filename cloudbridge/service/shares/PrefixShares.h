#pragma once

#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/shares/PrefixTree.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

namespace cloudbridge::service {

/// Places held by clients (open connections), counted at every prefix of their addresses
/// (ClientKeys::prefixesOf). In full places a newcomer may take the place of one that waits on its
/// client: from the widest prefix down, the places each prefix holds (the newcomer's with them)
/// are shared by the one rule between its parts about, those that hold some, the newcomer's
/// among them (PrefixTree): in a full table a network trades only the places it holds, so the
/// whole divided at a prefix is what it holds there. At the first prefix where the newcomer's part
/// holds no more than that share while another holds more, that other part gives way (within it,
/// at each narrower prefix, the part holding most, and then its place that has waited longest
/// without progress). A place the service works on never gives way.
///
/// So many addresses, or many blocks, of one network hold their places together at the prefix
/// they share, and a newcomer whose own part holds most at every prefix takes no place. Each
/// change and each choice costs a few steps for each prefix, however many places are held.
class PrefixShares {
public:
    using Clock = std::chrono::steady_clock;
    PrefixShares();
    ~PrefixShares();
    PrefixShares(const PrefixShares&) = delete;
    PrefixShares& operator=(const PrefixShares&) = delete;

    /// A place more, of the client at `address`, which the service works on.
    void hold(std::uint64_t place, const std::string& address);
    /// The place given back.
    void release(std::uint64_t place);
    /// The place waits on its client, with no progress since `since` (a place that waited
    /// already and made progress is given its new time).
    void waits(std::uint64_t place, Clock::time_point since);
    /// The service works on the place: it gives way no more.
    void works(std::uint64_t place);
    /// The place that gives way to a newcomer at `address` (none: 0).
    std::uint64_t yielding(const std::string& address) const;
    std::size_t held() const;

private:
    struct Entry {
        std::size_t held;
        Clock::time_point oldest;
        std::uint64_t node;  // its number in the tree
    };
    /// The part holding most first; of equals, the one whose place has waited longest.
    struct Heaviest {
        bool operator()(const Entry& a, const Entry& b) const {
            if (a.held != b.held) return a.held > b.held;
            if (a.oldest != b.oldest) return a.oldest < b.oldest;
            return a.node < b.node;
        }
    };
    /// What one part of the tree holds: a part is about while it holds a place.
    struct Held {
        std::size_t held = 0;
        std::set<std::pair<Clock::time_point, std::uint64_t>> waiting;  // its places that wait, longest first
        std::set<Entry, Heaviest> yielding;  // its parts with a place that waits
        std::optional<Entry> indexed;        // its own entry in its parent's
    };
    using Tree = PrefixTree<Held>;
    using Node = Tree::Node;
    /// The nodes along a place's prefixes, its leaf first and the root last: kept with the place,
    /// as none of them is erased while it holds the place, so that each change walks them without
    /// looking each parent up by its number.
    using Path = std::array<Node*, Tree::Levels + 1>;
    struct Place {
        Path up;
        std::optional<Clock::time_point> since;  // while it waits
    };

    /// Each node from the leaf up to below the root, its entry in its parent's index made again.
    void reindex(const Path& up);
    void stopWaiting(std::uint64_t id, Place& place);
    /// Of the part, the place that gives way: its heaviest part at each prefix, then its longest waiting.
    std::uint64_t within(const Node* part) const;

    Tree mTree;
    std::unordered_map<std::uint64_t, Place> mPlaces;
};

}  // namespace cloudbridge::service
