#pragma once

#include "common/database/DatabaseHandlerCommon.h"

#include <memory>

namespace common {

/// Base of the database manager: forwards its operations to the platform's client when the app
/// uses an online database, and otherwise refuses them at once, on the caller's thread, through
/// the listener when one is given.
class DatabaseManagerCommon {
public:
    using Values = DatabaseItem::Values;

    DatabaseManagerCommon() = default;
    virtual ~DatabaseManagerCommon() = default;

    /// The platform's client; null when the app uses no online database.
    virtual std::shared_ptr<DatabaseHandlerCommon> getHandler() = 0;

    /// Null without a client; the listener then hears the refusal like the other operations'.
    String addNewItem(const String& path, const String& id, const Values& values, DatabaseListener* listener);
    void addUser(const String& path, const std::shared_ptr<User>& user, DatabaseListener* listener);
    void readItemsInRange(const String& path, const String& key, const String& start, const String& end, bool flag,
                          DatabaseReadListener* listener);
    void signInAnonymously(DatabaseListener* listener);
    bool isSignedIn();
    void signOut();
    String getCurrentUserId();

private:
    bool isEnabled() { return getHandler() != nullptr; }
};

} // namespace common
