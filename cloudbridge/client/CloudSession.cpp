#include "cloudbridge/client/CloudSession.h"

#include "cloudbridge/client/RevocationQueue.h"
#include "cloudbridge/client/SessionStore.h"
#include "common/lang/Log.h"

#include <algorithm>

namespace cloudbridge {

CloudSession::CloudSession() : mRevocations(std::make_unique<RevocationQueue>(*this)) {}

CloudSession::~CloudSession() {
    endBy(std::chrono::steady_clock::now() + EndingLimit);
    mRevocations->stop();
    mWorker.stop();
}

CloudSession& CloudSession::shared() {
    static CloudSession session;
    return session;
}

void CloudSession::configure(CloudOptions options, std::shared_ptr<HttpTransport> transport) {
    std::lock_guard lock(mMutex);
    mOptions = std::move(options);
    mTransport = std::move(transport);
    if (mTransport && mEndBy) mTransport->endBy(*mEndBy);
}

void CloudSession::endBy(std::chrono::steady_clock::time_point deadline) {
    std::lock_guard lock(mMutex);
    if (!mEndBy || deadline < *mEndBy) mEndBy = deadline;
    if (mTransport) mTransport->endBy(*mEndBy);
}

bool CloudSession::configured() const {
    std::lock_guard lock(mMutex);
    return mOptions.has_value() && mTransport;
}

CloudOptions CloudSession::options() const {
    std::lock_guard lock(mMutex);
    return mOptions.value_or(CloudOptions{});
}

std::shared_ptr<HttpTransport> CloudSession::transport() const {
    std::lock_guard lock(mMutex);
    return mTransport;
}

std::optional<CloudUser> CloudSession::user() const {
    std::lock_guard lock(mMutex);
    return mUser;
}

void CloudSession::setUser(std::optional<CloudUser> user) {
    {
        std::lock_guard lock(mMutex);
        mUser = std::move(user);
        mEnded.reset();
    }
    keep();
}

void CloudSession::updateUser(const CloudUser& changed) {
    {
        std::lock_guard lock(mMutex);
        if (!mUser || mUser->uid != changed.uid) return;
        // An answer names no change link: the one mailed stays.
        CloudUser kept = changed;
        if (kept.pendingEmail.empty()) {
            kept.pendingEmail = mUser->pendingEmail;
            kept.pendingSince = mUser->pendingSince;
        }
        mUser = std::move(kept);
    }
    keep();
}

void CloudSession::endSession(const CloudUser& ended, std::int64_t code) {
    {
        std::lock_guard lock(mMutex);
        if (!mUser || mUser->uid != ended.uid || mUser->refreshToken != ended.refreshToken) return;
        Ended end{code, {}};
        const bool linkLive = !mUser->pendingEmail.empty() &&
                              std::chrono::system_clock::now() - mUser->pendingSince < LinkLifetime;
        // An address change ends the sessions as a password change does (TOKEN_EXPIRED): with a
        // live link mailed from here, the address is taken to be the reason.
        if (code == 17021 && linkLive) end.newEmail = mUser->pendingEmail;
        mEnded = std::move(end);
        mUser.reset();
    }
    keep();
}

void CloudSession::changeLinkSent(const std::string& uid, const std::string& email) {
    {
        std::lock_guard lock(mMutex);
        if (!mUser || mUser->uid != uid) return;
        mUser->pendingEmail = email;
        mUser->pendingSince = std::chrono::system_clock::now();
    }
    keep();
}

std::optional<CloudSession::Ended> CloudSession::lastEnd() const {
    std::lock_guard lock(mMutex);
    return mEnded;
}

void CloudSession::keepIn(std::shared_ptr<SessionStore> store) {
    SessionStore::Loaded kept = store ? store->load() : SessionStore::Loaded{};
    // A sign-out ended before it forgot the session kept its token to be revoked first.
    const bool signedOut = kept.user && std::any_of(kept.revocations.begin(), kept.revocations.end(), [&](const CloudUser& ended) {
                               return ended.refreshToken == kept.user->refreshToken;
                           });
    {
        std::lock_guard lock(mMutex);
        mStore = std::move(store);
        mKept.reset();
        mUnread = kept.unread;
        if (kept.user && !signedOut) {
            KAV_LOG_INFO("the session kept from the last run is signed in again");
            mUser = std::move(kept.user);
            mKept = true;
        }
    }
    if (signedOut) {
        KAV_LOG_INFO("the session kept from the last run was being signed out: it is forgotten");
        keep();
    }
    // Sign-outs that did not reach the service at earlier runs reach it now.
    if (!kept.revocations.empty()) mRevocations->resume(std::move(kept.revocations));
}

std::shared_ptr<SessionStore> CloudSession::store() const {
    std::lock_guard lock(mMutex);
    return mStore;
}

std::optional<bool> CloudSession::sessionKept() const {
    std::lock_guard lock(mMutex);
    return mUser ? mKept : std::nullopt;
}

KeyringProblem CloudSession::notKeptBecause() const {
    std::lock_guard lock(mMutex);
    return mNotKept;
}

KeyringProblem CloudSession::keptSessionUnread() const {
    std::lock_guard lock(mMutex);
    return mUnread;
}

KeyringProblem CloudSession::lastForget() const {
    std::lock_guard lock(mMutex);
    return mForgot;
}

void CloudSession::keep() {
    {
        std::lock_guard lock(mMutex);
        if (!mStore) return;
        mKept.reset();
    }
    if (mWorker.onWorkerThread()) {
        keepNow();
    } else {
        mWorker.post([this] { keepNow(); });
    }
}

void CloudSession::keepNow() {
    std::lock_guard keeping(mKeeping);
    std::shared_ptr<SessionStore> store;
    std::optional<CloudUser> user;
    {
        std::lock_guard lock(mMutex);
        store = mStore;
        user = mUser;
    }
    if (!store) return;
    // Only an e-mail account's session: an anonymous one (the registration form's) is no account
    // the reader could sign in to again.
    if (user && user->email.empty()) user.reset();
    if (!user) {
        const KeyringProblem forgot = store->forget();
        std::lock_guard lock(mMutex);
        mForgot = forgot;
        return;
    }
    const KeyringProblem problem = store->save(*user);
    std::lock_guard lock(mMutex);
    // Only for the session written: a later change is written after this one.
    if (mUser && mUser->uid == user->uid && mUser->refreshToken == user->refreshToken) {
        mKept = problem == KeyringProblem::None;
        mNotKept = problem;
    }
}

}  // namespace cloudbridge
