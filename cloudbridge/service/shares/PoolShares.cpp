#include "cloudbridge/service/shares/PoolShares.h"

#include "cloudbridge/service/shares/PrefixRule.h"

#include <algorithm>

namespace cloudbridge::service {

namespace {

constexpr auto Never = PoolShares::Clock::time_point::max();

std::int64_t microseconds(PoolShares::Clock::duration took) {
    return std::chrono::duration_cast<std::chrono::microseconds>(took).count();
}

std::int64_t microseconds(PoolShares::Clock::time_point at) { return microseconds(at.time_since_epoch()); }

}  // namespace

PoolShares::PoolShares(std::size_t workers, CheapJobs cheap, LongJobs longJobs)
    : mWorkers(std::max<std::size_t>(1, workers)), mReserve(mWorkers / 4),
      mLongMost(longJobs == LongJobs::ShareTheDatabase ? std::max<std::size_t>(1, mWorkers / 4) : mWorkers),
      mCheap(cheap), mPaced(longJobs == LongJobs::ShareTheDatabase) {}

PoolShares::Node& PoolShares::child(Node& parent, const std::string& key) {
    // A new place begins at its siblings' clock: time not asked for is not saved up.
    return mTree.reach(parent, key, [](const Use& above) {
        Use use;
        use.used = above.clock;
        return use;
    });
}

PoolShares::Seat PoolShares::seat(const ClientKeys& client) {
    Seat seat;
    Node* parent = find(PrefixRoot);
    for (std::size_t level = 0; level < Levels; ++level) {
        parent = &child(*parent, client.prefixes[level]);
        seat.mLevels[level] = parent->id;
    }
    // Calls without an account are one part among the accounts, bounded by their prefixes alone.
    seat.mAccount = child(*find(AccountRoot), client.account).id;
    return seat;
}

template <class Visit>
void PoolShares::eachPlace(const Seat& seat, Visit visit) {
    for (Id id : seat.mLevels)
        if (Node* node = find(id)) visit(*node);
    if (Node* account = find(seat.mAccount)) visit(*account);
}

template <class Visit>
void PoolShares::eachPlace(const Seat& seat, Visit visit) const {
    for (Id id : seat.mLevels)
        if (const Node* node = find(id)) visit(*node);
    if (const Node* account = find(seat.mAccount)) visit(*account);
}

void PoolShares::changed(Node& node, Clock::time_point now, Left left) {
    mTree.holds(node, node.waiting + node.running > 0, now, left == Left::About);
}

void PoolShares::waits(const Seat& seat, Clock::time_point now) {
    ++mJobs;
    eachPlace(seat, [&](Node& node) {
        ++node.waiting;
        changed(node, now);
    });
}

void PoolShares::leaves(const Seat& seat, Clock::time_point now) {
    if (mJobs > 0) --mJobs;
    eachPlace(seat, [&](Node& node) {
        if (node.waiting > 0) --node.waiting;
        changed(node, now);
    });
    prune(seat, now);
}

std::int64_t PoolShares::used(const Node& node) const {
    const Node* parent = find(node.parent);
    return parent ? std::max(node.used, parent->clock) : node.used;
}

std::int64_t PoolShares::used(const Node& node, Clock::time_point now) const {
    // Each running job beyond the quantum it was charged when it began.
    const std::int64_t running = static_cast<std::int64_t>(node.running);
    const std::int64_t going = std::max<std::int64_t>(0, running * (microseconds(now) - Quantum) - node.began);
    return used(node) + going;
}

std::int64_t PoolShares::lead(const Node& node, Clock::time_point now) const {
    const Node* parent = find(node.parent);
    return parent ? used(node, now) - parent->clock : 0;
}

std::size_t PoolShares::parting(const Seat& one, const Seat& other) {
    // The places above are the same: what they hold and used there is counted alike.
    std::size_t level = 0;
    while (level < Levels && one.mLevels[level] == other.mLevels[level]) ++level;
    return level;
}

namespace {

/// Whether two seats' accounts part: both have one, and not the same.
template <class Node>
bool accountsPart(const Node* one, const Node* other) {
    return one && other && one != other && !one->key.empty() && !other->key.empty();
}

}  // namespace

std::int64_t PoolShares::leadWhereParting(const Seat& one, const Seat& other, Clock::time_point now) const {
    // By the prefixes alone: an account's lead, counted from other accounts' clock, would let
    // many accounts of one network outweigh its one share.
    const std::size_t level = parting(one, other);
    const Node* place = level < Levels ? find(one.mLevels[level]) : nullptr;
    return place ? lead(*place, now) : 0;
}

std::size_t PoolShares::waitingWhereParting(const Seat& one, const Seat& other) const {
    // An account's jobs count together however many networks they come from.
    const std::size_t level = parting(one, other);
    const Node* place = level < Levels ? find(one.mLevels[level]) : nullptr;
    std::size_t waiting = place ? place->waiting : 0;
    const Node *mine = find(one.mAccount), *theirs = find(other.mAccount);
    if (accountsPart(mine, theirs)) waiting = std::max(waiting, mine->waiting);
    return waiting;
}

int PoolShares::compare(const Seat& one, const Seat& other, Clock::time_point now) const {
    const std::int64_t mine = leadWhereParting(one, other, now), theirs = leadWhereParting(other, one, now);
    return mine < theirs ? -1 : mine > theirs ? 1 : 0;
}

int PoolShares::heavier(const Seat& one, const Seat& other, Clock::time_point now) const {
    const std::size_t mine = waitingWhereParting(one, other), theirs = waitingWhereParting(other, one);
    if (mine != theirs) return mine > theirs ? 1 : -1;
    return compare(one, other, now);
}

std::size_t PoolShares::held(const Node& node, Clock::time_point now) {
    return node.running + static_cast<std::size_t>(std::count_if(node.holds.begin(), node.holds.end(),
                                                                 [now](Clock::time_point until) { return until > now; }));
}

std::array<std::size_t, PoolShares::Levels + 1> PoolShares::sharesOf(const Seat& seat, Clock::time_point now) const {
    Tree::Along along{};
    for (std::size_t level = 0; level < Levels; ++level) along[level] = find(seat.mLevels[level]);
    const auto prefixes = mTree.shares(along, mWorkers, 1, now, PrefixRoot);
    std::array<std::size_t, Levels + 1> shares{};
    std::copy(prefixes.begin(), prefixes.end(), shares.begin());
    // The accounts are one level of their own below the whole.
    const Node* account = find(seat.mAccount);
    shares[Levels] = account ? mTree.share(mWorkers, mTree.root(AccountRoot), account, 1, now) : mWorkers;
    return shares;
}

bool PoolShares::knownShort(const Seat& seat, Clock::time_point now) const {
    const auto isShort = [now](const Node* node) {
        return node && node->knownUntil > now && node->typical >= 0 && node->typical < microseconds(Long);
    };
    const Node* account = find(seat.mAccount);
    return isShort(find(seat.mLevels[Levels - 1])) && (!account || account->key.empty() || isShort(account));
}

bool PoolShares::alone(const Seat& seat) const {
    const Node* address = find(seat.mLevels[Levels - 1]);
    return address && address->waiting + address->running >= mJobs;
}

namespace {

std::size_t begunBefore(const std::multiset<PoolShares::Clock::time_point>& began, PoolShares::Clock::time_point at) {
    return static_cast<std::size_t>(std::distance(began.begin(), began.lower_bound(at)));
}

}  // namespace

std::size_t PoolShares::longRunning(Clock::time_point now) const {
    return mLongJobs + begunBefore(mShortJobs, now - Long) + begunBefore(mBeyondJobs, now - Long);
}

std::size_t PoolShares::countedRunning(Clock::time_point now) const {
    return mLongJobs + begunBefore(mShortJobs, now - Long) + mBeyondJobs.size();
}

bool PoolShares::reserveLets(const Seat& seat, Clock::time_point now, bool large) const {
    // Kept only while a short job may come for it: one ended lately. A large job is long
    // whoever's it is.
    return (!large && knownShort(seat, now)) || alone(seat) || reserveLetsLong(now);
}

bool PoolShares::reserveLetsLong(Clock::time_point now) const {
    return mReserve == 0 || mShortLately <= now ||
           (longRunning(now) < mLongMost && countedRunning(now) + mReserve < mWorkers);
}

PoolShares::Clock::time_point PoolShares::restsUntil(const Seat& seat, Clock::time_point now, bool large) const {
    if (mReserve == 0 || !mPaced || mShortLately <= now || (!large && knownShort(seat, now))) return now;
    Clock::time_point until = now;
    eachPlace(seat, [&](const Node& node) { until = std::max(until, node.restsUntil); });
    if (large && !alone(seat)) until = std::max(until, mLargeRestsUntil);
    return std::min(until, mShortLately);  // a rest ends when no short job has ended for a while
}

void PoolShares::rest(const Seat& seat, Clock::duration took, Clock::time_point now) {
    if (mReserve == 0 || !mPaced || took < Long || mShortLately <= now) return;
    const auto shares = sharesOf(seat, now);
    const auto rests = [&](Node* node, std::size_t share) {
        if (!node || share >= mWorkers) return;
        const auto parts = static_cast<Clock::rep>(std::max<std::size_t>(1, share));
        node->restsUntil = std::max(node->restsUntil, now) + took * static_cast<Clock::rep>(mWorkers - share) / parts;
    };
    for (std::size_t level = 0; level < Levels; ++level) rests(find(seat.mLevels[level]), shares[level]);
    if (Node* account = find(seat.mAccount); account && !account->key.empty()) rests(account, shares[Levels]);
}

void PoolShares::restLarge(Clock::duration took, Clock::time_point now) {
    if (mReserve == 0 || !mPaced || mShortLately <= now) return;
    // The class is one more part beside the widest prefixes whose short calls ended lately.
    std::size_t parts = 1;
    for (const auto& [key, id] : find(PrefixRoot)->parts)
        if (const Node* part = find(id); part && part->shortUntil > now) ++parts;
    const std::size_t share = PrefixRule::part(mWorkers, parts, 1);
    if (share >= mWorkers) return;
    mLargeRestsUntil = std::max(mLargeRestsUntil, now) +
                       took * static_cast<Clock::rep>(mWorkers - share) / static_cast<Clock::rep>(share);
}

bool PoolShares::largeRests(const Seat& seat, Clock::time_point now) const {
    return classRests(now) && !alone(seat);
}

bool PoolShares::classRests(Clock::time_point now) const {
    return mReserve > 0 && mPaced && mShortLately > now && mLargeRestsUntil > now;
}

std::optional<PoolShares::Clock::time_point> PoolShares::largeHeldUntil(const Seat& any, Clock::time_point now) const {
    // Being alone is the same for every seat waiting: one alone holds every job there is.
    if (alone(any)) return std::nullopt;
    if (classRests(now)) return std::min(mLargeRestsUntil, mShortLately);
    if (!reserveLetsLong(now)) return mShortLately;
    return std::nullopt;
}

bool PoolShares::mayBegin(const Seat& seat, Clock::time_point now, bool large) const {
    // Many large calls waiting through the class's rest are each passed over at once.
    if (large && largeRests(seat, now)) return false;
    if (!reserveLets(seat, now, large) || restsUntil(seat, now, large) > now) return false;
    const auto shares = sharesOf(seat, now);
    for (std::size_t level = 0; level < Levels; ++level)
        if (const Node* node = find(seat.mLevels[level]); node && held(*node, now) >= shares[level]) return false;
    const Node* account = find(seat.mAccount);
    return !account || account->key.empty() || held(*account, now) < shares[Levels];
}

bool PoolShares::mayExceed(const Seat& seat, Clock::time_point now, bool large) const {
    const auto holding = [now](const Node* node) { return node && held(*node, now) > node->running; };
    const Node* account = find(seat.mAccount);
    return !large && mReserve > 0 && countedRunning(now) + mReserve < mWorkers && mRunning < mWorkers &&
           knownShort(seat, now) && restsUntil(seat, now) <= now &&
           !holding(find(seat.mLevels[Levels - 1])) &&
           !(account && !account->key.empty() && holding(account));
}

PoolShares::Clock::time_point PoolShares::freedAt(const Node& node, std::size_t share, Clock::time_point now) {
    if (node.running >= share) return Never;  // only an end frees it
    std::vector<Clock::time_point> holding;
    for (Clock::time_point until : node.holds)
        if (until > now) holding.push_back(until);
    const std::size_t over = node.running + holding.size() - share;  // the holds that must end, less one
    std::nth_element(holding.begin(), holding.begin() + static_cast<std::ptrdiff_t>(over), holding.end());
    return holding[over];
}

PoolShares::Clock::time_point PoolShares::readyAt(const Seat& seat, Clock::time_point now, bool large) const {
    if (large && largeRests(seat, now)) return std::min(mLargeRestsUntil, mShortLately);
    if (!reserveLets(seat, now, large)) return mShortLately;  // when no short job has ended for a while, unless a job ends
    // A place resting is looked at again when its rest ends: a retry that early is only a look,
    // and the scan of many clients resting stays cheap.
    Clock::time_point ready = restsUntil(seat, now, large);
    if (ready > now) return ready;
    const auto shares = sharesOf(seat, now);
    // A share grows once a part about at its prefix or above stops being so.
    Clock::time_point quiet = Never;
    const Node* parent = find(PrefixRoot);
    for (std::size_t level = 0; level < Levels && parent; ++level) {
        quiet = std::min(quiet, mTree.quietAt(*parent));
        const Node* node = find(seat.mLevels[level]);
        if (node && held(*node, now) >= shares[level]) ready = std::max(ready, std::min(freedAt(*node, shares[level], now), quiet));
        parent = node;
    }
    if (const Node* account = find(seat.mAccount); account && !account->key.empty() && held(*account, now) >= shares[Levels])
        ready = std::max(ready, std::min(freedAt(*account, shares[Levels], now), mTree.quietAt(mTree.root(AccountRoot))));
    return ready;
}

PoolShares::Seat PoolShares::begin(const Seat& seat, Clock::time_point now, Counted counted, bool large) {
    Seat begun = seat;
    begun.mBegan = now;
    begun.mLarge = large;
    if (counted == Counted::Beyond) begun.mKind = Seat::Kind::Beyond;
    if (counted == Counted::Within) begun.mKind = knownShort(seat, now) && !large ? Seat::Kind::Timed : Seat::Kind::Long;
    if (begun.mKind == Seat::Kind::Timed) mShortJobs.insert(now);
    if (begun.mKind == Seat::Kind::Beyond) mBeyondJobs.insert(now);
    if (begun.mKind == Seat::Kind::Long) ++mLongJobs;
    ++mJobs;  // running, as well as waiting until it leaves
    ++mRunning;
    // Each place's siblings' clock moves on to what it used, then it is charged the quantum.
    eachPlace(seat, [&](Node& node) {
        const std::int64_t placeUsed = used(node);
        Node& parent = *find(node.parent);
        parent.clock = std::max(parent.clock, placeUsed);
        node.used = placeUsed + Quantum;
        ++node.running;
        node.began += microseconds(now);
        changed(node, now);
    });
    return begun;
}

bool PoolShares::end(const Seat& seat, Clock::duration took, Clock::time_point now, bool othersWait, Left left) {
    rest(seat, took, now);
    if (seat.mLarge) restLarge(took, now);
    auto& timed = seat.mKind == Seat::Kind::Beyond ? mBeyondJobs : mShortJobs;
    if (seat.mKind == Seat::Kind::Timed || seat.mKind == Seat::Kind::Beyond)
        if (auto found = timed.find(seat.mBegan); found != timed.end()) timed.erase(found);
    if (seat.mKind == Seat::Kind::Long && mLongJobs > 0) --mLongJobs;
    const std::int64_t beyond = std::max<std::int64_t>(0, microseconds(took) - Quantum);
    const std::int64_t began = microseconds(seat.mKind == Seat::Kind::Uncounted ? now - took : seat.mBegan);
    // A client whose jobs queue, by its address or its account, holds its worker until Held
    // after its job began, if that ended sooner, while another client's job waits that may begin:
    // at every place of it, as the worker is held.
    const Node *address = find(seat.mLevels[Levels - 1]), *account = find(seat.mAccount);
    const bool queued = (address && address->waiting > 0) || (account && !account->key.empty() && account->waiting > 0);
    const bool holds = mCheap == CheapJobs::HoldTheirWorker && took < Held && queued && othersWait;
    const Clock::time_point until = now + (Held - took);
    if (mJobs > 0) --mJobs;
    if (mRunning > 0) --mRunning;
    if (took < Long && !seat.mLarge) {
        mShortLately = now + Recent;
        if (Node* widest = find(seat.mLevels[0])) widest->shortUntil = now + Recent;
    }
    eachPlace(seat, [&](Node& node) {
        node.used += beyond;
        if (node.running > 0) --node.running;
        node.began = node.running == 0 ? 0 : node.began - began;
        learn(node, took, now);
        std::erase_if(node.holds, [now](Clock::time_point held) { return held <= now; });
        if (holds) node.holds.push_back(until);
        changed(node, now, left);
    });
    prune(seat, now);
    return holds;
}

void PoolShares::charge(const Seat& seat, Clock::duration took, Clock::time_point now) {
    const std::int64_t spent = std::max<std::int64_t>(0, microseconds(took));
    eachPlace(seat, [&](Node& node) {
        node.used = used(node) + spent;
        learn(node, took, now);
    });
    prune(seat, now);
}

void PoolShares::seen(const Seat& seat, Clock::time_point now) {
    waits(seat, now);
    // Remembered while it is about, though it used nothing.
    eachPlace(seat, [&](Node& node) { node.knownUntil = std::max(node.knownUntil, now + Recent); });
    leaves(seat, now);
}

void PoolShares::learn(Node& node, Clock::duration took, Clock::time_point now) {
    const std::int64_t spent = microseconds(took);
    node.typical = node.typical < 0 || node.knownUntil <= now ? spent : node.typical + (spent - node.typical) / Averaged;
    node.knownUntil = now + Recent;
}

bool PoolShares::idle(Node& node, Clock::time_point now) {
    std::erase_if(node.holds, [now](Clock::time_point held) { return held <= now; });
    return node.waiting == 0 && node.running == 0 && node.holds.empty() && node.parts.empty();
}

void PoolShares::erase(Node& node) { mTree.erase(node); }

void PoolShares::prune(const Seat& seat, Clock::time_point now) {
    // From the narrowest up: a place that holds nothing and has used no more than its clock is as
    // one not known.
    // What its last jobs took is kept for Recent, unless the tree grows past its bound.
    const auto forgettable = [&](Node& node) {
        return idle(node, now) && node.used <= find(node.parent)->clock && node.knownUntil <= now &&
               node.restsUntil <= now && node.shortUntil <= now;
    };
    if (Node* account = find(seat.mAccount); account && forgettable(*account)) erase(*account);
    for (std::size_t level = Levels; level-- > 0;) {
        Node* node = find(seat.mLevels[level]);
        if (!node) continue;
        if (!forgettable(*node)) return;
        erase(*node);
    }
}

void PoolShares::bound(std::size_t most, Clock::time_point now) {
    if (remembered() <= most) return;
    // Leaves holding nothing, those not about and then those that used least beyond their clocks
    // first; their parents may then be such leaves in turn.
    for (std::size_t round = 0; round <= Levels && remembered() > most / 2; ++round) {
        std::vector<std::pair<std::pair<bool, std::int64_t>, Id>> idle;
        std::vector<Id> open{PrefixRoot, AccountRoot};
        while (!open.empty()) {
            const Node& node = *find(open.back());
            open.pop_back();
            for (const auto& [key, id] : node.parts) {
                Node& part = *find(id);
                if (PoolShares::idle(part, now))
                    idle.push_back({{mTree.about(node, part, now), part.used - node.clock}, id});
                else
                    open.push_back(id);
            }
        }
        if (idle.empty()) return;
        const std::size_t excess = std::min(idle.size(), remembered() - most / 2);
        std::nth_element(idle.begin(), idle.begin() + static_cast<std::ptrdiff_t>(excess - 1), idle.end());
        for (std::size_t at = 0; at < excess; ++at) erase(*find(idle[at].second));
    }
}

}  // namespace cloudbridge::service
