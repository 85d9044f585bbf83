#pragma once

#include "Notifications/UserNotificationList.h"

#include <filesystem>

namespace app {

/// The two notification lists' files in the documents folder ("VODNotifications.plist",
/// "DailyReminderNotifications.plist"). Reading never fails: a missing, unreadable or damaged
/// file gives (now, empty), a damaged one with a log line. Writing replaces the file as one step,
/// so a failed write leaves the earlier file whole.
class NotificationListFile {
public:
    static constexpr std::uintmax_t MaxBytes = 4u << 20;

    static bool exists(const std::filesystem::path& folder, const common::String& fileName);
    static UserNotificationList read(const std::filesystem::path& folder, const common::String& fileName,
                                     platform::Date now);
    static bool write(const UserNotificationList& list, const std::filesystem::path& folder,
                      const common::String& fileName);
};

}  // namespace app
