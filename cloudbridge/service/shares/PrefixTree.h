#pragma once

#include "cloudbridge/service/shares/ClientKeys.h"
#include "cloudbridge/service/shares/PrefixRule.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>

namespace cloudbridge::service {

/// The one tree of the prefixes of clients' addresses (ClientKeys::prefixes, widest first below
/// a root) over which every share that divides by prefix is judged: the pools' workers
/// (PoolShares), the answer budget's bytes (BudgetShares), the connection table's places
/// (PrefixShares). Each node carries what its user counts there (`Part`); the tree knows which of
/// each node's parts are about: a part is about while its user says it holds some (`holds`) and
/// for `linger` after it last did, and a newcomer not yet in the tree counts as one more. A
/// leaf's shares come from the one rule (PrefixRule): from the widest prefix down, the share
/// above divided between the parts about there, its own among them.
///
/// A tree may have more roots than one, each a division of its own (the pools' accounts beside
/// the prefixes). Nodes are named by number, so that a user may keep them and find a forgotten
/// one gone; a node stays where it is in memory until it is erased.
template <class Part>
class PrefixTree {
public:
    using Clock = std::chrono::steady_clock;
    using Id = std::uint64_t;
    static constexpr Id None = 0, FirstRoot = 1;
    static constexpr std::size_t Levels = ClientKeys::Levels;

    struct Node : Part {
        Id id = None, parent = None;
        std::string key;  // its name among its parent's parts
        std::unordered_map<std::string, Id> parts;
        bool holding = false;           // as its user last told
        std::size_t holdingParts = 0;   // of its parts, those holding some
        Clock::time_point seen{};       // when it last stopped holding, lingering after
        bool lingered = false;          // whether it ever stopped so
        /// Its parts that no longer hold but did within the linger (when they stopped), the
        /// oldest first; those older are dropped as they are looked at.
        mutable std::set<std::pair<Clock::time_point, Id>> lately;
    };
    /// The nodes along a client's prefixes below a root, widest first; null where none is yet.
    using Along = std::array<const Node*, Levels>;

    explicit PrefixTree(std::size_t roots = 1, Clock::duration linger = Clock::duration::zero())
        : mLinger(linger), mRoots(roots), mIds(roots) {
        for (Id id = FirstRoot; id <= roots; ++id) mNodes[id].id = id;
    }

    Node* find(Id id) {
        auto found = mNodes.find(id);
        return found == mNodes.end() ? nullptr : &found->second;
    }
    const Node* find(Id id) const {
        auto found = mNodes.find(id);
        return found == mNodes.end() ? nullptr : &found->second;
    }
    Node& root(Id which = FirstRoot) { return mNodes.at(which); }
    const Node& root(Id which = FirstRoot) const { return mNodes.at(which); }
    const Node* part(const Node& parent, const std::string& key) const {
        auto found = parent.parts.find(key);
        return found == parent.parts.end() ? nullptr : find(found->second);
    }
    Node* part(Node& parent, const std::string& key) {
        auto found = parent.parts.find(key);
        return found == parent.parts.end() ? nullptr : find(found->second);
    }
    /// The parent's part of that name, made (its Part as `made` gives it) when new.
    template <class Made>
    Node& reach(Node& parent, const std::string& key, Made made) {
        auto [found, added] = parent.parts.try_emplace(key, None);
        if (!added) return mNodes.at(found->second);
        const Id id = ++mIds;
        found->second = id;
        Node& node = mNodes[id];
        static_cast<Part&>(node) = made(static_cast<const Part&>(parent));
        node.id = id;
        node.parent = parent.id;
        node.key = key;
        return node;
    }
    Node& reach(Node& parent, const std::string& key) {
        return reach(parent, key, [](const Part&) { return Part{}; });
    }
    /// The nodes along the prefixes, made where new.
    std::array<Node*, Levels> reach(const std::array<std::string, Levels>& prefixes, Id from = FirstRoot) {
        std::array<Node*, Levels> along{};
        Node* node = &root(from);
        for (std::size_t level = 0; level < Levels; ++level) along[level] = node = &reach(*node, prefixes[level]);
        return along;
    }
    Along along(const std::array<std::string, Levels>& prefixes, Id from = FirstRoot) const {
        Along along{};
        const Node* node = &root(from);
        for (std::size_t level = 0; level < Levels && node; ++level) along[level] = node = part(*node, prefixes[level]);
        return along;
    }

