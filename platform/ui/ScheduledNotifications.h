#pragma once

#include "platform/core/MainQueue.h"
#include "platform/core/Value.h"
#include "platform/ui/LocalNotifications.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

/// One notification waiting for its time.
struct PendingNotification {
    LocalNotification notification;
    Date fireDate;
    bool operator==(const PendingNotification& other) const {
        return notification.identifier == other.notification.identifier && fireDate == other.fireDate;
    }
};

/// The app's notifications by calendar time, shown through the desktop's centre (which can only
/// show at once). Pending requests are kept in a file, so they outlive the process; while the
/// app runs a main-queue timer shows each one at its time. At start the requests whose time
/// passed while the app was closed are shown when they are at most the grace window late, and
/// dropped otherwise; of each category only the latest shows, also when a timer turn after a
/// suspend finds several due. Adding a request replaces a pending one with the same identifier.
/// Two processes may keep one store (two programs over one data folder): a write replays only this
/// process's changes since its last write (its additions, its removals) onto the file as it is
/// on disk then, under an exclusive lock of "<file>.lock", and renames the result into place, so
/// that neither undoes the other's requests; the process then holds the merged requests, and the
/// timer reads the file again at each turn.
/// Nothing is delivered while the app is not running, nor by a process whose centre cannot reach
/// the desktop: it shows, drops and counts as shown none of them, and keeps no timer. Thread-safe (the cancels may come from
/// any thread); requests are shown on the main queue.
class ScheduledNotifications {
public:
    using Clock = std::function<Date()>;
    /// The timer looks again at least this often, so a clock change or a suspend is caught up.
    static constexpr std::chrono::minutes kLongestWait{1};

    /// The store file may be missing; a damaged one is logged and treated as empty.
    ScheduledNotifications(LocalNotifications& centre, std::filesystem::path storeFile,
                           std::chrono::minutes graceWindow, Clock clock = {});
    ~ScheduledNotifications();
    ScheduledNotifications(const ScheduledNotifications&) = delete;
    ScheduledNotifications& operator=(const ScheduledNotifications&) = delete;

    /// The process's scheduler, or none while none is installed.
    static ScheduledNotifications* current();
    static void setCurrent(ScheduledNotifications* scheduler);

    /// Reads the store, shows the requests late within the grace window, drops older ones and
    /// starts the timer; the store is written again only when that changed it. Main thread.
    void start();
    /// Schedules the request (replacing one with its identifier); a time already passed shows
    /// it at the next timer turn.
    void add(const PendingNotification& request);
    void removeAllPending();
    /// Removes the pending requests whose identifier starts with the prefix.
    void removePending(const common::String& identifierPrefix);
    /// Removes the pending requests of the category.
    void removePendingInCategory(const common::String& category);
    std::vector<PendingNotification> pending() const;
    /// Shows the requests that are due now, of several of one category only the latest (a
    /// suspend or a clock set forward); all leave the schedule. The timer calls it. Main thread.
    void deliverDue();

    /// The store's text of the requests, and the requests a text holds (none when damaged).
    static std::string encode(const std::vector<PendingNotification>& requests);
    static std::optional<std::vector<PendingNotification>> decode(const std::string& text);

private:
    using Match = std::function<bool(const PendingNotification&)>;
    /// One change this process made since its last write: an addition (replacing its
    /// identifier's request) or the removal of the requests a match takes.
    struct Change {
        std::optional<PendingNotification> added;
        Match removes;
    };
    /// The latest request of each category, the latest first.
    static std::vector<PendingNotification> latestOfEachCategory(std::vector<PendingNotification> requests);
    /// The requests the store file holds: none when a file is there but cannot be used (damaged
    /// or too large); an empty list when there is no file.
    std::optional<std::vector<PendingNotification>> readStore() const;
    /// The requests with the changes made on them in their order.
    static std::vector<PendingNotification> replay(std::vector<PendingNotification> requests,
                                                   const std::vector<Change>& changes);
    /// Reads the store file into the pending requests, this process's changes not written yet
    /// made on them (lock held); false when the file cannot be used, which leaves the requests
    /// as they were.
    bool loadStore();
    /// Removes the matching requests, here and in the store (also those another process added).
    void removeWhere(const Match& matches);
    void save();
    /// Saves once at the end of the main queue's turn: a top-up adds many requests at once.
    void saveSoon();
    void arm();

    LocalNotifications& mCentre;
    std::filesystem::path mStoreFile;
    std::chrono::minutes mGrace;
    Clock mClock;
    mutable std::mutex mMutex;
    /// One writer of the store at a time (a cancel may come from another thread).
    std::mutex mSaveMutex;
    std::vector<PendingNotification> mPending;
    /// The changes not written yet, in their order.
    std::vector<Change> mChanges;
    MainQueue::TaskId mTimer = 0;
    std::atomic<bool> mSavePending{false};
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace platform
