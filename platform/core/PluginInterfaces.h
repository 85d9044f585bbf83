#pragma once

#include "platform/core/ClassRegistry.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// The capabilities that optional plug-ins (the cloud framework, the analytics listeners) may
/// offer. A plug-in is a platform::RegisteredObject made by class name; each message it
/// answers is one of the interfaces below, tested with dynamic_cast before every send. An
/// object that lacks the interface does not answer: nothing is sent and the feature is off.

/// The app's resource bundle as plug-ins see it: the folder of the app's resources.
struct Bundle {
    std::string resourcePath;  // local path, UTF-8
};

/// Named text parameters handed to a plug-in at start-up. Values may hold keys: never logged.
using PluginParameters = std::map<common::String, common::String>;
/// Fields of a record written to the cloud database.
using RecordFields = std::map<common::String, common::String>;

/// An error a plug-in reports through a completion; none means success.
struct PluginError {
    common::String message;
    std::int64_t code = 0;
    /// The service the error comes from: AuthErrorDomain for the accounts service; anything
    /// else (the database, the transfer) is translated to 255.
    common::String domain;
};
inline constexpr char16_t AuthErrorDomain[] = u"auth";
using OptionalError = std::optional<PluginError>;

/// Completions are called by the plug-in, on the thread it chooses.
using UserIdCompletion = std::function<void(const common::String& userId, const OptionalError& error)>;
using UserIdCodeCompletion =
    std::function<void(const common::String& userId, const OptionalError& error, std::int64_t errorCode)>;
using ErrorCompletion = std::function<void(const OptionalError& error)>;
using ErrorCodeCompletion = std::function<void(const OptionalError& error, std::int64_t errorCode)>;
/// Each record is the child's fields plus "id" = the child's key.
using RecordsCompletion = std::function<void(const std::vector<platform::ValueDictionary>& records, const OptionalError& error)>;

// ---- Start-up of an optional framework (class <package>Init) --------------------------------

/// Answers `initializeLibrary:withBundle:`.
class IInitPlugin {
public:
    virtual ~IInitPlugin() = default;
    virtual bool initializeLibrary(const PluginParameters& parameters, const Bundle& bundle) = 0;
};

// ---- Analytics listeners (class <package>Listener) ------------------------------------------

/// Answers `initializeAnalytics:withParameters:withBundle:`.
class IAnalyticsListener {
public:
    virtual ~IAnalyticsListener() = default;
    virtual bool initializeAnalytics(const common::String& packageName, const PluginParameters& parameters,
                                     const Bundle& bundle) = 0;
};

// ---- Cloud database (class <package>Database): one interface per message ----------------------

class ISigninAnonymously {
public:
    virtual ~ISigninAnonymously() = default;
    virtual void signinAnonymously(UserIdCompletion completion) = 0;
};

class ISigninUser {
public:
    virtual ~ISigninUser() = default;
    virtual void signinUserWithEmail(const common::String& email, const common::String& password,
                                     UserIdCodeCompletion completion) = 0;
};

class ICreateUser {
public:
    virtual ~ICreateUser() = default;
    virtual void createUserWithEmail(const common::String& email, const common::String& password,
                                     UserIdCodeCompletion completion) = 0;
};

class IIsSignedin {
public:
    virtual ~IIsSignedin() = default;
    virtual bool isSignedin() = 0;
};

class ISignOutUser {
public:
    virtual ~ISignOutUser() = default;
    virtual bool signOutUser() = 0;
};

/// Why the desktop's keyring did not keep, give back or remove the session kept in it.
enum class KeyringProblem : std::int32_t {
    None = 0,       ///< it did (or there was nothing to give back or remove)
    Locked = 1,     ///< a keyring answered, but it is locked
    NoKeyring = 2,  ///< no keyring answered (none runs, or it did not answer in time)
    /// A sign-out's only: the session stays in the keyring (locked, or none answered), and the
    /// note that keeps this installation from using it could not be written either.
    Unmarked = 3,
};
using KeptSessionCompletion = std::function<void(KeyringProblem problem)>;

/// Answers `signOutUserWithCompletion:`: signs out as signOutUser does; the completion hears
/// whether the session kept for the next start is gone (None) or could not be removed (the
/// plug-in then keeps it from being used on this installation all the same).
class ISignOutUserWithCompletion {
public:
    virtual ~ISignOutUserWithCompletion() = default;
    virtual bool signOutUserWithCompletion(KeptSessionCompletion completion) = 0;
};

class IGetCurrentUserId {
public:
    virtual ~IGetCurrentUserId() = default;
    virtual common::String getCurrentUserId() = 0;
};

