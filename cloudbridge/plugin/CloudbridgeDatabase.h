#pragma once

#include "cloudbridge/client/CloudSession.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/PluginInterfaces.h"

#include <memory>

namespace cloudbridge {

/// The cloud accounts and database messages, made by the app by class name for one operation.
/// Calls go out on the client's worker thread, in order; completions run there (the app hands
/// them to its main queue). A pending completion keeps the instance alive.
class CloudbridgeDatabase : public platform::RegisteredObject,
                            public platform::ICloudDatabase,
                            public platform::IDeleteItem,
                            public platform::ITranslateError,
                            public platform::ISessionKeeping,
                            public platform::ISignOutUserWithCompletion,
                            public std::enable_shared_from_this<CloudbridgeDatabase> {
public:
    void signinAnonymously(platform::UserIdCompletion completion) override;
    void signinUserWithEmail(const common::String& email, const common::String& password,
                             platform::UserIdCodeCompletion completion) override;
    void createUserWithEmail(const common::String& email, const common::String& password,
                             platform::UserIdCodeCompletion completion) override;
    bool signOutUser() override;
    /// Signs out at once; on the worker, the kept session is forgotten, the completion told how
    /// that went, and the session's refresh token revoked on the service (again and again, also
    /// after a restart, while the service cannot be reached).
    bool signOutUserWithCompletion(platform::KeptSessionCompletion completion) override;
    void updatateDisplayNameOfCurrentUser(const common::String& displayName,
                                          platform::ErrorCodeCompletion completion) override;
    common::String getCurrentUser() override;
    bool isSignedin() override;
    common::String getCurrentUserId() override;
    common::String addUser(const common::String& userId, const common::String& parentPath,
                           const platform::RecordFields& userFields, platform::ErrorCompletion completion) override;
    common::String addNewItemAtPath(const common::String& path, const common::String& id,
                                    const platform::RecordFields& fields, platform::ErrorCompletion completion) override;
    void deleteItemAtPath(const common::String& path, const common::String& name,
                          platform::ErrorCompletion completion) override;
    void readItemsInRangeWithPath(const common::String& path, const common::String& key,
                                  const common::String& startRange, const common::String& endRange,
                                  platform::RecordsCompletion completion) override;
    void updateEmailAddress(const common::String& email, const common::String& password,
                            platform::ErrorCodeCompletion completion) override;
    void deleteUserWithPassword(const common::String& password, const common::String& path,
                                platform::ErrorCodeCompletion completion) override;
    void updatePassword(const common::String& newPassword, const common::String& currentPassword,
                        platform::ErrorCodeCompletion completion) override;
    void sendPasswordResetEmail(const common::String& email, platform::ErrorCompletion completion) override;
    std::int32_t translateError(const platform::OptionalError& error) override;
    std::optional<bool> sessionKept() override;
    platform::KeyringProblem sessionNotKeptBecause() override;
    platform::KeyringProblem keptSessionUnreadBecause() override;
    std::size_t revocationsPending() override;
    std::size_t revocationsUnreached() override;
    platform::SessionEnd lastSessionEnd() override;

private:
    /// One write of the fields at path/id (a new key for an empty id), merged or replacing.
    common::String write(const common::String& path, const common::String& id, const platform::RecordFields& fields,
                         bool merge, platform::ErrorCompletion completion);
    /// Signs in again with the account's e-mail and the password into `renewed`; logs
    /// `failureLine` on failure.
    platform::OptionalError reauthenticate(const std::string& password, const char* failureLine, CloudUser& renewed);
    /// Changes one field of the account after re-authentication.
    void changeAccount(const std::string& field, const std::string& value, const std::string& password,
                       const char* reauthLine, const char* updateLine, platform::ErrorCodeCompletion completion);
    /// The signed-in user with a token that has not run out (this task's copy: the session's
    /// user may be signed out meanwhile on another thread).
    std::optional<CloudUser> freshUser(platform::OptionalError& error);
};

}  // namespace cloudbridge
