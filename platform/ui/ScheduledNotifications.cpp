/*
 * Keeps timed notification requests in memory and in a file, and hands each to the centre once its
 * time has come. A request added, removed or delivered alters mPending, this process's working
 * list, and is also noted in mChanges, which save() replays onto what the file holds at that
 * moment. start() loads the file and arms the timer; a timer turn reads the file again, delivers
 * what is due and arms the next turn. mMutex guards both lists. Tasks posted to the main queue
 * hold a weak reference to mAlive and do nothing once the scheduler is gone.
 */
#include "platform/ui/ScheduledNotifications.h"

#include "common/io/FileLock.h"
#include "common/io/FileReplacer.h"
#include "common/lang/Log.h"
#include "platform/core/ValueCodec.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// Not owned: whoever installs a scheduler keeps it alive, and its destructor clears this pointer.
ScheduledNotifications* gCurrent = nullptr;
// 4 MiB (4 × 1,048,576 bytes); a file of exactly that size is still read.
constexpr std::uintmax_t kMaxStoreBytes = 4u << 20;

Date systemNow() { return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()); }

/// Takes that one request, as it was when this process took it: one the other process replaced
/// since (a new time under the same identifier) stays.
std::function<bool(const PendingNotification&)> exactly(const PendingNotification& request) {
    // The request is captured by copy, because the callers move theirs away or let it go while the
    // match waits in mChanges. Equality covers identifier and fire date only, not title or body.
    return [request](const PendingNotification& other) { return other == request; };
}

}  // namespace

// Reads nothing yet: the store is first loaded by start(). An empty clock falls back to the
// system's.
ScheduledNotifications::ScheduledNotifications(LocalNotifications& centre, std::filesystem::path storeFile,
                                               std::chrono::minutes graceWindow, Clock clock)
    : mCentre(centre), mStoreFile(std::move(storeFile)), mGrace(graceWindow),
      mClock(clock ? std::move(clock) : Clock(systemNow)) {}

ScheduledNotifications::~ScheduledNotifications() {
    if (mTimer) mainQueue().cancel(mTimer);
    // Additions whose posted save has not run yet would be lost, since that task does nothing once
    // mAlive is gone.
    if (mSavePending) save();
    if (gCurrent == this) gCurrent = nullptr;
}

ScheduledNotifications* ScheduledNotifications::current() { return gCurrent; }

void ScheduledNotifications::setCurrent(ScheduledNotifications* scheduler) { gCurrent = scheduler; }

// The keys must match those decode() asks for. save() also compares two of these texts to tell
// whether the file needs writing.
std::string ScheduledNotifications::encode(const std::vector<PendingNotification>& requests) {
    ValueList list;
    for (const auto& request : requests) {
        const LocalNotification& n = request.notification;
        list.push_back(Value(ValueDictionary{{u"identifier", Value(n.identifier)},
                                             {u"category", Value(n.category)},
                                             {u"title", Value(n.title)},
                                             {u"body", Value(n.body)},
                                             {u"fireDate", Value(request.fireDate)}}));
    }
    return ValueCodec::encode(Value(std::move(list)));
}

// All or nothing: one entry with a missing field or one of the wrong type rejects the whole text,
// so the caller sees a damaged store rather than a shortened list.
std::optional<std::vector<PendingNotification>> ScheduledNotifications::decode(const std::string& text) {
    auto value = ValueCodec::decode(text);
    const ValueList* list = value ? value->list() : nullptr;
    if (!list) return std::nullopt;
    std::vector<PendingNotification> requests;
    for (const Value& entry : *list) {
        const ValueDictionary* fields = entry.dictionary();
        if (!fields) return std::nullopt;
        auto text = [fields](const char16_t* key) -> std::optional<common::String> {
            auto found = fields->find(key);
            return found == fields->end() ? std::nullopt : found->second.text();
        };
        auto fire = fields->find(u"fireDate");
        auto identifier = text(u"identifier");
        auto category = text(u"category");
        auto title = text(u"title");
        auto body = text(u"body");
        if (!identifier || !category || !title || !body || fire == fields->end() || !fire->second.date())
            return std::nullopt;
        requests.push_back({{*identifier, *category, *title, *body}, *fire->second.date()});
    }
    return requests;
}

