/*
 * Turns account and database requests into tasks on the shared session's worker thread and reports
 * each outcome through the caller's completion. An instance holds no state of its own here: who is
 * signed in, which tokens are waiting to be revoked and how the last session ended all live in the
 * one CloudSession. A task makes its blocking service call, stores the resulting user in the
 * session if there is one, then calls the completion. Database calls get their token from
 * AuthorizedCall, while sensitive account changes first sign in again with the password and use
 * the token from that. The plain getters answer at once from the session, without the worker.
 */
#include "cloudbridge/plugin/CloudbridgeDatabase.h"

#include "cloudbridge/client/AuthorizedCall.h"
#include "cloudbridge/client/CloudSession.h"
#include "cloudbridge/client/DatabaseClient.h"
#include "cloudbridge/client/ErrorTable.h"
#include "cloudbridge/client/IdentityClient.h"
#include "cloudbridge/client/PushId.h"
#include "cloudbridge/client/RevocationQueue.h"
#include "cloudbridge/json/JsonDocument.h"
#include "common/lang/Log.h"

namespace cloudbridge {

namespace {

CloudSession& session() { return CloudSession::shared(); }

common::String text(const std::string& utf8) { return common::String::fromUtf8(utf8); }

platform::PluginError notSignedIn() { return platform::PluginError{u"no signed-in user", 17017, platform::AuthErrorDomain}; }

// Joins a database path without a leading slash: "users" and "a1" give "users/a1", while an empty
// path and "a1" give just "a1".
std::string joined(const common::String& path, const common::String& name) {
    return path.isEmpty() ? name.toUtf8() : path.toUtf8() + "/" + name.toUtf8();
}

}  // namespace

// Returns a user only on success; `error` is written only on failure, so callers test the result
// first and read `error` after that. It waits for the identity service's answer, so it belongs
// inside a worker task.
std::optional<CloudUser> CloudbridgeDatabase::freshUser(platform::OptionalError& error) {
    auto user = session().user();
    if (!user) {
        error = notSignedIn();
        return std::nullopt;
    }
    auto result = IdentityClient(session()).fresh(*user);
    if (auto* fault = std::get_if<platform::PluginError>(&result)) {
        error = *fault;
        return std::nullopt;
    }
    return std::get<CloudUser>(result);
}


void CloudbridgeDatabase::signinAnonymously(platform::UserIdCompletion completion) {
    // The captured `self` keeps this instance alive until the task has run, even if the app drops
    // its own reference right after the call.
    session().worker().post([self = shared_from_this(), completion = std::move(completion)] {
        // Two null pointers ask for an account without e-mail or password; createUserWithEmail
        // uses the same call with both given.
        auto result = IdentityClient(session()).signUp(nullptr, nullptr);
        if (auto* error = std::get_if<platform::PluginError>(&result)) return completion(common::String(), *error);
        auto user = std::get<CloudUser>(result);
        // The session gets its user before the completion runs, so a completion that asks for the
        // current user already finds the new one. On a failure the session is left as it was.
        session().setUser(user);
        completion(text(user.uid), std::nullopt);
    });
}

void CloudbridgeDatabase::signinUserWithEmail(const common::String& email, const common::String& password,
                                              platform::UserIdCodeCompletion completion) {
    // The texts are converted and captured by value because the reference parameters may be gone
    // by the time the worker runs the task.
    session().worker().post([self = shared_from_this(), email = email.toUtf8(), password = password.toUtf8(),
                             completion = std::move(completion)] {
        auto result = IdentityClient(session()).signIn(email, password);
        // Failures carry both the service's error and its translated code; success is no error and
        // code 0.
        if (auto* error = std::get_if<platform::PluginError>(&result))
            return completion(common::String(), *error, ErrorTable::translate(*error));
        auto user = std::get<CloudUser>(result);
        session().setUser(user);
        completion(text(user.uid), std::nullopt, 0);
    });
}

void CloudbridgeDatabase::createUserWithEmail(const common::String& email, const common::String& password,
                                              platform::UserIdCodeCompletion completion) {
    session().worker().post([self = shared_from_this(), email = email.toUtf8(), password = password.toUtf8(),
                             completion = std::move(completion)] {
        auto result = IdentityClient(session()).signUp(&email, &password);
        if (auto* error = std::get_if<platform::PluginError>(&result))
            return completion(common::String(), *error, ErrorTable::translate(*error));
        auto user = std::get<CloudUser>(result);
        session().setUser(user);
        completion(text(user.uid), std::nullopt, 0);
    });
}

// Passes an empty completion, which the sign-out task tests for before calling it.
bool CloudbridgeDatabase::signOutUser() { return signOutUserWithCompletion({}); }

bool CloudbridgeDatabase::signOutUserWithCompletion(platform::KeptSessionCompletion completion) {
    // A copy taken before the session is cleared: its e-mail and refresh token are still needed
    // for the revocation.
    const auto user = session().user();
    // An anonymous session (the registration form's) is no account's: only an account's token is
    // revoked. It is kept in the keyring before the keyring forgets the session, so that a sign-out
    // cut off at any point leaves it to the next start.
    const bool revoking = user && !user->email.empty();
    if (revoking) session().revocations().hand(*user);
    // The session ends here at once; the keyring forgets it on the worker, before the task below.
    session().setUser(std::nullopt);
    KAV_LOG_INFO("Successfully Signout");
    session().worker().post([self = shared_from_this(), revoking, completion = std::move(completion)] {
        // Told before the revocation is tried, so a slow or unreachable service does not hold up
        // the answer about the kept session.
        if (completion) completion(session().lastForget());
        // Sent again until the service answers, when it cannot be reached now.
        if (revoking) session().revocations().tryNow();
    });
    // True also when nobody was signed in; how the keyring fared is told only through the
    // completion.
    return true;
}

// Builds the JSON by hand in the fixed order uid, email, name, and gives an empty text, not an
// empty object, when nobody is signed in. The values go through appendQuoted, so a quotation mark
// or backslash in a display name cannot break the object. A user "a1" with no e-mail or name gives
// {"uid":"a1","email":"","name":""}.
common::String CloudbridgeDatabase::getCurrentUser() {
    auto user = session().user();
    if (!user) return u"";
    std::string out = "{\"uid\":";
    JsonDocument::appendQuoted(out, user->uid);
    out += ",\"email\":";
    JsonDocument::appendQuoted(out, user->email);
    out += ",\"name\":";
    JsonDocument::appendQuoted(out, user->displayName);
    out += "}";
    return text(out);
}

// Tells only that the session holds a user, not that the user's token is still accepted.
bool CloudbridgeDatabase::isSignedin() { return session().user().has_value(); }

common::String CloudbridgeDatabase::getCurrentUserId() {
    auto user = session().user();
    return user ? text(user->uid) : common::String(u"");
}

common::String CloudbridgeDatabase::addUser(const common::String& userId, const common::String& parentPath,
                                            const platform::RecordFields& userFields,
                                            platform::ErrorCompletion completion) {
    // A registration merges into the record: the same account registering in another app
    // under the shared path keeps that app's fields.
    return write(parentPath, userId, userFields, true, std::move(completion));
}

common::String CloudbridgeDatabase::addNewItemAtPath(const common::String& path, const common::String& id,
                                                     const platform::RecordFields& fields,
                                                     platform::ErrorCompletion completion) {
    // Without merging, the fields replace what the node held before.
    return write(path, id, fields, false, std::move(completion));
}

// Returns the key at once, before the write has been tried: the key is no proof of success, only
// the completion tells that. An empty return means nobody was signed in and nothing was queued for
// the database.
common::String CloudbridgeDatabase::write(const common::String& path, const common::String& id,
                                          const platform::RecordFields& fields, bool merge,
                                          platform::ErrorCompletion completion) {
    if (!isSignedin()) {
        // Nothing is written; the completion still hears of it rather than waiting for ever.
        session().worker().post([completion = std::move(completion)] {
            // Posted rather than called directly, so that the completion runs on the worker and
            // after this method has returned, as it does for a real write.
            completion(notSignedIn());
        });
        return u"";
    }
    // Made on the calling thread, since the caller needs the key as the return value and the task
    // needs it for the node. With path "items" and id "7" the node is "items/7"; with an empty id
    // the last part is a new push id.
    common::String key = id.isEmpty() ? text(PushId::make()) : id;
    // One write of exactly the fields: a failure leaves the node as it was, never a bare id.
    session().worker().post([self = shared_from_this(), node = joined(path, key), fields, merge,
                             completion = std::move(completion)] {
        completion(AuthorizedCall::run(session(), [&](const std::string& token) {
            return DatabaseClient(session()).put(token, node, fields, merge);
        }));
    });
    return key;
}

void CloudbridgeDatabase::deleteItemAtPath(const common::String& path, const common::String& name,
                                           platform::ErrorCompletion completion) {
    // No sign-in check comes first, unlike in write: whatever AuthorizedCall reports without a
    // user reaches the completion as its error.
    session().worker().post([self = shared_from_this(), node = joined(path, name), completion = std::move(completion)] {
        completion(AuthorizedCall::run(session(), [&](const std::string& token) {
            return DatabaseClient(session()).remove(token, node);
        }));
    });
}

void CloudbridgeDatabase::readItemsInRangeWithPath(const common::String& path, const common::String& key,
                                                   const common::String& startRange, const common::String& endRange,
                                                   platform::RecordsCompletion completion) {
    session().worker().post([self = shared_from_this(), path = path.toUtf8(), key, startRange, endRange,
                             completion = std::move(completion)] {
        std::vector<platform::ValueDictionary> records;
        auto error = AuthorizedCall::run(session(), [&](const std::string& token) {
            return DatabaseClient(session()).readRange(token, path, key, startRange, endRange, records);
        });
        // The completion gets the list on failure too, so it has to look at the error before
        // trusting an empty list.
        completion(records, error);
    });
}

// Must run on the worker, as it waits for the service. `renewed` may be used only when no error is
// returned: after a uid mismatch it already holds the other account.
platform::OptionalError CloudbridgeDatabase::reauthenticate(const std::string& password, const char* failureLine,
                                                            CloudUser& renewed) {
    auto user = session().user();
    if (!user) return notSignedIn();
    auto result = IdentityClient(session()).signIn(user->email, password);
    if (auto* error = std::get_if<platform::PluginError>(&result)) {
        KAV_LOG_WARNING(failureLine);
        return *error;
    }
    renewed = std::get<CloudUser>(result);
    // The uid is compared before the session is touched, so an answer for a different account
    // never replaces the signed-in one.
    if (renewed.uid != user->uid) return platform::PluginError{u"another account answered", 17024, platform::AuthErrorDomain};
    session().updateUser(renewed);
    // The sign-in began a session of its own: the one it replaces ends on the service too, named
    // by the new session's ID token (the old one's may have run out).
    CloudUser replaced = renewed;
    replaced.refreshToken = user->refreshToken;
    // If the service handed back the same refresh token, revoking it would end the session that
    // has just been renewed.
    if (replaced.refreshToken != renewed.refreshToken) session().revocations().revoke(replaced);
    return std::nullopt;
}

// The two log lines are captured as bare pointers and read later on the worker, so they must
// outlive the call; string literals, as updatePassword passes, do.
void CloudbridgeDatabase::changeAccount(const std::string& field, const std::string& value, const std::string& password,
                                        const char* reauthLine, const char* updateLine,
                                        platform::ErrorCodeCompletion completion) {
    session().worker().post([self = shared_from_this(), field, value, password, reauthLine, updateLine,
                             completion = std::move(completion)] {
        CloudUser user;
        if (auto error = self->reauthenticate(password, reauthLine, user)) return completion(error, ErrorTable::translate(error));
        // Uses the user from the new sign-in, not the session's earlier one, so the change goes
        // out with the fresh token.
        auto result = IdentityClient(session()).update(user, field, value);
        if (auto* error = std::get_if<platform::PluginError>(&result)) {
            KAV_LOG_WARNING(updateLine);
            return completion(*error, ErrorTable::translate(*error));
        }
        session().updateUser(std::get<CloudUser>(result));
        completion(std::nullopt, 0);
    });
}

void CloudbridgeDatabase::updatateDisplayNameOfCurrentUser(const common::String& displayName,
                                                           platform::ErrorCodeCompletion completion) {
    session().worker().post([self = shared_from_this(), name = displayName.toUtf8(), completion = std::move(completion)] {
        platform::OptionalError error;
        // A display name needs no password: a token that has not run out is enough, so there is no
        // second sign-in here.
        auto user = self->freshUser(error);
        if (!user) return completion(error, ErrorTable::translate(error));
        auto result = IdentityClient(session()).update(*user, "displayName", name);
        if (auto* fault = std::get_if<platform::PluginError>(&result)) return completion(*fault, ErrorTable::translate(*fault));
        session().updateUser(std::get<CloudUser>(result));
        completion(std::nullopt, 0);
    });
}

void CloudbridgeDatabase::updateEmailAddress(const common::String& email, const common::String& password,
                                             platform::ErrorCodeCompletion completion) {
    // The new address is the account's once the link mailed to it is used: done here means sent.
    session().worker().post([self = shared_from_this(), email = email.toUtf8(), password = password.toUtf8(),
                             completion = std::move(completion)] {
        CloudUser user;
        if (auto error = self->reauthenticate(password, "updateEmailAddress: Error reauthenticating with credentials", user))
            return completion(error, ErrorTable::translate(error));
        if (auto error = IdentityClient(session()).sendChangeLink(user, email)) {
            KAV_LOG_WARNING("updateEmailAddress: Error sending the link to the new address");
            return completion(error, ErrorTable::translate(error));
        }
        // Once the link is used the service ends this session: the address is why.
        session().changeLinkSent(user.uid, email);
        completion(std::nullopt, 0);
    });
}

// The new password is the value to store and the current one proves the account's owner; both are
// plain strings, so swapping them would still compile.
void CloudbridgeDatabase::updatePassword(const common::String& newPassword, const common::String& currentPassword,
                                         platform::ErrorCodeCompletion completion) {
    changeAccount("password", newPassword.toUtf8(), currentPassword.toUtf8(),
                  "updatePassword: Error reauthenticating with credentials", "updatePassword: Error updating password",
                  std::move(completion));
}

void CloudbridgeDatabase::deleteUserWithPassword(const common::String& password, const common::String& path,
                                                 platform::ErrorCodeCompletion completion) {
    session().worker().post([self = shared_from_this(), password = password.toUtf8(), path = path.toUtf8(),
                             completion = std::move(completion)] {
        CloudUser user;
        if (auto error = self->reauthenticate(password, "deleteUserWithPassword: Error reauthenticating with credentials", user))
            return completion(error, ErrorTable::translate(error));
        // The record goes first; when that fails the account is kept.
        if (auto error = DatabaseClient(session()).remove(user.idToken, path + "/" + user.uid)) {
            KAV_LOG_WARNING("deleteUserWithPassword: Error on delete item");
            return completion(error, ErrorTable::translate(error));
        }
        // A failure here comes after the record has gone: the account and the session stay, and
        // the completion gets the error.
        if (auto error = IdentityClient(session()).remove(user)) {
            KAV_LOG_WARNING("deleteUserWithPassword: Error deleting account");
            return completion(error, ErrorTable::translate(error));
        }
        // Cleared only after both removals succeeded, so an earlier failure leaves the user signed
        // in.
        session().setUser(std::nullopt);
        completion(std::nullopt, 0);
    });
}

void CloudbridgeDatabase::sendPasswordResetEmail(const common::String& email, platform::ErrorCompletion completion) {
    session().worker().post([self = shared_from_this(), email = email.toUtf8(), completion = std::move(completion)] {
        // Needs no signed-in user or token. The completion gets the bare error; translateError
        // gives the matching code.
        completion(IdentityClient(session()).sendPasswordReset(email));
    });
}

std::int32_t CloudbridgeDatabase::translateError(const platform::OptionalError& error) { return ErrorTable::translate(error); }

std::optional<bool> CloudbridgeDatabase::sessionKept() { return session().sessionKept(); }

platform::KeyringProblem CloudbridgeDatabase::sessionNotKeptBecause() { return session().notKeptBecause(); }

platform::KeyringProblem CloudbridgeDatabase::keptSessionUnreadBecause() { return session().keptSessionUnread(); }

std::size_t CloudbridgeDatabase::revocationsPending() { return session().revocations().pending(); }

std::size_t CloudbridgeDatabase::revocationsUnreached() { return session().revocations().unreached(); }

platform::SessionEnd CloudbridgeDatabase::lastSessionEnd() {
    const auto ended = session().lastEnd();
    // With no recorded end the caller gets a default-made SessionEnd rather than an error.
    if (!ended) return {};
    return platform::SessionEnd{ended->code, text(ended->newEmail)};
}

}  // namespace cloudbridge
