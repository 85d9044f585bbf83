#pragma once

#include "cloudbridge/service/front/HeadReading.h"
#include "cloudbridge/service/front/UntakenAnswers.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _GMainContext GMainContext;
typedef struct _GSocket GSocket;
typedef struct _GSocketAddress GSocketAddress;
typedef struct _GSource GSource;

namespace cloudbridge::service {

/// Connections waiting for a request head (their first, or the next once the HTTP server has
/// answered one and let go of a kept-alive connection). The rule: a connection waits here, all of
/// them watched through one source, until its head is whole; a whole head is told only while its
/// client has taken the answers written before it, and of heads sent ahead of their answers one
/// is told a turn of the loop, so that no client that sends and does not read holds up another.
///
/// The server watches each connection through sources of its own, so that each turn of the loop
/// would cost in proportion to the connections it holds: these are watched together through one
/// epoll set (level-triggered, each watch told once and armed again while the head is not
/// whole, so that a socket leaves the set only when it is closed and comes back in one call),
/// however many wait. Their bytes are read as they come, never
/// waiting (the sockets are non-blocking), `ReadAtOnce` at most a connection and `ReadyAtOnce`
/// connections a turn, and noted (HeadReading); each holds what it sent of its head,
/// HeadReading::HeadBytes and a blank line at most. A connection leaves when its head is whole or
/// its client has ended its side (told with every byte read, for the server to read first), when
/// its head is past what the server reads (told, to be refused), when its socket fails (closed),
/// or when another has closed it (forget). Runs on the loop's thread.
///
/// A head is told only while its socket holds less than `UntakenBytes` of the answers untaken
/// (UntakenAnswers), else it is held, its socket not read, until the client takes them; a
/// connection here whose client takes none of them for the send timeout is closed, however many
/// requests it sent. These are looked at every `TakenEvery`. Pipelined heads are told in the
/// order they came, and the loop's other work goes on at each turn beside them.
class WaitingRoom {
public:
    static constexpr std::size_t ReadAtOnce = 16u << 10;
    static constexpr int ReadyAtOnce = 64;
    /// The most of its answers that a socket may hold untaken while its next head is told.
    static constexpr std::size_t UntakenBytes = 64u << 10;
    static constexpr std::chrono::milliseconds TakenEvery{100};


    /// A head read whole, or all its client sent of it: the socket, its client's address and the
    /// bytes read (the head and what came after it).
    using Whole = std::function<void(GSocket* socket, GSocketAddress* client, std::string read)>;
    /// A head past what the server reads.
    using TooLarge = std::function<void(GSocket* socket, const HeadReading& head)>;
    /// A waiting connection's client took a part of the answers written before.
    using Taking = std::function<void(GSocket* socket)>;

    /// `sendTimeout`: how long a client here may take none of its answers (its connection's other
    /// deadlines are the caller's).
    WaitingRoom(GMainContext* context, Whole whole, TooLarge tooLarge, std::chrono::milliseconds sendTimeout,
                Taking taking = {});
    /// Closes the connections still waiting.
    ~WaitingRoom();
    WaitingRoom(const WaitingRoom&) = delete;
    WaitingRoom& operator=(const WaitingRoom&) = delete;

    /// The connection waits for its head (references of the room's own taken), `read` of it read
    /// already (from a kept-alive connection taken back from the server: a pipelined request's
    /// bytes); one whose head that is, or is past the server's, is told in its turn (above);
    /// one that cannot be watched is told whole at once, for the server to wait for its head itself.
    void enter(GSocket* socket, GSocketAddress* client, std::string read = {});
    /// The connection is the room's no more (closed by another): nothing more is told of it.
    void forget(GSocket* socket);
    std::size_t waiting() const { return mGuests.size(); }

private:
    struct Guest {
        GSocket* socket;
        GSocketAddress* client;
        std::string read;
        HeadReading head;
        bool watched = false;  // armed in the epoll set (a watch told once, then spent)
        bool held = false;     // its whole head waits for the answers before it to be taken
    };
    using Guests = std::unordered_map<std::uint64_t, Guest>;

    static int ready(int fd, unsigned condition, void* room);
    static int tellDue(void* room);
    static int lookAtOwing(void* room);
    /// The guest's head told in its turn, after those due before it.
    void due(std::uint64_t id);
    /// Notes what the guest's socket holds untaken, watched while it holds some.
    UntakenAnswers::Look owes(GSocket* socket);
    /// Holds a whole head back while its socket holds too much untaken (true).
    bool holdsBack(Guest& guest);
    /// Watches the socket for its next bytes, once (false: it cannot be watched).
    bool arm(GSocket* socket, std::uint64_t id);
    /// Reads what the connection sent and tells what follows from it.
    void readFrom(std::uint64_t id);
    /// The guest's head not yet whole: watched for its next bytes, or given to the server when it cannot be.
    void watchAgain(Guests::iterator at);
    /// Tells what the guest's head has come to (whole, too large, or all its client sent).
    void tell(Guests::iterator at);
    /// The guest out of the room, its watch dropped; its references the caller's.
    Guest leave(Guests::iterator at);
    static void release(Guest& guest);

    GMainContext* mContext;
    Whole mWhole;
    TooLarge mTooLarge;
    std::chrono::milliseconds mSendTimeout;
    Taking mTaking;
    int mEpoll = -1;
    GSource* mWatch = nullptr;
    GSource* mDue = nullptr;          // while some are to be told in their turn
    std::deque<std::uint64_t> mDueIds;
    UntakenAnswers mUntaken;
    GSource* mOwing = nullptr;        // while some of those here hold answers untaken
    std::uint64_t mEntered = 0;
    Guests mGuests;  // by the number each was given on entering
    std::unordered_map<GSocket*, std::uint64_t> mIds;
};

}  // namespace cloudbridge::service