std::optional<std::vector<PendingNotification>> ScheduledNotifications::readStore() const {
    std::error_code error;
    const auto size = std::filesystem::file_size(mStoreFile, error);
    // A missing file ends here and counts as an empty store, not as a damaged one.
    if (error) return std::vector<PendingNotification>{};
    if (size > kMaxStoreBytes) return std::nullopt;
    std::ifstream in(mStoreFile, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return decode(bytes.str());
}

// Order matters: with A stored for 9:00, the changes "add A for 10:00" and "remove A" leave
// nothing, while the reverse order leaves A at 10:00.
std::vector<PendingNotification> ScheduledNotifications::replay(std::vector<PendingNotification> requests,
                                                                const std::vector<Change>& changes) {
    for (const Change& change : changes) {
        if (change.added) {
            const common::String& identifier = change.added->notification.identifier;
            std::erase_if(requests, [&](const PendingNotification& p) { return p.notification.identifier == identifier; });
            requests.push_back(*change.added);
        } else if (change.removes) {
            std::erase_if(requests, change.removes);
        }
    }
    return requests;
}

bool ScheduledNotifications::loadStore() {
    auto stored = readStore();
    if (!stored) {
        KAV_LOG_WARNING("ScheduledNotifications: the store " + mStoreFile.string() + " is damaged; it starts empty");
        return false;
    }
    // mChanges is kept, because save() still has to bring those changes to the file.
    mPending = replay(std::move(*stored), mChanges);
    return true;
}

void ScheduledNotifications::start() {
    std::vector<PendingNotification> late;
    bool changed = false;
    if (!mCentre.canDeliver()) {
        // The requests stay as stored, missed ones too, for the process that can show them.
        std::scoped_lock lock(mMutex);
        loadStore();
        return;
    }
    {
        std::scoped_lock lock(mMutex);
        // A damaged store counts as a change, so the save below replaces the file even when no
        // request was late.
        changed = !loadStore();
        const Date now = mClock();
        std::vector<PendingNotification> waiting;
        for (auto& request : mPending) {
            if (request.fireDate > now) {
                waiting.push_back(std::move(request));
                continue;
            }
            // The removal must be noted before the request is moved into the late list, which
            // would leave its identifier unspecified.
            mChanges.push_back({std::nullopt, exactly(request)});
            // With a grace of 60 minutes at 10:00, a request for 9:00 is still shown and one for
            // 8:59 is only dropped.
            if (now - request.fireDate <= mGrace) late.push_back(std::move(request));
        }
        // The moved-from requests still count in mPending, so the sizes differ exactly when at
        // least one request was due.
        changed = changed || waiting.size() != mPending.size();
        mPending = std::move(waiting);
    }
    // Written before anything is shown, so that a process ending in between does not show the same
    // requests again at its next start.
    if (changed) save();
    for (const auto& request : latestOfEachCategory(std::move(late))) mCentre.send(request.notification);
    arm();
}

// Sorts the latest first and keeps the first of each category: news at 8:00 and 9:00 and sport at
// 8:30 give news 9:00, then sport 8:30. Of two in one category with equal times either may win, as
// the sort is not stable.
std::vector<PendingNotification> ScheduledNotifications::latestOfEachCategory(std::vector<PendingNotification> requests) {
    std::sort(requests.begin(), requests.end(), [](const auto& a, const auto& b) { return a.fireDate > b.fireDate; });
    std::vector<common::String> categories;
    std::vector<PendingNotification> latest;
    for (auto& request : requests) {
        if (std::find(categories.begin(), categories.end(), request.notification.category) != categories.end()) continue;
        categories.push_back(request.notification.category);
        latest.push_back(std::move(request));
    }
    return latest;
}

void ScheduledNotifications::add(const PendingNotification& request) {
    {
        std::scoped_lock lock(mMutex);
        std::erase_if(mPending, [&](const PendingNotification& p) {
            return p.notification.identifier == request.notification.identifier;
        });
        mPending.push_back(request);
        mChanges.push_back({request, {}});
    }
    // The timer and the posted save belong to the main thread, while add() may be called from
    // another. arm() locks mMutex itself, so the block above has to release it first.
    runOnMainThread([this, alive = std::weak_ptr<bool>(mAlive)] {
        if (alive.expired()) return;
        saveSoon();
        arm();
    });
}

void ScheduledNotifications::removeAllPending() {
    removeWhere([](const PendingNotification&) { return true; });
}

void ScheduledNotifications::removePending(const common::String& identifierPrefix) {
    // The prefix is captured by copy: after a failed write the match stays in mChanges and runs
    // again long after this call has returned.
    removeWhere([identifierPrefix](const PendingNotification& p) { return p.notification.identifier.startsWith(identifierPrefix); });
}

void ScheduledNotifications::removePendingInCategory(const common::String& category) {
    removeWhere([category](const PendingNotification& p) { return p.notification.category == category; });
}

// Written at once, also when none of this process's requests matched: the other process's may.
void ScheduledNotifications::removeWhere(const Match& matches) {
    {
        std::scoped_lock lock(mMutex);
        std::erase_if(mPending, matches);
        mChanges.push_back({std::nullopt, matches});
    }
    // Runs on the caller's thread, so a removal waits for the file lock and the write.
    save();
}

std::vector<PendingNotification> ScheduledNotifications::pending() const {
    std::scoped_lock lock(mMutex);
    return mPending;
}

void ScheduledNotifications::deliverDue() {
    if (!mCentre.canDeliver()) return;
    std::vector<PendingNotification> due;
    {
        std::scoped_lock lock(mMutex);
        const Date now = mClock();
        // Requests still waiting move to the front in their old order; one whose time is exactly
        // now counts as due.
        auto split = std::stable_partition(mPending.begin(), mPending.end(),
                                           [now](const PendingNotification& p) { return p.fireDate > now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(mPending.end()));
        mPending.erase(split, mPending.end());
        for (const auto& request : due) mChanges.push_back({std::nullopt, exactly(request)});
    }
    if (due.empty()) return;
    save();
    // A turn after a suspend or a clock set forward finds several of a kind due: as at a start,
    // the reader gets the latest, not one for every day missed. The rest show in their order.
    const auto shown = latestOfEachCategory(std::move(due));
    for (auto request = shown.rbegin(); request != shown.rend(); ++request) mCentre.send(request->notification);
}

// Replaces the running timer, so at most one is set. With nothing pending there is none, and the
// next add() arms it again.
void ScheduledNotifications::arm() {
    if (mTimer) mainQueue().cancel(mTimer);
    mTimer = 0;
    if (!mCentre.canDeliver()) return;
    std::chrono::milliseconds wait = kLongestWait;
    {
        std::scoped_lock lock(mMutex);
        if (mPending.empty()) return;
        const Date now = mClock();
        for (const auto& request : mPending) {
            // Requests due in 90 and 20 seconds give 20 seconds; one due in 90 alone gives the
            // one-minute limit, and one already past gives zero.
            wait = std::min(wait, std::max(std::chrono::milliseconds(0), request.fireDate - now));
        }
    }
    mTimer = mainQueue().postDelayed(wait, [this, alive = std::weak_ptr<bool>(mAlive)] {
        if (alive.expired()) return;
        mTimer = 0;
        {
            // What another process over the store added or removed since.
            std::scoped_lock lock(mMutex);
            // When the file cannot be used, the requests in memory stay as they are.
            if (auto stored = readStore()) mPending = replay(std::move(*stored), mChanges);
        }
        deliverDue();
        arm();
    });
}

void ScheduledNotifications::saveSoon() {
    if (mSavePending) return;
    mSavePending = true;
    mainQueue().post([this, alive = std::weak_ptr<bool>(mAlive)] {
        // A removal or delivery may have saved in the meantime; it cleared the flag and wrote the
        // additions too, so nothing is left to do here.
        if (alive.expired() || !mSavePending) return;
        save();
    });
}

void ScheduledNotifications::save() {
    // Taken before mMutex, never while holding it; the reverse order could deadlock two threads.
    std::scoped_lock writing(mSaveMutex);
    // Cleared before the changes are taken, so that an addition arriving during the write posts a
    // save of its own.
    mSavePending = false;
    std::error_code ignored;
    std::filesystem::create_directories(mStoreFile.parent_path(), ignored);
    // Another process's write of the store waits for this one's, and reads what it left.
    const auto fileLock = common::FileLock::wait(mStoreFile.string());
    // Read under the file lock but outside mMutex, so add() and pending() do not wait for the
    // disk.
    const auto stored = readStore();
    std::vector<Change> changes;
    std::string text;
    {
        std::scoped_lock lock(mMutex);
        // Changes made from here on gather in the emptied list for the next save.
        changes.swap(mChanges);
        mPending = replay(stored.value_or(std::vector<PendingNotification>{}), changes);
        text = encode(mPending);
    }
    // An unusable store is written even when no requests remain, which replaces the damaged file.
    if (stored && text == encode(*stored)) return;
    std::string error;
    if (common::FileReplacer::replace(mStoreFile.string(), text.data(), text.size(), error)) return;
    KAV_LOG_WARNING("ScheduledNotifications: the pending notifications were not stored: " + error);
    // Kept for the next write.
    std::scoped_lock lock(mMutex);
    // They go in front of the changes made during the write. Were a failed "add A" put behind a
    // newer "remove A", the next replay would bring A back.
    mChanges.insert(mChanges.begin(), std::make_move_iterator(changes.begin()), std::make_move_iterator(changes.end()));
}

}  // namespace platform