    std::array<Node*, Levels> along(const std::array<std::string, Levels>& prefixes, Id from = FirstRoot) {
        std::array<Node*, Levels> along{};
        Node* node = &root(from);
        for (std::size_t level = 0; level < Levels && node; ++level) along[level] = node = part(*node, prefixes[level]);
        return along;
    }

    /// Told whenever the node may have come to hold some, or stopped: its parent counts it about.
    /// `lingers`: one that stopped stays about for the linger; when what it held went elsewhere,
    /// only for what remains of the linger its last stop before began.
    void holds(Node& node, bool holding, Clock::time_point now = {}, bool lingers = true) {
        if (node.holding == holding) return;
        node.holding = holding;
        Node* parent = find(node.parent);
        if (!parent) return;
        if (holding) {
            ++parent->holdingParts;
            parent->lately.erase({node.seen, node.id});
        } else {
            --parent->holdingParts;
            if (lingers) {
                node.seen = now;
                node.lingered = true;
            }
            if (node.lingered && mLinger > Clock::duration::zero() && node.seen + mLinger > now)
                parent->lately.emplace(node.seen, node.id);
        }
    }
    /// Whether the parent's part is about: it holds some, or did within the linger.
    bool about(const Node& parent, const Node& node, Clock::time_point now = {}) const {
        expire(parent, now);
        return node.holding || parent.lately.contains({node.seen, node.id});
    }
    /// How many of the parent's parts are about, `own` among them (null: a newcomer).
    std::size_t partsAbout(const Node& parent, const Node* own, Clock::time_point now = {}) const {
        expire(parent, now);
        return parent.holdingParts + parent.lately.size() + (own && about(parent, *own, now) ? 0 : 1);
    }
    /// When the next of the parent's parts that held lately stops being about (max: none).
    Clock::time_point quietAt(const Node& parent) const {
        return parent.lately.empty() ? Clock::time_point::max() : parent.lately.begin()->first + mLinger;
    }
    /// The share of the parent's `share` that its part (null: a newcomer) has beside the others about.
    std::size_t share(std::size_t share, const Node& parent, const Node* own, std::size_t least,
                      Clock::time_point now = {}) const {
        return PrefixRule::part(share, partsAbout(parent, own, now), least);
    }
    /// The shares of `whole` along the nodes below the root `from` (each the part of the one
    /// before; null a newcomer's, with nothing below it yet), widest first.
    PrefixRule::Shares shares(std::span<const Node* const> along, std::size_t whole, std::size_t least,
                              Clock::time_point now = {}, Id from = FirstRoot) const {
        const auto about = [&](std::size_t level) -> std::size_t {
            const Node* parent = level ? along[level - 1] : &root(from);
            return parent ? partsAbout(*parent, along[level], now) : 1;
        };
        return PrefixRule::along(whole, about, least, along.size());
    }
    /// The node, which has no parts, forgotten.
    void erase(Node& node) {
        if (Node* parent = find(node.parent)) {
            if (node.holding) --parent->holdingParts;
            parent->lately.erase({node.seen, node.id});
            parent->parts.erase(node.key);
        }
        mNodes.erase(node.id);  // `node` goes with it
    }
    /// The nodes, the roots not counted.
    std::size_t size() const { return mNodes.size() - mRoots; }

private:
    void expire(const Node& parent, Clock::time_point now) const {
        while (!parent.lately.empty() && parent.lately.begin()->first + mLinger <= now)
            parent.lately.erase(parent.lately.begin());
    }

    Clock::duration mLinger;
    std::size_t mRoots;
    Id mIds;
    std::unordered_map<Id, Node> mNodes;
};

}  // namespace cloudbridge::service
