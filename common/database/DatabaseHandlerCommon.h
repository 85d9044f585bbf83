#pragma once

#include "common/database/DatabaseItem.h"
#include "common/database/DatabaseListener.h"
#include "common/database/DatabaseReadListener.h"
#include "common/database/DatabaseUser.h"

#include <memory>

namespace common {

class User;

/// The platform's online-database client. Operations with a listener report their outcome
/// through it.
class DatabaseHandlerCommon {
public:
    using Values = DatabaseItem::Values;

    virtual ~DatabaseHandlerCommon() = default;

    /// The id of the written record.
    virtual String addNewItem(const String& path, const String& id, const Values& values,
                              DatabaseListener* listener) = 0;
    virtual void deleteItem(const String& path, const String& id, DatabaseListener* listener) = 0;
    virtual void updateItem(const String& path, const String& id, const Values& values,
                            DatabaseListener* listener) = 0;
    virtual void addUser(const String& path, const std::shared_ptr<User>& user, DatabaseListener* listener) = 0;
    virtual void readItemsInRange(const String& path, const String& key, const String& start, const String& end,
                                  bool flag, DatabaseReadListener* listener) = 0;
    virtual void createUserWithEmailAndPassword(const String& email, const String& password,
                                                DatabaseListener* listener) = 0;
    virtual void changePassword(const String& first, const String& second, DatabaseListener* listener) = 0;
    virtual void deleteUser(const String& first, const String& second, DatabaseListener* listener) = 0;
    virtual String getCurrentUserId() = 0;
    virtual std::shared_ptr<DatabaseUser> getCurrentUser() = 0;
    virtual bool isSignedIn() = 0;
    virtual void sendPasswordResetEmail(const String& email, DatabaseListener* listener) = 0;
    virtual void signInAnonymously(DatabaseListener* listener) = 0;
    virtual void signInWithEmailAndPassword(const String& email, const String& password,
                                            DatabaseListener* listener) = 0;
    virtual void signInWithGoogle(const String& token, DatabaseListener* listener) = 0;
    virtual void signOut() = 0;
    virtual void updateDisplayNameOfCurrentUser(const String& displayName, DatabaseListener* listener) = 0;
    virtual void updateEmailOfCurrentUser(const String& first, const String& second, DatabaseListener* listener) = 0;
};

} // namespace common
