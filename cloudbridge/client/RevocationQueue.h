#pragma once

#include "cloudbridge/client/CloudSession.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace cloudbridge {

class SessionStore;

/// The refresh tokens of ended sessions that the service has not been told to revoke yet: a
/// sign-out while it could not be reached, a session that a sign-in replaced. Each is kept where
/// the session is kept (the keyring; never a plain file, and in memory only where nothing keeps
/// it) and tried again, FirstRetry after the last try and twice as long each time up to
/// LongestRetry, until the service answers: revoked, or the token no longer lives. A start
/// takes up those kept at earlier runs. Tries run on the session's worker, in order with its calls.
class RevocationQueue {
public:
    static constexpr std::chrono::seconds FirstRetry{2};
    static constexpr std::chrono::minutes LongestRetry{5};

    explicit RevocationQueue(CloudSession& session);
    ~RevocationQueue();
    RevocationQueue(const RevocationQueue&) = delete;
    RevocationQueue& operator=(const RevocationQueue&) = delete;

    /// A revocation is on its way to the worker (a sign-out's): counted as pending until revoke()
    /// has tried it. Any thread.
    void expect();
    /// Revokes the ended session's refresh token; kept to be tried again when the service cannot
    /// be reached. `expected`: the one expect() counted. On the worker.
    void revoke(const CloudUser& ended, bool expected = false);
    /// The tokens kept at earlier runs, tried now (on the worker) beside those waiting.
    void resume(std::vector<CloudUser> kept);
    /// How many wait for the service, those on their way to their first try too.
    std::size_t pending() const;

private:
    /// What the tries and the timer share; a try posted to the worker does nothing once the queue is gone.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::vector<CloudUser> waiting;
        std::size_t expected = 0;
        std::optional<std::chrono::steady_clock::time_point> nextTry;
        std::chrono::milliseconds delay{FirstRetry};
        bool stopping = false;
    };
    /// One try of every token waiting; those the service did not answer wait for the next.
    static void tryWaiting(CloudSession& session, const std::shared_ptr<State>& state);
    /// True when the service answered (revoked, or the token is no longer live); `ended` takes
    /// the tokens a renewal on the way gave.
    static bool answered(CloudSession& session, CloudUser& ended);
    void post();
    void timer();

    CloudSession& mSession;
    std::shared_ptr<State> mState;
    std::thread mTimer;
};

}  // namespace cloudbridge