class IGetCurrentUser {
public:
    virtual ~IGetCurrentUser() = default;
    /// JSON text with "uid", "email" and "name".
    virtual common::String getCurrentUser() = 0;
};

class IAddUser {
public:
    virtual ~IAddUser() = default;
    virtual common::String addUser(const common::String& userId, const common::String& parentPath,
                                   const RecordFields& userFields, ErrorCompletion completion) = 0;
};

class IAddNewItem {
public:
    virtual ~IAddNewItem() = default;
    virtual common::String addNewItemAtPath(const common::String& path, const common::String& id,
                                            const RecordFields& fields, ErrorCompletion completion) = 0;
};

/// Answers `deleteItemAtPath:withName:withCompletion:`: removes path/name and everything below it.
class IDeleteItem {
public:
    virtual ~IDeleteItem() = default;
    virtual void deleteItemAtPath(const common::String& path, const common::String& name, ErrorCompletion completion) = 0;
};

class IUpdateDisplayName {
public:
    virtual ~IUpdateDisplayName() = default;
    virtual void updatateDisplayNameOfCurrentUser(const common::String& displayName, ErrorCodeCompletion completion) = 0;
};

class IUpdateEmailAddress {
public:
    virtual ~IUpdateEmailAddress() = default;
    virtual void updateEmailAddress(const common::String& email, const common::String& password,
                                    ErrorCodeCompletion completion) = 0;
};

class IDeleteUser {
public:
    virtual ~IDeleteUser() = default;
    virtual void deleteUserWithPassword(const common::String& password, const common::String& path,
                                        ErrorCodeCompletion completion) = 0;
};

class ISendPasswordResetEmail {
public:
    virtual ~ISendPasswordResetEmail() = default;
    virtual void sendPasswordResetEmail(const common::String& email, ErrorCompletion completion) = 0;
};

class IUpdatePassword {
public:
    virtual ~IUpdatePassword() = default;
    virtual void updatePassword(const common::String& newPassword, const common::String& currentPassword,
                                ErrorCodeCompletion completion) = 0;
};

class IReadItemsInRange {
public:
    virtual ~IReadItemsInRange() = default;
    virtual void readItemsInRangeWithPath(const common::String& path, const common::String& key,
                                          const common::String& startRange, const common::String& endRange,
                                          RecordsCompletion completion) = 0;
};

class ITranslateError {
public:
    virtual ~ITranslateError() = default;
    /// The app's code for an error: 0 for none, the accounts service's table, else 255.
    virtual std::int32_t translateError(const OptionalError& error) = 0;
};

/// How the service ended the last session: the accounts service's code of the refusal (0 for
/// none since the last sign-in or sign-out), and the address the account has now when the end
/// came from the use of a change link mailed from here (else empty).
struct SessionEnd {
    std::int64_t code = 0;
    common::String newEmail = common::String(u"");
};

/// Answers whether the signed-in session outlives the program, and why the last one ended.
class ISessionKeeping {
public:
    virtual ~ISessionKeeping() = default;
    /// True when the signed-in session will be there at the next start, false when it cannot be
    /// kept (the keyring is locked, or none answered); none while nobody is signed in or it is
    /// not known yet.
    virtual std::optional<bool> sessionKept() = 0;
    /// Why the signed-in session cannot be kept, while sessionKept() is false.
    virtual KeyringProblem sessionNotKeptBecause() = 0;
    /// Why the session kept at the last run could not be read at this start; None when it was
    /// read, or when none was kept.
    virtual KeyringProblem keptSessionUnreadBecause() = 0;
    virtual SessionEnd lastSessionEnd() = 0;
    /// How many ended sessions' refresh tokens are still to be revoked on the service: on their
    /// way (the keyring's prompt, a try under way) or waiting for it to answer.
    virtual std::size_t revocationsPending() = 0;
    /// Of those, how many the service could not be reached for at their last try: sent again once
    /// it answers.
    virtual std::size_t revocationsUnreached() = 0;
};

/// Every database message at once, for a plug-in that answers them all.
class ICloudDatabase : public ISigninAnonymously, public ISigninUser, public ICreateUser, public IIsSignedin,
                       public ISignOutUser, public IGetCurrentUserId, public IGetCurrentUser, public IAddUser,
                       public IAddNewItem, public IUpdateDisplayName, public IUpdateEmailAddress, public IDeleteUser,
                       public ISendPasswordResetEmail, public IUpdatePassword, public IReadItemsInRange {};

}  // namespace platform
