#pragma once

#include "Notifications/UserNotificationList.h"

#include <filesystem>
#include <optional>

namespace app {

/// The two notification lists' files in the documents folder ("VODNotifications.plist",
/// "DailyReminderNotifications.plist"). Reading never fails: a missing, unreadable or damaged
/// file gives (now, empty), a damaged one with a log line. Writing replaces the file as one step,
/// so a failed write leaves the earlier file whole, under an exclusive lock of "<file>.lock" that
/// two programs over one data folder take in turn.
class NotificationListFile {
public:
    static constexpr std::uintmax_t MaxBytes = 4u << 20;

    static bool exists(const std::filesystem::path& folder, const common::String& fileName);
    static UserNotificationList read(const std::filesystem::path& folder, const common::String& fileName,
                                     platform::Date now);
    /// Writes the list whole, over whatever the file holds (a list started afresh).
    static bool write(const UserNotificationList& list, const std::filesystem::path& folder,
                      const common::String& fileName);
    /// Writes only what this process changed since `base` (the list as it held it after its last
    /// read or write) onto the file as it is on disk: the records it added or dropped, and its
    /// last entry's date where it moved on and is the later one, so that another program's
    /// records stay. The list written, which the process holds from then on; none when the write
    /// failed (logged).
    static std::optional<UserNotificationList> writeChanges(const UserNotificationList& list,
                                                            const UserNotificationList& base,
                                                            const std::filesystem::path& folder,
                                                            const common::String& fileName);
};

}  // namespace app
