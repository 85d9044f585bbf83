/*
 * Each change updates the counts and waiting sets on a place's path through the tree, then reindex
 * carries the result into each parent's ordered index. A place starts in hold as worked on, moves
 * between waits and works, and leaves through release; these last three ignore a number not held.
 * The choice in yielding only reads those indexes, so every change must end with reindex.
 */
#include "cloudbridge/service/shares/PrefixShares.h"

namespace cloudbridge::service {

PrefixShares::PrefixShares() = default;
PrefixShares::~PrefixShares() = default;

std::size_t PrefixShares::held() const { return mTree.root().held; }

void PrefixShares::reindex(const Path& up) {
    for (std::size_t level = 0; level < Tree::Levels; ++level) {
        Node* node = up[level];
        Node* parent = up[level + 1];
        if (node->waiting.empty()) {
            if (node->indexed) parent->yielding.erase(*node->indexed);
            node->indexed.reset();
            continue;
        }
        const Entry entry{node->held, node->waiting.begin()->first, node->id};
        if (node->indexed && !Heaviest{}(*node->indexed, entry) && !Heaviest{}(entry, *node->indexed)) continue;
        // The entry moved within the index: its set node is reused, not freed and made again.
        auto moved = node->indexed ? parent->yielding.extract(*node->indexed) : decltype(parent->yielding)::node_type{};
        if (moved) {
            moved.value() = entry;
            parent->yielding.insert(std::move(moved));
        } else {
            parent->yielding.insert(entry);
        }
        // This copy must match the set's entry exactly, since the next change finds and removes
        // the entry by it.
        node->indexed = entry;
    }
}

void PrefixShares::hold(std::uint64_t id, const std::string& address) {
    // A second hold of the same number would count it twice, while release undoes it once.
    if (mPlaces.contains(id)) return;
    Path up{};
    Node* node = &mTree.root();
    up[Tree::Levels] = node;
    ++node->held;
    // Prefixes come widest first but the path is leaf first, so it is filled from the end.
    std::size_t level = Tree::Levels;
    for (const std::string& prefix : ClientKeys::prefixesOf(address)) {
        node = &mTree.reach(*node, prefix);
        up[--level] = node;
        ++node->held;
        mTree.holds(*node, true);
    }
    const auto& place = mPlaces.emplace(id, Place{up, std::nullopt}).first->second;
    // This place does not wait yet, but others under the same prefixes may, and their entries
    // carry the old count.
    reindex(place.up);
}

void PrefixShares::stopWaiting(std::uint64_t id, Place& place) {
    if (!place.since) return;
    for (std::size_t level = 0; level < Tree::Levels; ++level) place.up[level]->waiting.erase({*place.since, id});
    place.since.reset();
}

void PrefixShares::waits(std::uint64_t id, Clock::time_point since) {
    auto found = mPlaces.find(id);
    if (found == mPlaces.end()) return;
    Place& place = found->second;
    for (std::size_t level = 0; level < Tree::Levels; ++level) {
        Node* node = place.up[level];
        // A place that waited already moves to its new time, its set node reused.
        auto moved = place.since ? node->waiting.extract({*place.since, id}) : decltype(node->waiting)::node_type{};
        if (moved) {
            moved.value() = {since, id};
            node->waiting.insert(std::move(moved));
        } else {
            node->waiting.emplace(since, id);
        }
    }
    // Set only after the loop, which finds the old set entries by the previous time.
    place.since = since;
    reindex(place.up);
}

void PrefixShares::works(std::uint64_t id) {
    auto found = mPlaces.find(id);
    if (found == mPlaces.end() || !found->second.since) return;
    stopWaiting(id, found->second);
    reindex(found->second.up);
}

void PrefixShares::release(std::uint64_t id) {
    auto found = mPlaces.find(id);
    if (found == mPlaces.end()) return;
    stopWaiting(id, found->second);
    const Path up = found->second.up;
    mPlaces.erase(found);
    for (Node* node : up) {
        --node->held;
        mTree.holds(*node, node->held > 0);
    }
    // Runs while the nodes still exist, so emptied ones leave their parents' indexes before they
    // are erased.
    reindex(up);
    // The parts that hold nothing more go, the narrowest first; none of them is in an index (nothing waits there).
    for (std::size_t level = 0; level < Tree::Levels && up[level]->held == 0; ++level) mTree.erase(*up[level]);
}

std::uint64_t PrefixShares::within(const Node* part) const {
    while (!part->parts.empty() && !part->yielding.empty()) part = mTree.find(part->yielding.begin()->node);
    return part->waiting.empty() ? 0 : part->waiting.begin()->second;
}

std::uint64_t PrefixShares::yielding(const std::string& address) const {
    const Node* node = &mTree.root();
    for (const std::string& prefix : ClientKeys::prefixesOf(address)) {
        const Node* own = mTree.part(*node, prefix);
        // The places the node holds and the newcomer's, shared between its parts about.
        const std::size_t share = mTree.share(node->held + 1, *node, own, 0), ownWith = (own ? own->held : 0) + 1;
        const Entry* most = nullptr;
        for (const Entry& entry : node->yielding)
            if (!own || entry.node != own->id) {
                most = &entry;
                break;
            }
        // With 8 waiting places in one network and 1 in the newcomer's, the share is (9 + 1) / 2 =
        // 5: the newcomer's part would hold 2, the other holds 8 and gives way. With 5 and 4, none
        // exceeds 5, so the search goes one prefix narrower.
        if (most && ownWith <= share && most->held > share) return within(mTree.find(most->node));
        // A part not yet in the tree has no narrower parts to compare.
        if (!own) return 0;
        node = own;
    }
    return 0;
}

}  // namespace cloudbridge::service
