#pragma once

#include "DB/RemoteDBDelegate.h"
#include "ApplicationCommon/DatabaseManager.h"

#include "common/text/String.h"

namespace app {

/// The remote database over the cloud framework: each operation goes to the database manager
/// with the framework's fixed library name, from which the plug-in's class name is formed when
/// the operation runs. Two guarantees on top of the plug-in's: every completion runs on the main
/// queue, and when the plug-in's class cannot be made the completion still comes, at once, with
/// an error and code 255 (DBErrors::Other), so that no screen waits for an answer that cannot
/// come. Node paths from the root ("/authenticated-users/...") reach the cloud wrapper relative
/// to it. Passwords are handed on and never kept or logged. No state besides its two fields.
class FirebaseDBWrapper : public RemoteDBDelegate {
public:
    inline static const common::String LIBRARY_NAME{u"cloudbridge"};
    /// The error description when the online service is not there at all.
    inline static const common::String UNAVAILABLE{u"The online service is not available."};

    const common::String& getLibraryName() const { return LIBRARY_NAME; }
    const DatabaseManager& getDatabaseManager() const { return mDatabaseManager; }

    void signInAnonymously(UserIdCompletion completion) override;
    bool isSignedIn() override;
    common::String getCurrentUser() override;
    common::String getCurrentUserId() override;
    common::String addUser(const common::String& parentPath, const common::String& userId, const Fields& userFields,
                           WriteCompletion completion) override;
    void readItemsInRange(const common::String& path, const common::String& key, const common::String& startRange,
                          const common::String& endRange, ReadCompletion completion) override;
    void addNewItem(const common::String& path, const common::String& id, const Fields& fields,
                    WriteCompletion completion) override;
    void signInUser(const common::String& email, const common::String& password,
                    UserIdCodeCompletion completion) override;
    bool signOutUser() override;
    bool signOutUserWithCompletion(ForgetCompletion forgotten) override;
    void createUser(const common::String& email, const common::String& password,
                    UserIdCodeCompletion completion) override;
    void updateDisplayName(const common::String& displayName, CodeCompletion completion) override;
    void updateEmailAddress(const common::String& emailAddress, const common::String& password,
                            CodeCompletion completion) override;
    void deleteUser(const common::String& password, const common::String& path, CodeCompletion completion) override;
    void sendPasswordResetEmail(const common::String& emailAddress, CodeCompletion completion) override;
    void updatePassword(const common::String& password, const common::String& currentPassword,
                        CodeCompletion completion) override;
    std::optional<bool> isSessionKept() override;
    KeyringProblem sessionNotKeptBecause() override;
    KeyringProblem keptSessionUnreadBecause() override;
    SessionEnd lastSessionEnd() override;
    std::size_t revocationsPending() override;
    std::size_t revocationsUnreached() override;

private:
    const common::String mLibraryName = LIBRARY_NAME;
    DatabaseManager mDatabaseManager;
};

}  // namespace app
