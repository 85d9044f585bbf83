/*
 * Passes account and record operations on to a plug-in found by class name. Each call makes a new
 * object through the class registry and casts it to the one interface the operation needs; a
 * missing class and a missing interface both give null, and the method then returns its fallback
 * value. No object is kept here between calls. Most completions are simply moved to the plug-in,
 * but the sign-out with a completion may call it directly, and the password reset wraps it to add
 * an error code.
 */
#include "app/ApplicationCommon/DatabaseManager.h"

#include "common/lang/Log.h"

namespace app {

// Every operation comes through here, directly or by way of answering, so each call makes one
// object and writes one log line. For example, the package "cloudbridge" leads to the class
// "cloudbridgeDatabase".
std::shared_ptr<platform::RegisteredObject> DatabaseManager::getDatabaseManagerObject(
    const common::String& packageName) const {
    const common::String className = packageName + u"Database";
    // The class name only: the arguments may be passwords, e-mail addresses or user ids.
    KAV_LOG_INFO(u"[DatabaseManager] ClassName=" + className);
    return platform::ClassRegistry::shared().create(className);
}

bool DatabaseManager::signinAnonymously(const common::String& packageName, UserIdCompletion completion) const {
    auto plugin = answering<ISigninAnonymously>(packageName);
    if (plugin) plugin->signinAnonymously(std::move(completion));
    // True says only that the request was handed to the plug-in, not that the sign-in succeeded;
    // the outcome is left to the completion. The other methods that return this test work the same
    // way.
    return plugin != nullptr;
}

bool DatabaseManager::signinUser(const common::String& packageName, const common::String& email,
                                 const common::String& password, UserIdCodeCompletion completion) const {
    auto plugin = answering<ISigninUser>(packageName);
    if (plugin) plugin->signinUserWithEmail(email, password, std::move(completion));
    return plugin != nullptr;
}

bool DatabaseManager::createUser(const common::String& packageName, const common::String& email,
                                 const common::String& password, UserIdCodeCompletion completion) const {
    auto plugin = answering<ICreateUser>(packageName);
    if (plugin) plugin->createUserWithEmail(email, password, std::move(completion));
    return plugin != nullptr;
}

bool DatabaseManager::isSignedin(const common::String& packageName) const {
    auto plugin = answering<IIsSignedin>(packageName);
    // False has two meanings: nobody is signed in, or no plug-in answered. isAvailable can tell a
    // missing class apart.
    return plugin ? plugin->isSignedin() : false;
}

bool DatabaseManager::signOutUser(const common::String& packageName) const {
    auto plugin = answering<ISignOutUser>(packageName);
    return plugin ? plugin->signOutUser() : false;
}

// Makes the object once and tries two interfaces on it, so both casts look at the same instance.
// The interface that takes a completion is preferred; the plain one is the fallback.
bool DatabaseManager::signOutUser(const common::String& packageName, KeptSessionCompletion completion) const {
    auto object = getDatabaseManagerObject(packageName);
    if (auto telling = std::dynamic_pointer_cast<ISignOutUserWithCompletion>(object)) {
        return telling->signOutUserWithCompletion(std::move(completion));
    }
    auto plain = std::dynamic_pointer_cast<ISignOutUser>(object);
    const bool done = plain && plain->signOutUser();
    // On the plain path the completion runs before this method returns, and only after a
    // successful sign-out. When that sign-out fails or no plug-in answers, the caller gets false
    // and no completion call.
    if (done && completion) completion(KeyringProblem::None);
    return done;
}

KeyringProblem DatabaseManager::sessionNotKeptBecause(const common::String& packageName) const {
    auto plugin = answering<ISessionKeeping>(packageName);
    // None is also the answer without a plug-in, so it does not prove that the session is kept;
    // sessionKept has an empty result for that case.
    return plugin ? plugin->sessionNotKeptBecause() : KeyringProblem::None;
}

KeyringProblem DatabaseManager::keptSessionUnreadBecause(const common::String& packageName) const {
    auto plugin = answering<ISessionKeeping>(packageName);
    return plugin ? plugin->keptSessionUnreadBecause() : KeyringProblem::None;
}

common::String DatabaseManager::getCurrentUserId(const common::String& packageName) const {
    auto plugin = answering<IGetCurrentUserId>(packageName);
    return plugin ? plugin->getCurrentUserId() : common::String(u"");
}

std::optional<bool> DatabaseManager::sessionKept(const common::String& packageName) const {
    auto plugin = answering<ISessionKeeping>(packageName);
    return plugin ? plugin->sessionKept() : std::nullopt;
}

std::size_t DatabaseManager::revocationsPending(const common::String& packageName) const {
    auto plugin = answering<ISessionKeeping>(packageName);
    // As with the problem codes, 0 covers both an empty queue and a plug-in that does not answer.
    return plugin ? plugin->revocationsPending() : 0;
}

std::size_t DatabaseManager::revocationsUnreached(const common::String& packageName) const {
    auto plugin = answering<ISessionKeeping>(packageName);
    return plugin ? plugin->revocationsUnreached() : 0;
}

SessionEnd DatabaseManager::lastSessionEnd(const common::String& packageName) const {
    auto plugin = answering<ISessionKeeping>(packageName);
    // Without an answer the caller gets a default-built SessionEnd, not an error.
    return plugin ? plugin->lastSessionEnd() : SessionEnd{};
}

common::String DatabaseManager::getCurrentUser(const common::String& packageName) const {
    auto plugin = answering<IGetCurrentUser>(packageName);
    return plugin ? plugin->getCurrentUser() : common::String(u"");
}

common::String DatabaseManager::addUser(const common::String& packageName, const common::String& userId,
                                        const common::String& parentPath, const RecordFields& userFields,
                                        ErrorCompletion completion) const {
    auto plugin = answering<IAddUser>(packageName);
    // The empty text means that no plug-in took the record; the completion is then dropped without
    // a call.
    return plugin ? plugin->addUser(userId, parentPath, userFields, std::move(completion)) : common::String(u"");
}

common::String DatabaseManager::addNewItem(const common::String& packageName, const common::String& path,
                                           const common::String& id, const RecordFields& fields,
                                           ErrorCompletion completion) const {
    auto plugin = answering<IAddNewItem>(packageName);
    return plugin ? plugin->addNewItemAtPath(path, id, fields, std::move(completion)) : common::String(u"");
}

bool DatabaseManager::updatateDisplayName(const common::String& packageName, const common::String& displayName,
                                          ErrorCodeCompletion completion) const {
    auto plugin = answering<IUpdateDisplayName>(packageName);
    if (plugin) plugin->updatateDisplayNameOfCurrentUser(displayName, std::move(completion));
    return plugin != nullptr;
}

bool DatabaseManager::updateEmailAddress(const common::String& packageName, const common::String& email,
                                         const common::String& password, ErrorCodeCompletion completion) const {
    auto plugin = answering<IUpdateEmailAddress>(packageName);
    if (plugin) plugin->updateEmailAddress(email, password, std::move(completion));
    return plugin != nullptr;
}

bool DatabaseManager::deleteUser(const common::String& packageName, const common::String& path,
                                 const common::String& password, ErrorCodeCompletion completion) const {
    auto plugin = answering<IDeleteUser>(packageName);
    // The order of password and path differs from this method's own parameters. Both are strings,
    // so the compiler would not notice a swap.
    if (plugin) plugin->deleteUserWithPassword(password, path, std::move(completion));
    return plugin != nullptr;
}

bool DatabaseManager::sendPasswordResetEmail(const common::String& packageName, const common::String& email,
                                             ErrorCodeCompletion completion) const {
    auto object = getDatabaseManagerObject(packageName);
    auto plugin = std::dynamic_pointer_cast<ISendPasswordResetEmail>(object);
    if (!plugin) return false;
    // The same object translates the error, as the other account messages' codes are translated.
    auto translator = std::dynamic_pointer_cast<ITranslateError>(object);
    // The callback shares ownership of the translator, which is the plug-in object itself, so the
    // object lives at least as long as the callback, even if the answer comes after this method
    // has returned.
    plugin->sendPasswordResetEmail(email, [translator, completion = std::move(completion)](const OptionalError& error) {
        if (!completion) return;
        // No error gives 0 without asking the translator; an error gives the translator's code, or
        // 255 when the object has no ITranslateError.
        const std::int64_t code = !error ? 0 : translator ? translator->translateError(error) : 255;
        completion(error, code);
    });
    return true;
}

// Makes an object and drops it again, with the usual log line. True covers the class only: a
// particular operation may still go unanswered if its interface is missing.
bool DatabaseManager::isAvailable(const common::String& packageName) const {
    return getDatabaseManagerObject(packageName) != nullptr;
}

bool DatabaseManager::updatePassword(const common::String& packageName, const common::String& newPassword,
                                     const common::String& currentPassword, ErrorCodeCompletion completion) const {
    auto plugin = answering<IUpdatePassword>(packageName);
    // The new password goes first, then the current one; both are strings, so a swap would
    // compile.
    if (plugin) plugin->updatePassword(newPassword, currentPassword, std::move(completion));
    return plugin != nullptr;
}

bool DatabaseManager::readItemsInRange(const common::String& packageName, const common::String& path,
                                       const common::String& key, const common::String& startRange,
                                       const common::String& endRange, RecordsCompletion completion) const {
    auto plugin = answering<IReadItemsInRange>(packageName);
    // The path, key and bounds go on unchanged; nothing here checks that the start comes before
    // the end.
    if (plugin) plugin->readItemsInRangeWithPath(path, key, startRange, endRange, std::move(completion));
    return plugin != nullptr;
}

}  // namespace app
