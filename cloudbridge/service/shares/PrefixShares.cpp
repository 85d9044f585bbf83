#include "cloudbridge/service/shares/PrefixShares.h"

#include <arpa/inet.h>

#include <cstdio>
#include <cstring>

namespace cloudbridge::service {

namespace {

/// The first `bits` of the address (16 bytes for IPv6, 4 for IPv4) as text, with its length.
std::string prefixText(const unsigned char* bytes, bool four, unsigned bits) {
    char text[64];
    if (four) {
        unsigned char kept[4] = {};
        std::memcpy(kept, bytes, bits / 8);
        std::snprintf(text, sizeof text, "%u.%u.%u.%u/%u", kept[0], kept[1], kept[2], kept[3], bits);
    } else {
        unsigned char kept[16] = {};
        std::memcpy(kept, bytes, bits / 8);
        char address[INET6_ADDRSTRLEN];
        inet_ntop(AF_INET6, kept, address, sizeof address);
        std::snprintf(text, sizeof text, "%s/%u", address, bits);
    }
    return text;
}

}  // namespace

PrefixShares::Prefixes PrefixShares::of(const std::string& address) {
    unsigned char bytes[16];
    static constexpr unsigned char Mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};  // ::ffff:a.b.c.d
    const unsigned char* four = nullptr;
    if (inet_pton(AF_INET, address.c_str(), bytes) == 1) four = bytes;
    else if (inet_pton(AF_INET6, address.c_str(), bytes) != 1) return {address, address, address, address};
    else if (std::memcmp(bytes, Mapped, sizeof Mapped) == 0) four = bytes + 12;
    if (four) return {prefixText(four, true, 8), prefixText(four, true, 16), prefixText(four, true, 24),
                      prefixText(four, true, 32)};
    return {prefixText(bytes, false, 32), prefixText(bytes, false, 48), prefixText(bytes, false, 56),
            prefixText(bytes, false, 64)};
}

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
    for (const std::string& prefix : of(address)) {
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
    for (const std::string& prefix : of(address)) {
        const auto found = node->parts.find(prefix);
        const Node* own = found == node->parts.end() ? nullptr : found->second.get();
        // The parts holding some, the newcomer's among them, share the node's places and the newcomer's:
        // each an Nth; the comparisons multiply it out.
        const std::size_t parts = node->parts.size() + (own ? 0 : 1), places = node->held + 1;
        const std::size_t ownWith = (own ? own->held : 0) + 1;
        const Entry* most = nullptr;
        for (const Entry& entry : node->yielding)
            if (entry.node != own) {
                most = &entry;
                break;
            }
        if (most && ownWith * parts <= places && most->held * parts > places) return within(most->node);
        if (!own) return 0;
        node = own;
    }
    return 0;
}

}  // namespace cloudbridge::service
