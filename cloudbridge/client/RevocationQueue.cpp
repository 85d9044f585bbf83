#include "cloudbridge/client/RevocationQueue.h"

#include "cloudbridge/client/ErrorTable.h"
#include "cloudbridge/client/IdentityClient.h"
#include "cloudbridge/client/SessionStore.h"
#include "common/lang/Log.h"

#include <algorithm>

namespace cloudbridge {

RevocationQueue::RevocationQueue(CloudSession& session) : mSession(session), mState(std::make_shared<State>()) {}

RevocationQueue::~RevocationQueue() {
    {
        std::lock_guard lock(mState->mutex);
        mState->stopping = true;
    }
    mState->wake.notify_all();
    if (mTimer.joinable()) mTimer.join();
}

std::size_t RevocationQueue::pending() const {
    std::lock_guard lock(mState->mutex);
    return mState->waiting.size() + mState->expected;
}

void RevocationQueue::expect() {
    std::lock_guard lock(mState->mutex);
    ++mState->expected;
}

bool RevocationQueue::answered(CloudSession& session, CloudUser& ended) {
    const CloudUser before = ended;
    const platform::OptionalError error = IdentityClient(session).revoke(ended);
    const bool done = !error || (error->domain == platform::AuthErrorDomain && ErrorTable::endsSession(error->code));
    if (ended.refreshToken != before.refreshToken) {
        // A renewal on the way spent the token: the one it gave is the one to revoke, if any still is.
        if (auto store = session.store()) {
            if (!done) store->keepRevocation(ended);
            store->dropRevocation(before);
        }
    }
    if (!error) {
        KAV_LOG_INFO("an ended session's refresh token was revoked on the service");
        return true;
    }
    if (done) {
        KAV_LOG_INFO("an ended session's refresh token no longer lives on the service");
        return true;
    }
    KAV_LOG_WARNING("an ended session's refresh token was not revoked (" + error->message.toUtf8() +
                    "): it is tried again");
    return false;
}

void RevocationQueue::revoke(const CloudUser& ended, bool expected) {
    CloudUser current = ended;
    const bool done = answered(mSession, current);
    const auto tried = [&] {
        if (expected && mState->expected > 0) --mState->expected;
    };
    if (done) {
        std::lock_guard lock(mState->mutex);
        tried();
        return;
    }
    auto store = mSession.store();
    const KeyringProblem kept = store ? store->keepRevocation(current) : KeyringProblem::NoKeyring;
    if (kept != KeyringProblem::None) KAV_LOG_WARNING("the revocation is kept for this run only: nothing keeps it for the next");
    {
        std::lock_guard lock(mState->mutex);
        tried();
        mState->waiting.push_back(std::move(current));
        if (!mState->nextTry) mState->nextTry = std::chrono::steady_clock::now() + mState->delay;
    }
    post();
}

void RevocationQueue::resume(std::vector<CloudUser> kept) {
    bool added = false;
    {
        std::lock_guard lock(mState->mutex);
        for (CloudUser& user : kept) {
            const auto same = [&](const CloudUser& waiting) { return waiting.refreshToken == user.refreshToken; };
            if (std::none_of(mState->waiting.begin(), mState->waiting.end(), same)) {
                mState->waiting.push_back(std::move(user));
                added = true;
            }
        }
        // Tried at once.
        if (added) mState->nextTry = std::chrono::steady_clock::now();
    }
    if (added) post();
}

void RevocationQueue::post() {
    std::lock_guard lock(mState->mutex);
    if (!mTimer.joinable()) mTimer = std::thread([this] { timer(); });
    mState->wake.notify_all();
}

void RevocationQueue::timer() {
    const std::shared_ptr<State> state = mState;
    std::unique_lock lock(state->mutex);
    while (!state->stopping) {
        if (!state->nextTry) {
            state->wake.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < *state->nextTry) {
            state->wake.wait_until(lock, *state->nextTry);
            continue;
        }
        // The try sets the next time when some are still waiting.
        state->nextTry.reset();
        lock.unlock();
        std::weak_ptr<State> weak = state;
        CloudSession& session = mSession;
        session.worker().post([weak, &session] {
            if (auto held = weak.lock()) tryWaiting(session, held);
        });
        lock.lock();
    }
}

void RevocationQueue::tryWaiting(CloudSession& session, const std::shared_ptr<State>& state) {
    std::vector<CloudUser> trying;
    {
        std::lock_guard lock(state->mutex);
        trying.swap(state->waiting);
    }
    std::vector<CloudUser> still;
    for (CloudUser& ended : trying) {
        if (!answered(session, ended)) {
            still.push_back(std::move(ended));
        } else if (auto store = session.store()) {
            store->dropRevocation(ended);
        }
    }
    std::lock_guard lock(state->mutex);
    for (CloudUser& ended : still) state->waiting.push_back(std::move(ended));
    if (state->waiting.empty()) {
        state->delay = FirstRetry;
        state->nextTry.reset();
        return;
    }
    if (!state->nextTry) state->nextTry = std::chrono::steady_clock::now() + state->delay;
    state->delay = std::min<std::chrono::milliseconds>(state->delay * 2, LongestRetry);
    state->wake.notify_all();
}

}  // namespace cloudbridge
