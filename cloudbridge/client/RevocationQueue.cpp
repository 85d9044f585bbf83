/*
 * Tokens move from handed on, to waiting, to being tried, and back to waiting when the service
 * gave no final answer. Keeping and trying run as tasks of the session's worker, while a separate
 * timer thread only watches the clock and posts the next try there. The mutex guards the list, the
 * counts and the next time; it is not held during store or service calls, so the counts can be
 * read meanwhile.
 */
#include "cloudbridge/client/RevocationQueue.h"

#include "cloudbridge/client/ErrorTable.h"
#include "cloudbridge/client/IdentityClient.h"
#include "cloudbridge/client/SessionStore.h"
#include "common/lang/Log.h"

#include <algorithm>

namespace cloudbridge {

RevocationQueue::RevocationQueue(CloudSession& session) : mSession(session) {}

RevocationQueue::~RevocationQueue() { stop(); }

void RevocationQueue::stop() {
    {
        // Set under the mutex, so the timer cannot miss it between checking the flag and starting
        // to wait.
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mWake.notify_all();
    // No timer starts once stopping.
    if (mTimer.joinable()) mTimer.join();
}

std::size_t RevocationQueue::pending() const {
    std::lock_guard lock(mMutex);
    // A token is in one of the three at a time, and each move between them happens under one lock,
    // so none drops out of the sum on its way.
    return mWaiting.size() + mHanded + mTrying;
}

std::size_t RevocationQueue::unreached() const {
    std::lock_guard lock(mMutex);
    const auto waiting = std::count_if(mWaiting.begin(), mWaiting.end(), [](const Waiting& w) { return w.unreached; });
    return static_cast<std::size_t>(waiting) + mTryingUnreached;
}

void RevocationQueue::hand(const CloudUser& ended) {
    {
        std::lock_guard lock(mMutex);
        ++mHanded;
    }
    // Captures a copy, since a posted task may run after the caller's user is gone.
    const auto take = [this, ended] {
        const bool kept = keep(ended);
        std::lock_guard lock(mMutex);
        --mHanded;
        mWaiting.push_back({ended, kept});
    };
    if (mSession.worker().onWorkerThread()) {
        // Run in place on the worker, so that revoke() finds the token waiting when it calls
        // tryNow() next.
        take();
    } else {
        mSession.worker().post(take);
    }
}

void RevocationQueue::revoke(const CloudUser& ended) {
    hand(ended);
    tryNow();
}

bool RevocationQueue::keep(const CloudUser& ended) {
    auto store = mSession.store();
    const KeyringProblem problem = store ? store->keepRevocation(ended) : KeyringProblem::NoKeyring;
    if (problem != KeyringProblem::None) KAV_LOG_WARNING("a revocation is kept for this run only: nothing keeps it for the next");
    return problem == KeyringProblem::None;
}

bool RevocationQueue::answered(Waiting& waiting) {
    CloudUser& ended = waiting.ended;
    // Copied first because the revoke call may put renewed tokens into `ended`; the comparison
    // below shows whether it did.
    const CloudUser before = ended;
    const platform::OptionalError error = IdentityClient(mSession).revoke(ended);
    // An error that ends the session counts as done too: the token is dead, and further tries
    // would gain nothing.
    const bool done = !error || (error->domain == platform::AuthErrorDomain && ErrorTable::endsSession(error->code));
    auto store = mSession.store();
    if (ended.refreshToken != before.refreshToken) {
        // A renewal on the way spent the token: the one it gave is the one to revoke, if any still
        // is, kept before the spent one goes.
        const bool spentKept = waiting.kept;
        waiting.kept = !done && keep(ended);
        if (store && spentKept) store->dropRevocation(before);
    } else if (done && waiting.kept && store) {
        store->dropRevocation(ended);
    }
    if (!error) {
        KAV_LOG_INFO("an ended session's refresh token was revoked on the service");
    } else if (done) {
        KAV_LOG_INFO("an ended session's refresh token no longer lives on the service");
    } else {
        KAV_LOG_WARNING("an ended session's refresh token was not revoked (" + error->message.toUtf8() +
                        "): it is tried again");
    }
    return done;
}

void RevocationQueue::tryNow() {
    std::vector<Waiting> trying;
    {
        std::lock_guard lock(mMutex);
        // Takes the whole list, so tokens handed on during the slow calls gather in the emptied
        // one and are not mixed into this round.
        trying.swap(mWaiting);
        mTrying += trying.size();
        mTryingUnreached += static_cast<std::size_t>(
            std::count_if(trying.begin(), trying.end(), [](const Waiting& w) { return w.unreached; }));
    }
    for (Waiting& waiting : trying) {
        // Kept before it is tried: a process ended during the try leaves it to the next start.
        if (!waiting.kept) waiting.kept = keep(waiting.ended);
        const bool done = answered(waiting);
        std::lock_guard lock(mMutex);
        --mTrying;
        // Must use the flag as it was when counted above, before the next line overwrites it;
        // otherwise the count would drift.
        if (waiting.unreached) --mTryingUnreached;
        waiting.unreached = !done;
        if (!done) mWaiting.push_back(std::move(waiting));
    }
    std::lock_guard lock(mMutex);
    if (mWaiting.empty()) {
        // With nothing waiting, the next failure starts again at the shortest delay.
        mDelay = FirstRetry;
        mNextTry.reset();
        return;
    }
    // A time already set, such as by resume() during this round, stands and is not pushed back.
    if (!mNextTry) mNextTry = std::chrono::steady_clock::now() + mDelay;
    // The waits run 2, 4, 8 and so on to 256 seconds, then stay at 300, as 512 is over the limit.
    mDelay = std::min<std::chrono::milliseconds>(mDelay * 2, LongestRetry);
    wakeTimer();
}

void RevocationQueue::resume(std::vector<CloudUser> kept) {
    std::lock_guard lock(mMutex);
    bool added = false;
    for (CloudUser& user : kept) {
        const auto same = [&](const Waiting& waiting) { return waiting.ended.refreshToken == user.refreshToken; };
        // A token already waiting is not added twice; those added count as kept, as they came from
        // the store.
        if (std::none_of(mWaiting.begin(), mWaiting.end(), same)) {
            mWaiting.push_back({std::move(user), true});
            added = true;
        }
    }
    if (!added) return;
    // Tried at once.
    mNextTry = std::chrono::steady_clock::now();
    wakeTimer();
}

void RevocationQueue::wakeTimer() {
    if (mStopping) return;
    if (!mTimer.joinable()) mTimer = std::thread([this] { timer(); });
    mWake.notify_all();
}

void RevocationQueue::timer() {
    std::unique_lock lock(mMutex);
    // Each wake-up goes round the loop and looks at the state anew, so a wake-up without cause or
    // a changed time does no harm.
    while (!mStopping) {
        if (!mNextTry) {
            mWake.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < *mNextTry) {
            mWake.wait_until(lock, *mNextTry);
            continue;
        }
        // The try sets the next time when some are still waiting.
        mNextTry.reset();
        lock.unlock();
        mSession.worker().post([this] { tryNow(); });
        lock.lock();
    }
}

}  // namespace cloudbridge
