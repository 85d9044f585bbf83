#include "cloudbridge/service/shares/PrefixShares.h"

#include "cloudbridge/service/shares/PrefixRule.h"

namespace cloudbridge::service {

PrefixShares::PrefixShares() = default;
PrefixShares::~PrefixShares() = default;

std::size_t PrefixShares::held() const { return mRoot.held; }

void PrefixShares::reindex(Node* node) {
    for (; node && node->parent; node = node->parent) {
        if (node->indexed) node->parent->yielding.erase(*node->indexed);
        node->indexed.reset();
        if (node->waiting.empty()) continue;
        node->indexed = Entry{node->held, node->waiting.begin()->first, node};
        node->parent->yielding.insert(*node->indexed);
    }
}

void PrefixShares::hold(std::uint64_t id, const std::string& address) {
    if (mPlaces.contains(id)) return;
    Node* node = &mRoot;
    ++node->held;
    for (const std::string& prefix : ClientKeys::prefixesOf(address)) {
        auto& part = node->parts[prefix];
        if (!part) {
            part = std::make_unique<Node>();
            part->parent = node;
            part->key = prefix;
        }
        node = part.get();
        ++node->held;
    }
    mPlaces.emplace(id, Place{node, std::nullopt});
    reindex(node);
}

void PrefixShares::stopWaiting(std::uint64_t id, Place& place) {
    if (!place.since) return;
    for (Node* node = place.leaf; node->parent; node = node->parent) node->waiting.erase({*place.since, id});
    place.since.reset();
}

void PrefixShares::waits(std::uint64_t id, Clock::time_point since) {
    auto found = mPlaces.find(id);
    if (found == mPlaces.end()) return;
    Place& place = found->second;
    stopWaiting(id, place);
    place.since = since;
    for (Node* node = place.leaf; node->parent; node = node->parent) node->waiting.emplace(since, id);
    reindex(place.leaf);
}

void PrefixShares::works(std::uint64_t id) {
    auto found = mPlaces.find(id);
    if (found == mPlaces.end() || !found->second.since) return;
    stopWaiting(id, found->second);
    reindex(found->second.leaf);
}

void PrefixShares::release(std::uint64_t id) {
    auto found = mPlaces.find(id);
    if (found == mPlaces.end()) return;
    stopWaiting(id, found->second);
    Node* leaf = found->second.leaf;
    mPlaces.erase(found);
    for (Node* node = leaf; node; node = node->parent) --node->held;
    reindex(leaf);
    // The parts that hold nothing more go, the narrowest first; none of them is in an index (nothing waits there).
    for (Node* node = leaf; node->parent && node->held == 0;) {
        Node* parent = node->parent;
        parent->parts.erase(node->key);
        node = parent;
    }
}

std::uint64_t PrefixShares::within(const Node* part) {
    while (!part->parts.empty() && !part->yielding.empty()) part = part->yielding.begin()->node;
    return part->waiting.empty() ? 0 : part->waiting.begin()->second;
}

std::uint64_t PrefixShares::yielding(const std::string& address) const {
    const Node* node = &mRoot;
    for (const std::string& prefix : ClientKeys::prefixesOf(address)) {
        const auto found = node->parts.find(prefix);
        const Node* own = found == node->parts.end() ? nullptr : found->second.get();
        // The parts holding some, the newcomer's among them, share the node's places and the newcomer's.
        const std::size_t parts = node->parts.size() + (own ? 0 : 1);
        const std::size_t share = PrefixRule::part(node->held + 1, parts, 0), ownWith = (own ? own->held : 0) + 1;
        const Entry* most = nullptr;
        for (const Entry& entry : node->yielding)
            if (entry.node != own) {
                most = &entry;
                break;
            }
        if (most && ownWith <= share && most->held > share) return within(most->node);
        if (!own) return 0;
        node = own;
    }
    return 0;
}

}  // namespace cloudbridge::service
