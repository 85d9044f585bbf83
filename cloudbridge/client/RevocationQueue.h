#pragma once

#include "cloudbridge/client/CloudSession.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace cloudbridge {

/// The refresh tokens of ended sessions that the service has not been told to revoke yet: a
/// sign-out's, a session that a sign-in replaced, one that a start found left by a sign-out. Each
/// is kept where the session is kept (the keyring; never a plain file, and in memory only where
/// nothing keeps it) before its first try, tried, FirstRetry after the last try and twice as long
/// each time up to LongestRetry, until the service answers (revoked, or the token no longer
/// lives), and only then kept no more. A start takes up those kept at earlier runs. Keeping and
/// tries run on the session's worker, in order with its calls; the session stops the queue, then
/// its worker, before either goes.
class RevocationQueue {
public:
    static constexpr std::chrono::seconds FirstRetry{2};
    static constexpr std::chrono::minutes LongestRetry{5};

    explicit RevocationQueue(CloudSession& session);
    ~RevocationQueue();
    RevocationQueue(const RevocationQueue&) = delete;
    RevocationQueue& operator=(const RevocationQueue&) = delete;

    /// Takes the ended session's refresh token: pending from now on, kept on the worker (at once
    /// on it, else posted: before what is posted after this), tried by the next tryNow() or retry.
    /// Any thread.
    void hand(const CloudUser& ended);
    /// Tries every token waiting (those not kept yet are kept first). On the worker.
    void tryNow();
    /// hand() and tryNow(). On the worker.
    void revoke(const CloudUser& ended);
    /// The tokens kept at earlier runs, tried now (on the worker) beside those waiting.
    void resume(std::vector<CloudUser> kept);
    /// How many wait for the service: those handed on and not yet kept, and those being tried.
    std::size_t pending() const;
    /// Of those, how many the service could not be reached for at their last try: a token on its
    /// way (waiting for the keyring, or in its first try) is pending without being unreached.
    std::size_t unreached() const;
    /// No retry is begun from now on (what waits stays kept for the next start); what was posted
    /// to the worker still runs. Any thread but the worker's.
    void stop();

private:
    struct Waiting {
        CloudUser ended;
        /// In the session's store; else kept again before each try.
        bool kept = false;
        /// Its last try had no answer from the service.
        bool unreached = false;
    };
    /// Keeps the token in the session's store; false (logged) where nothing keeps it.
    bool keep(const CloudUser& ended);
    /// True when the service answered (revoked, or the token is no longer live); a renewal on the
    /// way gives the token to revoke, kept in its place.
    bool answered(Waiting& waiting);
    /// Wakes the timer for the next try, started with the first; with the mutex held.
    void wakeTimer();
    void timer();

    CloudSession& mSession;
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::vector<Waiting> mWaiting;
    /// Handed on, on their way to being kept; being tried.
    std::size_t mHanded = 0;
    std::size_t mTrying = 0;
    /// Of those being tried, the ones whose try before had no answer.
    std::size_t mTryingUnreached = 0;
    std::optional<std::chrono::steady_clock::time_point> mNextTry;
    std::chrono::milliseconds mDelay{FirstRetry};
    bool mStopping = false;
    std::thread mTimer;
};

}  // namespace cloudbridge
