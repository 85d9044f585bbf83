#include "app/ApplicationCommon/DatabaseManager.h"

#include "common/lang/Log.h"

namespace app {

std::shared_ptr<platform::RegisteredObject> DatabaseManager::getDatabaseManagerObject(
    const common::String& packageName) const {
    const common::String className = packageName + u"Database";
    // The class name only: the arguments may be passwords, e-mail addresses or user ids.
    KAV_LOG_INFO(u"[DatabaseManager] ClassName=" + className);
    return platform::ClassRegistry::shared().create(className);
}

void DatabaseManager::signinAnonymously(const common::String& packageName, UserIdCompletion completion) const {
    if (auto plugin = answering<ISigninAnonymously>(packageName)) plugin->signinAnonymously(std::move(completion));
}

void DatabaseManager::signinUser(const common::String& packageName, const common::String& email,
                                 const common::String& password, UserIdCodeCompletion completion) const {
    if (auto plugin = answering<ISigninUser>(packageName)) {
        plugin->signinUserWithEmail(email, password, std::move(completion));
    }
}

void DatabaseManager::createUser(const common::String& packageName, const common::String& email,
                                 const common::String& password, UserIdCodeCompletion completion) const {
    if (auto plugin = answering<ICreateUser>(packageName)) {
        plugin->createUserWithEmail(email, password, std::move(completion));
    }
}

bool DatabaseManager::isSignedin(const common::String& packageName) const {
    auto plugin = answering<IIsSignedin>(packageName);
    return plugin ? plugin->isSignedin() : false;
}

bool DatabaseManager::signOutUser(const common::String& packageName) const {
    auto plugin = answering<ISignOutUser>(packageName);
    return plugin ? plugin->signOutUser() : false;
}

common::String DatabaseManager::getCurrentUserId(const common::String& packageName) const {
    auto plugin = answering<IGetCurrentUserId>(packageName);
    return plugin ? plugin->getCurrentUserId() : common::String(u"");
}

common::String DatabaseManager::getCurrentUser(const common::String& packageName) const {
    auto plugin = answering<IGetCurrentUser>(packageName);
    return plugin ? plugin->getCurrentUser() : common::String(u"");
}

common::String DatabaseManager::addUser(const common::String& packageName, const common::String& userId,
                                        const common::String& parentPath, const RecordFields& userFields,
                                        ErrorCompletion completion) const {
    auto plugin = answering<IAddUser>(packageName);
    return plugin ? plugin->addUser(userId, parentPath, userFields, std::move(completion)) : common::String(u"");
}

common::String DatabaseManager::addNewItem(const common::String& packageName, const common::String& path,
                                           const common::String& id, const RecordFields& fields,
                                           ErrorCompletion completion) const {
    auto plugin = answering<IAddNewItem>(packageName);
    return plugin ? plugin->addNewItemAtPath(path, id, fields, std::move(completion)) : common::String(u"");
}

void DatabaseManager::updatateDisplayName(const common::String& packageName, const common::String& displayName,
                                          ErrorCodeCompletion completion) const {
    if (auto plugin = answering<IUpdateDisplayName>(packageName)) {
        plugin->updatateDisplayNameOfCurrentUser(displayName, std::move(completion));
    }
}

void DatabaseManager::updateEmailAddress(const common::String& packageName, const common::String& email,
                                         const common::String& password, ErrorCodeCompletion completion) const {
    if (auto plugin = answering<IUpdateEmailAddress>(packageName)) {
        plugin->updateEmailAddress(email, password, std::move(completion));
    }
}

void DatabaseManager::deleteUser(const common::String& packageName, const common::String& path,
                                 const common::String& password, ErrorCodeCompletion completion) const {
    if (auto plugin = answering<IDeleteUser>(packageName)) {
        plugin->deleteUserWithPassword(password, path, std::move(completion));
    }
}

void DatabaseManager::sendPasswordResetEmail(const common::String& packageName, const common::String& email,
                                             ErrorCompletion completion) const {
    if (auto plugin = answering<ISendPasswordResetEmail>(packageName)) {
        plugin->sendPasswordResetEmail(email, std::move(completion));
    }
}

void DatabaseManager::updatePassword(const common::String& packageName, const common::String& newPassword,
                                     const common::String& currentPassword, ErrorCodeCompletion completion) const {
    if (auto plugin = answering<IUpdatePassword>(packageName)) {
        plugin->updatePassword(newPassword, currentPassword, std::move(completion));
    }
}

void DatabaseManager::readItemsInRange(const common::String& packageName, const common::String& path,
                                       const common::String& key, const common::String& startRange,
                                       const common::String& endRange, RecordsCompletion completion) const {
    if (auto plugin = answering<IReadItemsInRange>(packageName)) {
        plugin->readItemsInRangeWithPath(path, key, startRange, endRange, std::move(completion));
    }
}

}  // namespace app
