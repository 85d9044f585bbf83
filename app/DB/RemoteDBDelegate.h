#pragma once

#include "common/text/String.h"
#include "platform/core/PluginInterfaces.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace app {

/// The codes the account operations deliver beside their error.
struct DBErrors {
    static constexpr std::int64_t None = 0;
    static constexpr std::int64_t InvalidUserToken = 1;
    static constexpr std::int64_t UserNotFound = 2;
    static constexpr std::int64_t UserDisabled = 3;
    static constexpr std::int64_t WrongPassword = 4;
    static constexpr std::int64_t InvalidEmail = 5;
    static constexpr std::int64_t EmailAlreadyInUse = 6;
    static constexpr std::int64_t WeakPassword = 7;
    static constexpr std::int64_t OperationNotAllowed = 8;
    /// Any other failure: the network, the server, no online service at all.
    static constexpr std::int64_t Other = 255;
};

/// The remote user database and account operations the app uses; the account screens, the
/// registration form and the annotation synchronisation call them through the application
/// context's getDatabaseManager().
///
/// Contract: without a signed-in user the record and account-change operations read and write
/// nothing (a real service may then never answer: waiting screens keep their own time-out); a
/// completion is called at most once. Texts are passed as typed; passwords are only handed on,
/// never kept. The plain interface behaves as if no online service existed: nobody is signed in
/// and nothing completes.
class RemoteDBDelegate {
public:
    /// A record as written: field name to text.
    using Fields = std::map<common::String, common::String>;
    /// The records of a read: each should be a dictionary of the record's fields plus "id";
    /// the service gives no guarantee, so readers check the kind of every element and value.
    using Records = std::vector<platform::Value>;
    /// The error's readable description; none on success.
    using Error = std::optional<common::String>;
    using ReadCompletion = std::function<void(Records records, Error error)>;
    using WriteCompletion = std::function<void(Error error)>;
    /// The user id ("" on failure) and the error.
    using UserIdCompletion = std::function<void(common::String userId, Error error)>;
    /// The user id ("" on failure), the error and its DBErrors code.
    using UserIdCodeCompletion = std::function<void(common::String userId, Error error, std::int64_t code)>;
    /// The error and its DBErrors code.
    using CodeCompletion = std::function<void(Error error, std::int64_t code)>;

    virtual ~RemoteDBDelegate() = default;

