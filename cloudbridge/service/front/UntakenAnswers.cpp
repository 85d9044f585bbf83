/*
 * Compares a socket's unacknowledged bytes with those at its previous look, to tell whether its
 * peer took any.
 */
#include "cloudbridge/service/front/UntakenAnswers.h"

#include "cloudbridge/service/front/SendQueue.h"

namespace cloudbridge::service {

UntakenAnswers::Look UntakenAnswers::look(GSocket* socket, Clock::time_point now) {
    const std::size_t untaken = SendQueue::unacknowledged(socket);
    const auto at = mSockets.find(socket);
    // An emptied queue drops its entry, so bytes owed later start a new time.
    if (untaken == 0) {
        const bool tookPart = at != mSockets.end();
        if (tookPart) mSockets.erase(at);
        return {0, tookPart, now};
    }
    if (at == mSockets.end()) {
        mSockets.emplace(socket, Owed{untaken, now});
        return {untaken, false, now};
    }
    Owed& owed = at->second;
    // From 500 to 300 restarts the time; then 400 keeps it.
    const bool tookPart = untaken < owed.untaken;
    if (tookPart) owed.since = now;
    owed.untaken = untaken;
    return {untaken, tookPart, owed.since};
}

}  // namespace cloudbridge::service
