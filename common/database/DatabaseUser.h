#pragma once

#include "common/text/String.h"

namespace common {

/// One account of the online database: id, display name and e-mail address, absent until set.
class DatabaseUser {
public:
    DatabaseUser() = default;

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
