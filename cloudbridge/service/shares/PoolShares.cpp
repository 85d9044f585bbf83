#include "cloudbridge/service/shares/PoolShares.h"

#include <algorithm>
#include <utility>

namespace cloudbridge::service {

namespace {

constexpr std::uint64_t NoAccount = 0;
constexpr auto Never = PoolShares::Clock::time_point::max();

std::int64_t microseconds(PoolShares::Clock::duration took) {
    return std::chrono::duration_cast<std::chrono::microseconds>(took).count();
}

}  // namespace

PoolShares::PoolShares(std::size_t workers)
    : mHalf(std::max<std::size_t>(1, workers / 2)), mBlocks(std::make_unique<Node>()),
      mAccounts(std::make_unique<Node>()) {}

PoolShares::~PoolShares() = default;

PoolShares::Node& PoolShares::child(Node& parent, const std::string& key) {
    auto [found, made] = parent.children.try_emplace(key);
    if (made) {
        found->second = std::make_unique<Node>();
        Node& node = *found->second;
        node.parent = &parent;
        node.key = key;
        node.id = ++mIds;
        node.used = parent.clock;
        ++mNodes;
    }
    return *found->second;
}

PoolShares::Seat PoolShares::seat(const ClientKeys& client) {
    Seat seat;
    Node* parent = mBlocks.get();
    for (const std::string& prefix : PrefixShares::of(client.address)) {
        parent = &child(*parent, prefix);
        seat.levels[seat.depth++] = parent;
    }
    if (!client.account.empty()) seat.account = &child(*mAccounts, client.account);
    return seat;
}

std::int64_t PoolShares::used(const Node& node) { return std::max(node.used, node.parent->clock); }

std::int64_t PoolShares::lead(const Node& node) { return used(node) - node.parent->clock; }

std::int64_t PoolShares::leadAt(const Seat& seat, std::size_t level) {
    return level < seat.depth ? lead(*seat.levels[level]) : 0;
}

template <class Visit>
void PoolShares::eachPlace(const Seat& seat, Visit visit) const {
    for (std::size_t level = 0; level < seat.depth; ++level) visit(*seat.levels[level], level);
    if (seat.account) visit(*seat.account, MostLevels);
}

void PoolShares::saw(std::size_t level, std::uint64_t id, Clock::time_point now) {
    LastSeen& seen = mSeen[level];
    if (seen.last.id != id) seen.other = seen.last;
    seen.last = {id, now};
}

void PoolShares::sawSeat(const Seat& seat, Clock::time_point now) {
    for (std::size_t level = 0; level < seat.depth; ++level) saw(level, seat.levels[level]->id, now);
    saw(MostLevels, seat.account ? seat.account->id : NoAccount, now);
}

void PoolShares::waits(const Seat& seat, Clock::time_point now) {
    eachPlace(seat, [](Node& node, std::size_t) { ++node.waiting; });
    ++mWaiting;
    sawSeat(seat, now);
}

void PoolShares::leaves(const Seat& seat, Clock::time_point now) {
    eachPlace(seat, [](Node& node, std::size_t) {
        if (node.waiting > 0) --node.waiting;
    });
    if (mWaiting > 0) --mWaiting;
    prune(seat, now);
}

std::size_t PoolShares::waitingAt(const Seat& seat, std::size_t level) {
    return level < seat.depth ? seat.levels[level]->waiting : 0;
}

std::size_t PoolShares::parting(const Seat& one, const Seat& other) {
    // The places above are the same: what their places hold and used there is counted alike.
    std::size_t level = 0;
    while (level < std::min(one.depth, other.depth) && one.levels[level] == other.levels[level]) ++level;
    return level;
}

int PoolShares::compare(const Seat& one, const Seat& other) const {
    const std::size_t level = parting(one, other);
    const std::int64_t mine = leadAt(one, level), theirs = leadAt(other, level);
    return mine < theirs ? -1 : mine > theirs ? 1 : 0;
}

int PoolShares::heavier(const Seat& one, const Seat& other) const {
    const std::size_t level = parting(one, other);
    const std::size_t mine = waitingAt(one, level), theirs = waitingAt(other, level);
    if (mine != theirs) return mine > theirs ? 1 : -1;
    return compare(one, other);
}

std::size_t PoolShares::held(const Node& node, Clock::time_point now) {
    return node.running + static_cast<std::size_t>(std::count_if(node.holds.begin(), node.holds.end(),
                                                                 [now](Clock::time_point until) { return until > now; }));
}

bool PoolShares::othersHere(const Node& node) const { return mWaiting + mRunning > node.waiting + node.running; }

PoolShares::Clock::time_point PoolShares::othersSeen(const Node& node, std::size_t level) const {
    const LastSeen& seen = mSeen[level];
    Clock::time_point latest{};
    for (const Seen& one : {seen.last, seen.other})
        if (one.id != node.id) latest = std::max(latest, one.at);
    return latest;
}

bool PoolShares::heldBack(const Node& node, std::size_t level, Clock::time_point now) const {
    if (held(node, now) < mHalf) return false;
    const Clock::time_point seen = othersSeen(node, level);
    return othersHere(node) || (seen != Clock::time_point{} && now - seen < Recent);
}

PoolShares::Clock::time_point PoolShares::halfFreedAt(const Node& node, Clock::time_point now) const {
    if (node.running >= mHalf) return Never;  // only an end frees it
    std::vector<Clock::time_point> holding;
    for (Clock::time_point until : node.holds)
        if (until > now) holding.push_back(until);
    const std::size_t over = node.running + holding.size() - mHalf;  // the holds that must end, less one
    std::nth_element(holding.begin(), holding.begin() + static_cast<std::ptrdiff_t>(over), holding.end());
    return holding[over];
}

bool PoolShares::mayBegin(const Seat& seat, Clock::time_point now) const {
    bool back = false;
    eachPlace(seat, [&](const Node& node, std::size_t level) { back = back || heldBack(node, level, now); });
    return !back;
}

PoolShares::Clock::time_point PoolShares::readyAt(const Seat& seat, Clock::time_point now) const {
    Clock::time_point ready = now;
    eachPlace(seat, [&](const Node& node, std::size_t level) {
        if (!heldBack(node, level, now)) return;
        // Free once its holds have ended, or once the others have been quiet for a while.
        const Clock::time_point quiet = othersHere(node) ? Never : othersSeen(node, level) + Recent;
        ready = std::max(ready, std::min(halfFreedAt(node, now), quiet));
    });
    return ready;
}

void PoolShares::begin(const Seat& seat, Clock::time_point now) {
    // Each place's siblings' clock moves on to what it used, then it is charged the quantum.
    std::array<std::int64_t, MostLevels + 1> placeUsed{};
    eachPlace(seat, [&](const Node& node, std::size_t level) { placeUsed[level] = used(node); });
    eachPlace(seat, [&](Node& node, std::size_t level) {
        node.parent->clock = std::max(node.parent->clock, placeUsed[level]);
        node.used = placeUsed[level] + Quantum;
        ++node.running;
    });
    ++mRunning;
    sawSeat(seat, now);
}

void PoolShares::end(const Seat& seat, Clock::duration took, Clock::time_point now) {
    const std::int64_t beyond = std::max<std::int64_t>(0, microseconds(took) - Quantum);
    // A client whose jobs queue, by its address or its account, holds its worker until Held
    // after its job began, if that ended sooner.
    const bool early = took < Held;
    const Clock::time_point until = now + (Held - took);
    eachPlace(seat, [&](Node& node, std::size_t level) {
        node.used += beyond;
        if (node.running > 0) --node.running;
        std::erase_if(node.holds, [now](Clock::time_point held) { return held <= now; });
        const bool client = level + 1 == seat.depth || level == MostLevels;
        if (early && client && node.waiting > 0) node.holds.push_back(until);
    });
    if (mRunning > 0) --mRunning;
    sawSeat(seat, now);
    prune(seat, now);
}

bool PoolShares::idle(Node& node, Clock::time_point now) {
    std::erase_if(node.holds, [now](Clock::time_point held) { return held <= now; });
    return node.waiting == 0 && node.running == 0 && node.holds.empty() && node.children.empty();
}

void PoolShares::erase(Node& node) {
    --mNodes;
    node.parent->children.erase(node.key);  // the node goes with it
}

void PoolShares::prune(const Seat& seat, Clock::time_point now) {
    // From the narrowest up: a place that holds nothing and has used no more than its clock is as
    // one not known.
    if (seat.account && idle(*seat.account, now) && seat.account->used <= seat.account->parent->clock) erase(*seat.account);
    for (std::size_t level = seat.depth; level-- > 0;) {
        Node& node = *seat.levels[level];
        if (!idle(node, now) || node.used > node.parent->clock) return;
        erase(node);
    }
}

void PoolShares::bound(std::size_t most, Clock::time_point now) {
    if (mNodes <= most) return;
    // Leaves holding nothing, those that used least beyond their clocks first; their parents may
    // then be such leaves in turn.
    for (std::size_t round = 0; round <= MostLevels && mNodes > most / 2; ++round) {
        std::vector<std::pair<std::int64_t, Node*>> idle;
        std::vector<Node*> open{mBlocks.get(), mAccounts.get()};
        while (!open.empty()) {
            Node* node = open.back();
            open.pop_back();
            for (auto& [key, child] : node->children) {
                if (PoolShares::idle(*child, now)) idle.emplace_back(child->used - node->clock, child.get());
                else open.push_back(child.get());
            }
        }
        if (idle.empty()) return;
        const std::size_t excess = std::min(idle.size(), mNodes - most / 2);
        std::nth_element(idle.begin(), idle.begin() + static_cast<std::ptrdiff_t>(excess - 1), idle.end(),
                         [](const auto& one, const auto& other) { return one.first < other.first; });
        for (std::size_t at = 0; at < excess; ++at) erase(*idle[at].second);
    }
}

}  // namespace cloudbridge::service
