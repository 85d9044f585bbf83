#pragma once

#include "cloudbridge/client/CloudOptions.h"
#include "cloudbridge/client/HttpTransport.h"
#include "cloudbridge/client/SerialWorker.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace cloudbridge {

class RevocationQueue;
class SessionStore;

using KeyringProblem = platform::KeyringProblem;

/// The signed-in account, as the accounts service answered it. Tokens are never logged nor
/// written to a plain file; the refresh token is kept between runs only in a SessionStore.
struct CloudUser {
    std::string uid;
    std::string email;
    std::string displayName;
    std::string idToken;
    std::string refreshToken;
    std::chrono::steady_clock::time_point expires;
    /// The address a change link was mailed to from here, and when: once the link is used the
    /// service ends the account's sessions, and the reader signs in with that address.
    std::string pendingEmail;
    std::chrono::system_clock::time_point pendingSince;
};

/// The process's cloud client: its options, transport, worker thread and signed-in user, as
/// the cloud SDK holds them for the app. Configured once by the start-up class.
class CloudSession {
public:
    /// How long the session's end may wait for the service as a whole.
    static constexpr std::chrono::seconds EndingLimit{10};

    CloudSession();
    /// Runs what was posted to the worker (a sign-out's forget and revocation among them) before
    /// anything its tasks use goes; no retry begins meanwhile. The service's calls among them end
    /// by EndingLimit from now (endBy()): what they owed is kept for the next start.
    ~CloudSession();
    CloudSession(const CloudSession&) = delete;
    CloudSession& operator=(const CloudSession&) = delete;

    static CloudSession& shared();

    void configure(CloudOptions options, std::shared_ptr<HttpTransport> transport);
    bool configured() const;
    CloudOptions options() const;
    std::shared_ptr<HttpTransport> transport() const;
    SerialWorker& worker() { return mWorker; }
    /// The service's calls end by `deadline`, whatever transport is configured then or later: one
    /// on the way is cut there and a later one fails at once, as with a service that cannot be
    /// reached (a revocation stays kept, to be sent at the next start). The earliest one holds.
    void endBy(std::chrono::steady_clock::time_point deadline);

    /// How long a mailed link lasts at the service: a change link older than that changes nothing.
    static constexpr std::chrono::hours LinkLifetime{1};
    /// Why the service ended the last session: the accounts code of its refusal, and the address
    /// the account has now when a change link mailed from here was used (else empty).
    struct Ended {
        std::int64_t code = 0;
        std::string newEmail;
    };

    std::optional<CloudUser> user() const;
    /// A sign-in (or none: a sign-out); what the last session's end said is forgotten.
    void setUser(std::optional<CloudUser> user);
    /// Keeps the tokens and the names of the account the latest answer gave.
    void updateUser(const CloudUser& changed);
    /// Signs out when the signed-in user is still the one of `ended` (the same refresh token):
    /// a later sign-in or renewal is not undone by an older answer. `code` is the refusal's.
    void endSession(const CloudUser& ended, std::int64_t code);
    /// A link to change the address to `email` was mailed for the signed-in account `uid`.
    void changeLinkSent(const std::string& uid, const std::string& email);
    std::optional<Ended> lastEnd() const;

    /// Where the session is kept between runs: the session kept there becomes the signed-in one
    /// now (its token renewed at its first call), unless its token is to be revoked (a sign-out
    /// cut off), and every change of the session is kept there (on the worker thread, in order).
    /// None keeps it in memory only.
    void keepIn(std::shared_ptr<SessionStore> store);
    /// Whether the signed-in session will be there at the next start; none while nobody is
    /// signed in, the session is kept in memory only or the store has not answered yet. Only an
    /// e-mail account's session is kept (an anonymous one is not, and says none).
    std::optional<bool> sessionKept() const;
    /// Why the store did not keep the session it was last given (None when it did).
    KeyringProblem notKeptBecause() const;
    /// Why the store could not give back the session it kept at the last run (None when it did,
    /// or kept none).
    KeyringProblem keptSessionUnread() const;
    /// Why the store could not forget the session the last time nobody was signed in (None when
    /// it did, or there was nothing to forget).
    KeyringProblem lastForget() const;
    /// Where the session is kept; none when in memory only.
    std::shared_ptr<SessionStore> store() const;
    /// The refresh tokens of ended sessions still to be revoked on the service.
    RevocationQueue& revocations() { return *mRevocations; }

private:
    /// Hands the session as it is now to the store: at once on the worker thread, else posted to it.
    void keep();
    void keepNow();

    mutable std::mutex mMutex;
    std::optional<CloudOptions> mOptions;
    std::shared_ptr<HttpTransport> mTransport;
    std::optional<std::chrono::steady_clock::time_point> mEndBy;
    std::optional<CloudUser> mUser;
    std::optional<Ended> mEnded;
    std::shared_ptr<SessionStore> mStore;
    std::optional<bool> mKept;
    KeyringProblem mNotKept = KeyringProblem::None;
    KeyringProblem mUnread = KeyringProblem::None;
    KeyringProblem mForgot = KeyringProblem::None;
    /// Held while the store is written, so that the last state written is the last one made.
    std::mutex mKeeping;
    /// Before the worker, whose tasks use it: it goes after the worker has run them (the
    /// destructor stops both first, the queue's retries before the worker).
    std::unique_ptr<RevocationQueue> mRevocations;
    SerialWorker mWorker;
};

}  // namespace cloudbridge
