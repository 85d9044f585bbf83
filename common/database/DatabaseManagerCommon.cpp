#include "common/database/DatabaseManagerCommon.h"

namespace common {

namespace {

void refuse(DatabaseListener* listener, const char16_t* message) {
    if (listener) listener->onDatabaseOperationFail(String(), String(message));
}

} // namespace

String DatabaseManagerCommon::addNewItem(const String& path, const String& id, const Values& values,
                                         DatabaseListener* listener) {
    if (!isEnabled()) {
        // Told like every other refused operation, so that a caller waiting on it hears back.
        refuse(listener, u"Unable to add item: database is not enabled.");
        return String();
    }
    return getHandler()->addNewItem(path, id, values, listener);
}

void DatabaseManagerCommon::addUser(const String& path, const std::shared_ptr<User>& user,
                                    DatabaseListener* listener) {
    if (!isEnabled()) return refuse(listener, u"Unable to add user: database is not enabled.");
    getHandler()->addUser(path, user, listener);
}

void DatabaseManagerCommon::readItemsInRange(const String& path, const String& key, const String& start,
                                             const String& end, bool flag, DatabaseReadListener* listener) {
    if (!isEnabled()) {
        if (listener) listener->onDatabaseOperationFail(String(), String(u"Unable to read items: database is not enabled."));
        return;
    }
    getHandler()->readItemsInRange(path, key, start, end, flag, listener);
}

void DatabaseManagerCommon::signInAnonymously(DatabaseListener* listener) {
    if (!isEnabled()) return refuse(listener, u"Unable to sign in: database is not enabled.");
    getHandler()->signInAnonymously(listener);
}

bool DatabaseManagerCommon::isSignedIn() { return isEnabled() && getHandler()->isSignedIn(); }

void DatabaseManagerCommon::signOut() {
    if (isEnabled()) getHandler()->signOut();
}

String DatabaseManagerCommon::getCurrentUserId() { return isEnabled() ? getHandler()->getCurrentUserId() : String(); }

} // namespace common
