#pragma once

#include <chrono>
#include <cstddef>
#include <unordered_map>

typedef struct _GSocket GSocket;

namespace cloudbridge::service {

/// What each connection's socket holds of the answers written to it that its client has not
/// taken (SendQueue), and since when its client has taken none of them: the client is judged by
/// the bytes it took, so that answers written meanwhile, however many, do not count as its
/// progress. A socket is remembered while it holds some, until it is forgotten. Runs on the
/// loop's thread.
class UntakenAnswers {
public:
    using Clock = std::chrono::steady_clock;
    struct Look {
        std::size_t untaken = 0;  // what the socket holds untaken now
        bool tookPart = false;    // its client took a part since it was last looked at
        Clock::time_point since;  // since when its client has taken none
    };

    /// Looks at what the socket holds now.
    Look look(GSocket* socket, Clock::time_point now);
    bool owes(GSocket* socket) const { return mSockets.count(socket) > 0; }
    void forget(GSocket* socket) { mSockets.erase(socket); }

private:
    struct Owed {
        std::size_t untaken;
        Clock::time_point since;
    };
    std::unordered_map<GSocket*, Owed> mSockets;
};

}  // namespace cloudbridge::service
