#pragma once

#include "common/text/String.h"

#include <optional>

namespace common {

/// One account of the online database: id, display name and e-mail address, absent until set.
class DatabaseUser {
public:
    DatabaseUser() = default;

    /// The signed-in account from the cloud's current-user text, a JSON object with "uid",
    /// "email" and "name": a member that is missing or not text stays absent. None when the
    /// text holds no JSON object.
    static std::optional<DatabaseUser> fromCurrentUserJson(const String& text);

    const String& getUserId() const noexcept { return mUserId; }
    void setUserId(const String& userId) { mUserId = userId; }
    const String& getDisplayName() const noexcept { return mDisplayName; }
    /// False for an absent, empty or blank name.
    bool hasDisplayName() const;
    void setDisplayName(const String& displayName) { mDisplayName = displayName; }
    const String& getEmailAddress() const noexcept { return mEmailAddress; }
    bool hasEmailAddress() const;
    void setEmailAddress(const String& emailAddress) { mEmailAddress = emailAddress; }

private:
    String mUserId;
    String mDisplayName;
    String mEmailAddress;
};

} // namespace common
