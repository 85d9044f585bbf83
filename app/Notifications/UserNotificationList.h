#pragma once

#include "Notifications/UserNotification.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

/// The notifications of one kind and the firing date of the latest one scheduled. Kept as an
/// XML property list: a root dictionary with the date "lastEntryDate" and the array
/// "notifications" of dictionaries with the texts "identifier", "reference", "title", "text"
/// and the date "displayDate"; dates in whole seconds (UTC).
struct UserNotificationList {
    UserNotificationList(platform::Date lastEntryDate, std::vector<UserNotification> notifications)
        : lastEntryDate(lastEntryDate), notifications(std::move(notifications)) {}

    platform::Date lastEntryDate;
    std::vector<UserNotification> notifications;

    /// The XML property list of the list.
    std::string toPropertyList() const;
    /// The list a property list holds; none, with the reason in `error`, when the text is no
    /// property list or any key is missing or of another kind (the whole list then fails).
    static std::optional<UserNotificationList> fromPropertyList(const std::string& bytes, std::string& error);

    bool operator==(const UserNotificationList&) const = default;
};

}  // namespace app
