#pragma once

#include "app/ApplicationCommon/PluginInterfaces.h"

#include <memory>

namespace app {

/// Forwards account and record operations to the cloud database plug-in (class package name +
/// "Database"), made anew for every call. Completions go to the plug-in untouched: this class
/// never wraps, keeps or calls them. When the class is absent or does not answer a message,
/// nothing is sent, results are false or the empty text and the completion is never called;
/// the operations without a result of their own answer whether they were sent. Holds no state;
/// runs on the caller's thread.
class DatabaseManager {
public:
    /// A new instance of <packageName>Database, or none. Logs the class name on every call.
    std::shared_ptr<platform::RegisteredObject> getDatabaseManagerObject(const common::String& packageName) const;

    bool signinAnonymously(const common::String& packageName, UserIdCompletion completion) const;
    bool signinUser(const common::String& packageName, const common::String& email, const common::String& password,
                    UserIdCodeCompletion completion) const;
    bool createUser(const common::String& packageName, const common::String& email, const common::String& password,
                    UserIdCodeCompletion completion) const;
    bool isSignedin(const common::String& packageName) const;
    bool signOutUser(const common::String& packageName) const;
    /// The sign-out that tells whether the session kept for the next start went; a plug-in that
    /// does not tell it signs out plainly and tells None.
    bool signOutUser(const common::String& packageName, KeptSessionCompletion completion) const;
    common::String getCurrentUserId(const common::String& packageName) const;
    /// JSON text with "uid", "email" and "name"; empty when the plug-in does not answer.
    common::String getCurrentUser(const common::String& packageName) const;
    common::String addUser(const common::String& packageName, const common::String& userId,
                           const common::String& parentPath, const RecordFields& userFields,
                           ErrorCompletion completion) const;
    common::String addNewItem(const common::String& packageName, const common::String& path, const common::String& id,
                              const RecordFields& fields, ErrorCompletion completion) const;
    bool updatateDisplayName(const common::String& packageName, const common::String& displayName,
                             ErrorCodeCompletion completion) const;
    bool updateEmailAddress(const common::String& packageName, const common::String& email,
                            const common::String& password, ErrorCodeCompletion completion) const;
    /// The plug-in receives the password first, then the path.
    bool deleteUser(const common::String& packageName, const common::String& path, const common::String& password,
                    ErrorCodeCompletion completion) const;
    /// The completion gets the error's code as the plug-in translates it (0 for none, 255 when
    /// the plug-in translates nothing).
    bool sendPasswordResetEmail(const common::String& packageName, const common::String& email,
                                ErrorCodeCompletion completion) const;
    /// True when the plug-in's database class can be made.
    bool isAvailable(const common::String& packageName) const;
    bool updatePassword(const common::String& packageName, const common::String& newPassword,
                        const common::String& currentPassword, ErrorCodeCompletion completion) const;
    bool readItemsInRange(const common::String& packageName, const common::String& path, const common::String& key,
                          const common::String& startRange, const common::String& endRange,
                          RecordsCompletion completion) const;
    /// Whether the signed-in session outlives the program; none when the plug-in does not say.
    std::optional<bool> sessionKept(const common::String& packageName) const;
    /// Why the session is not kept, and why this start read none kept; None when the plug-in does not say.
    KeyringProblem sessionNotKeptBecause(const common::String& packageName) const;
    KeyringProblem keptSessionUnreadBecause(const common::String& packageName) const;
    /// Why the service ended the last session; none said when the plug-in does not say.
    SessionEnd lastSessionEnd(const common::String& packageName) const;
    /// How many sign-outs wait to reach the service; 0 when the plug-in does not say.
    std::size_t revocationsPending(const common::String& packageName) const;
    std::size_t revocationsUnreached(const common::String& packageName) const;

private:
    /// The fresh plug-in object when it answers the message (Capability), else none.
    template <typename Capability>
    std::shared_ptr<Capability> answering(const common::String& packageName) const {
        return std::dynamic_pointer_cast<Capability>(getDatabaseManagerObject(packageName));
    }
};

}  // namespace app
