#include "platform/core/NotificationCenter.h"

#include <algorithm>
#include <condition_variable>
#include <thread>

namespace platform {

// One observer. A post copies the matching entries and calls them outside the centre's lock,
// so an observer may add, remove or post while it runs. `runningOn` lists the threads calling
// the observer now: removing it waits for the calls on other threads to end, so that once
// removeObserver returns the observer is never called again (its captures may then go away).
struct NotificationCenter::Entry {
    Token token;
    common::String name;
    Observer observer;
    bool removed = false;
    std::vector<std::thread::id> runningOn;
    std::condition_variable done;
};

NotificationCenter& NotificationCenter::defaultCenter() {
    // Never destroyed: observers held by other static objects may still remove themselves
    // while the process exits.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

NotificationCenter::Token NotificationCenter::addObserver(const common::String& name, Observer observer) {
    std::lock_guard lock(mMutex);
    auto entry = std::make_shared<Entry>();
    entry->token = ++mLastToken;
    entry->name = name;
    entry->observer = std::move(observer);
    mEntries.push_back(entry);
    return entry->token;
}

void NotificationCenter::removeObserver(Token token) {
    std::unique_lock lock(mMutex);
    auto found = std::find_if(mEntries.begin(), mEntries.end(), [token](const auto& e) { return e->token == token; });
    if (found == mEntries.end()) return;
    std::shared_ptr<Entry> entry = *found;
    mEntries.erase(found);
    entry->removed = true;
    const auto self = std::this_thread::get_id();
    entry->done.wait(lock, [&] {
        return std::all_of(entry->runningOn.begin(), entry->runningOn.end(), [&](auto id) { return id == self; });
    });
}

void NotificationCenter::post(const Notification& notification) {
    std::vector<std::shared_ptr<Entry>> matching;
    {
        std::lock_guard lock(mMutex);
        for (const auto& entry : mEntries) {
            if (entry->name == notification.name) matching.push_back(entry);
        }
    }
    const auto self = std::this_thread::get_id();
    for (const auto& entry : matching) {
        {
            std::lock_guard lock(mMutex);
            // Removed by an earlier observer of this post, or by another thread meanwhile.
            if (entry->removed) continue;
            entry->runningOn.push_back(self);
        }
        struct Finish {
            NotificationCenter& center;
            Entry& entry;
            std::thread::id self;
            ~Finish() {
                std::lock_guard lock(center.mMutex);
                entry.runningOn.erase(std::find(entry.runningOn.begin(), entry.runningOn.end(), self));
                entry.done.notify_all();
            }
        } finish{*this, *entry, self};
        entry->observer(notification);
    }
}

void NotificationCenter::post(const common::String& name, std::optional<Value> object, ValueDictionary userInfo) {
    post(Notification{name, std::move(object), std::move(userInfo)});
}

}  // namespace platform
