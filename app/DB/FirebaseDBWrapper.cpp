/*
 * Adapts the app's account and record calls to the cloud database manager and brings the answers
 * back in the app's form. A call passes the fixed library name, puts node paths into relative form
 * and wraps the caller's completion in a lambda that converts the manager's error, then posts the
 * completion to the main queue. Where the manager's call reports false, or its availability check
 * fails, the method posts the unavailable error itself. The wrappers accept an empty completion,
 * and so do the fallbacks. State queries and the plain sign-out pass straight through, with their
 * answers returned directly.
 */
#include "DB/FirebaseDBWrapper.h"

#include "platform/core/MainQueue.h"

#include <memory>

namespace app {

namespace {

using Error = RemoteDBDelegate::Error;

// An absent error stays absent, which callers read as success. A failure whose message is empty
// gets a fixed text, so a screen showing the description has something to display.
Error described(const OptionalError& error) {
    if (!error) return std::nullopt;
    return error->message.isEmpty() ? common::String(u"Unknown error.") : error->message;
}

/// Runs `deliver` on the main queue.
void onMain(std::function<void()> deliver) { platform::mainQueue().post(std::move(deliver)); }

// The id is blanked whenever an error is present, even if the manager delivered one with it, so a
// failed sign-in cannot be taken for a user. The id and error arrive as references, so the posted
// lambda captures its own copies: it may run after they are gone.
UserIdCompletion userIdCompletion(RemoteDBDelegate::UserIdCompletion completion) {
    return [completion = std::move(completion)](const common::String& userId, const OptionalError& error) {
        if (!completion) return;
        onMain([completion, userId = error ? common::String(u"") : userId, described = described(error)] {
            completion(userId, described);
        });
    };
}

// The code counts only beside an error. Without one it is forced to None: a success arriving with
// code 7 is delivered as 0, so callers may test either the error or the code.
UserIdCodeCompletion userIdCodeCompletion(RemoteDBDelegate::UserIdCodeCompletion completion) {
    return [completion = std::move(completion)](const common::String& userId, const OptionalError& error,
                                                std::int64_t code) {
        if (!completion) return;
        onMain([completion, userId = error ? common::String(u"") : userId, described = described(error),
                code = error ? code : DBErrors::None] { completion(userId, described, code); });
    };
}

// Applies the same rule as the sign-in wrapper: a code without an error becomes None.
ErrorCodeCompletion codeCompletion(RemoteDBDelegate::CodeCompletion completion) {
    return [completion = std::move(completion)](const OptionalError& error, std::int64_t code) {
        if (!completion) return;
        onMain([completion, described = described(error), code = error ? code : DBErrors::None] {
            completion(described, code);
        });
    };
}

ErrorCompletion writeCompletion(RemoteDBDelegate::WriteCompletion completion) {
    return [completion = std::move(completion)](const OptionalError& error) {
        if (!completion) return;
        onMain([completion, described = described(error)] { completion(described); });
    };
}

// Each dictionary is converted to a generic value in a list of its own, since the records are only
// borrowed for the call. With an error the list stays empty, so partial results are dropped.
RecordsCompletion recordsCompletion(RemoteDBDelegate::ReadCompletion completion) {
    return [completion = std::move(completion)](const std::vector<platform::ValueDictionary>& records,
                                                const OptionalError& error) {
        if (!completion) return;
        RemoteDBDelegate::Records values;
        if (!error) values.assign(records.begin(), records.end());
        // The lambda is mutable so that the list can be moved into the completion; in a const
        // lambda the move would silently copy it. This leaves the captured list spent, so the
        // lambda is good for one run.
        onMain([completion, values = std::move(values), described = described(error)]() mutable {
            completion(std::move(values), described);
        });
    };
}

const Error kUnavailable = FirebaseDBWrapper::UNAVAILABLE;

/// The app names nodes from the root ("/authenticated-users/...", the users path "/users/");
/// the cloud wrapper takes them relative to it, joins a key with "/" and refuses an empty
/// segment: the leading "/" and a closing one go.
common::String nodePath(const common::String& path) {
    // The view borrows the text of `path` and is copied into a new string before returning. At
    // most one slash goes from each end: "/users/" becomes "users", and "users" is unchanged. The
    // length tests keep a lone "/" as it is and protect front() and back() from an empty path.
    std::u16string_view view = path.view();
    if (view.size() > 1 && view.front() == u'/') view.remove_prefix(1);
    if (view.size() > 1 && view.back() == u'/') view.remove_suffix(1);
    // Both cuts only shorten the view, so an equal length means nothing was removed and the
    // original string can be returned.
    return view.size() == path.view().size() ? path : common::String(view);
}

}  // namespace

// The completion is passed on as a copy because the fallback still needs it; moving it would leave
// the fallback with nothing to call. The fallback relies on a false result meaning that the
// wrapped completion will not run, or the caller would be answered twice. The other methods that
// test the manager's result follow this pattern.
void FirebaseDBWrapper::signInAnonymously(UserIdCompletion completion) {
    if (mDatabaseManager.signinAnonymously(mLibraryName, userIdCompletion(completion))) return;
    if (completion) onMain([completion] { completion(u"", kUnavailable); });
}

bool FirebaseDBWrapper::isSignedIn() { return mDatabaseManager.isSignedin(mLibraryName); }

common::String FirebaseDBWrapper::getCurrentUser() { return mDatabaseManager.getCurrentUser(mLibraryName); }

std::optional<bool> FirebaseDBWrapper::isSessionKept() { return mDatabaseManager.sessionKept(mLibraryName); }

RemoteDBDelegate::KeyringProblem FirebaseDBWrapper::sessionNotKeptBecause() {
    return mDatabaseManager.sessionNotKeptBecause(mLibraryName);
}

RemoteDBDelegate::KeyringProblem FirebaseDBWrapper::keptSessionUnreadBecause() {
    return mDatabaseManager.keptSessionUnreadBecause(mLibraryName);
}

std::size_t FirebaseDBWrapper::revocationsPending() { return mDatabaseManager.revocationsPending(mLibraryName); }

std::size_t FirebaseDBWrapper::revocationsUnreached() { return mDatabaseManager.revocationsUnreached(mLibraryName); }

// The braces fill SessionEnd by position, so the order must match its declaration: code first,
// then address.
RemoteDBDelegate::SessionEnd FirebaseDBWrapper::lastSessionEnd() {
    const auto ended = mDatabaseManager.lastSessionEnd(mLibraryName);
    return {ended.code, ended.newEmail};
}

common::String FirebaseDBWrapper::getCurrentUserId() { return mDatabaseManager.getCurrentUserId(mLibraryName); }

// Availability is asked beforehand because the manager answers with a key, not a success flag. No
// fallback follows the call, so the completion can be moved. The manager takes the user id before
// the parent path, the reverse of this method's order.
common::String FirebaseDBWrapper::addUser(const common::String& parentPath, const common::String& userId,
                                          const Fields& userFields, WriteCompletion completion) {
    if (!mDatabaseManager.isAvailable(mLibraryName)) {
        if (completion) onMain([completion] { completion(kUnavailable); });
        return common::String(u"");
    }
    return mDatabaseManager.addUser(mLibraryName, userId, nodePath(parentPath), userFields, writeCompletion(std::move(completion)));
}

// When the service is unavailable, the caller gets an empty list together with the error, so an
// empty list alone does not show that the range holds no records.
void FirebaseDBWrapper::readItemsInRange(const common::String& path, const common::String& key,
                                         const common::String& startRange, const common::String& endRange,
                                         ReadCompletion completion) {
    if (mDatabaseManager.readItemsInRange(mLibraryName, nodePath(path), key, startRange, endRange, recordsCompletion(completion))) {
        return;
    }
    if (completion) onMain([completion] { completion({}, kUnavailable); });
}

// Checks availability first, as addUser does, since the outcome of the write is reported through
// the completion alone.
void FirebaseDBWrapper::addNewItem(const common::String& path, const common::String& id, const Fields& fields,
                                   WriteCompletion completion) {
    if (!mDatabaseManager.isAvailable(mLibraryName)) {
        if (completion) onMain([completion] { completion(kUnavailable); });
        return;
    }
    mDatabaseManager.addNewItem(mLibraryName, nodePath(path), id, fields, writeCompletion(std::move(completion)));
}

void FirebaseDBWrapper::signInUser(const common::String& email, const common::String& password,
                                   UserIdCodeCompletion completion) {
    if (mDatabaseManager.signinUser(mLibraryName, email, password, userIdCodeCompletion(completion))) return;
    if (completion) onMain([completion] { completion(u"", kUnavailable, DBErrors::Other); });
}

bool FirebaseDBWrapper::signOutUser() { return mDatabaseManager.signOutUser(mLibraryName); }

// The returned flag tells of the sign-out itself, while `forgotten` hears separately about the
// kept session. An empty `forgotten` is passed on as an empty function, so the manager can see
// that nobody is listening.
bool FirebaseDBWrapper::signOutUserWithCompletion(ForgetCompletion forgotten) {
    KeptSessionCompletion onMainQueue;
    if (forgotten) {
        onMainQueue = [forgotten = std::move(forgotten)](KeyringProblem problem) {
            onMain([forgotten, problem] { forgotten(problem); });
        };
    }
    return mDatabaseManager.signOutUser(mLibraryName, std::move(onMainQueue));
}

void FirebaseDBWrapper::createUser(const common::String& email, const common::String& password,
                                   UserIdCodeCompletion completion) {
    if (mDatabaseManager.createUser(mLibraryName, email, password, userIdCodeCompletion(completion))) return;
    if (completion) onMain([completion] { completion(u"", kUnavailable, DBErrors::Other); });
}

void FirebaseDBWrapper::updateDisplayName(const common::String& displayName, CodeCompletion completion) {
    if (mDatabaseManager.updatateDisplayName(mLibraryName, displayName, codeCompletion(completion))) return;
    if (completion) onMain([completion] { completion(kUnavailable, DBErrors::Other); });
}

void FirebaseDBWrapper::updateEmailAddress(const common::String& emailAddress, const common::String& password,
                                           CodeCompletion completion) {
    if (mDatabaseManager.updateEmailAddress(mLibraryName, emailAddress, password, codeCompletion(completion))) return;
    if (completion) onMain([completion] { completion(kUnavailable, DBErrors::Other); });
}

// The manager takes the path before the password, the reverse of this method. Both are strings, so
// the compiler would not notice a swap.
void FirebaseDBWrapper::deleteUser(const common::String& password, const common::String& path,
                                   CodeCompletion completion) {
    if (mDatabaseManager.deleteUser(mLibraryName, nodePath(path), password, codeCompletion(completion))) return;
    if (completion) onMain([completion] { completion(kUnavailable, DBErrors::Other); });
}

void FirebaseDBWrapper::sendPasswordResetEmail(const common::String& emailAddress, CodeCompletion completion) {
    if (mDatabaseManager.sendPasswordResetEmail(mLibraryName, emailAddress, codeCompletion(completion))) return;
    if (completion) onMain([completion] { completion(kUnavailable, DBErrors::Other); });
}

// The new password comes before the current one, here and in the manager's call; both have the
// same type, so callers must keep to that order.
void FirebaseDBWrapper::updatePassword(const common::String& password, const common::String& currentPassword,
                                       CodeCompletion completion) {
    if (mDatabaseManager.updatePassword(mLibraryName, password, currentPassword, codeCompletion(completion))) return;
    if (completion) onMain([completion] { completion(kUnavailable, DBErrors::Other); });
}

}  // namespace app