    /// Signs in as an anonymous user.
    virtual void signInAnonymously(UserIdCompletion completion) { (void)completion; }
    /// True while any user, anonymous or named, is signed in.
    virtual bool isSignedIn() { return false; }
    /// The signed-in user as a JSON object with "uid", "email" and "name"; "" when nobody is.
    virtual common::String getCurrentUser() { return common::String(u""); }
    /// The signed-in user's id; "" when nobody is signed in.
    virtual common::String getCurrentUserId() { return common::String(u""); }
    /// Merges `userFields` into the record parentPath/userId (a new key when userId is empty):
    /// fields the record had and these lack stay, so one account registering in several apps
    /// keeps each app's fields. Answers the key used, "" when nothing is written.
    virtual common::String addUser(const common::String& parentPath, const common::String& userId,
                                   const Fields& userFields, WriteCompletion completion) {
        (void)parentPath, (void)userId, (void)userFields, (void)completion;
        return common::String(u"");
    }
    /// One read of the records directly under the path whose field `key` is strictly after
    /// `startRange` and strictly before `endRange`, in ascending order of that field.
    virtual void readItemsInRange(const common::String& path, const common::String& key,
                                  const common::String& startRange, const common::String& endRange,
                                  ReadCompletion completion) {
        (void)path, (void)key, (void)startRange, (void)endRange, (void)completion;
    }
    /// Writes the fields into the record path/id. Whether fields the record had and `fields`
    /// lacks survive differs between services (merged or replaced): writers that need one
    /// result send every field.
    virtual void addNewItem(const common::String& path, const common::String& id, const Fields& fields,
                            WriteCompletion completion) {
        (void)path, (void)id, (void)fields, (void)completion;
    }
    /// Signs in with e-mail address and password.
    virtual void signInUser(const common::String& email, const common::String& password,
                            UserIdCodeCompletion completion) {
        (void)email, (void)password, (void)completion;
    }
    /// Signs the current user out; true when the service did.
    virtual bool signOutUser() { return false; }
    /// Why the desktop's keyring did not keep, give back or remove the session kept in it.
    using KeyringProblem = platform::KeyringProblem;
    using ForgetCompletion = std::function<void(KeyringProblem problem)>;
    /// Signs out as signOutUser does; `forgotten` hears, on the main queue, whether the session
    /// kept for the next start is gone (None) or could not be removed (this installation does not
    /// use it all the same). A service that keeps no session tells None at once.
    virtual bool signOutUserWithCompletion(ForgetCompletion forgotten) {
        const bool done = signOutUser();
        if (done && forgotten) forgotten(KeyringProblem::None);
        return done;
    }
    /// Creates an e-mail account, which becomes the signed-in user.
    virtual void createUser(const common::String& email, const common::String& password,
                            UserIdCodeCompletion completion) {
        (void)email, (void)password, (void)completion;
    }
    /// Sets the signed-in account's display name.
    virtual void updateDisplayName(const common::String& displayName, CodeCompletion completion) {
        (void)displayName, (void)completion;
    }
    /// Proves the password again, then sets the account's e-mail address.
    virtual void updateEmailAddress(const common::String& emailAddress, const common::String& password,
                                    CodeCompletion completion) {
        (void)emailAddress, (void)password, (void)completion;
    }
    /// Proves the password again, removes path/uid with everything below it, then deletes the
    /// account; the first failing step ends it.
    virtual void deleteUser(const common::String& password, const common::String& path, CodeCompletion completion) {
        (void)password, (void)path, (void)completion;
    }
    /// Asks the service to mail a password-reset link to the address; needs nobody signed in.
    virtual void sendPasswordResetEmail(const common::String& emailAddress, CodeCompletion completion) {
        (void)emailAddress, (void)completion;
    }
    /// Proves `currentPassword` again, then sets `password` as the new one.
    virtual void updatePassword(const common::String& password, const common::String& currentPassword,
                                CodeCompletion completion) {
        (void)password, (void)currentPassword, (void)completion;
    }

    /// Why the service ended the last session: the accounts service's code (0: none since the
    /// last sign-in or sign-out), and the account's address now when a change link mailed from
    /// here was used (else empty).
    struct SessionEnd {
        std::int64_t code = 0;
        common::String newEmail = common::String(u"");
    };
    /// The accounts service's code of a refusal that ends a session after a change of the
    /// account's password or address.
    static constexpr std::int64_t SESSION_ENDED_BY_CHANGE = 17021;
    /// True when the signed-in session will be there at the next start, false when it cannot be
    /// kept (the keyring is locked, or none answered); none while nobody is signed in or when it
    /// is not known.
    virtual std::optional<bool> isSessionKept() { return std::nullopt; }
    /// Why the signed-in session cannot be kept, while isSessionKept() is false.
    virtual KeyringProblem sessionNotKeptBecause() { return KeyringProblem::NoKeyring; }
    /// Why this start read no session kept at the last run (None: it read one, or none was kept).
    virtual KeyringProblem keptSessionUnreadBecause() { return KeyringProblem::None; }
    virtual SessionEnd lastSessionEnd() { return {}; }
    /// How many sign-outs have not reached the service yet (on their way, or waiting for it to
    /// answer): their sessions are ended there once it answers.
    virtual std::size_t revocationsPending() { return 0; }
    /// Of those, how many the service could not be reached for at their last try.
    virtual std::size_t revocationsUnreached() { return 0; }
};

}  // namespace app
