#include "cloudbridge/service/front/WaitingRoom.h"

#include "cloudbridge/service/base/ErrorLog.h"
#include "cloudbridge/service/front/ConnectionGate.h"

#include <gio/gio.h>
#include <glib-unix.h>

#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace cloudbridge::service {

namespace {

constexpr std::size_t MostHeld = HeadReading::HeadBytes + 2;

bool decided(const HeadReading& head) { return head.ended() || head.tooLarge(); }

void drop(GSource*& source) {
    if (!source) return;
    g_source_destroy(source);
    g_source_unref(source);
    source = nullptr;
}

}  // namespace

WaitingRoom::WaitingRoom(GMainContext* context, Whole whole, TooLarge tooLarge, std::chrono::milliseconds sendTimeout,
                         Taking taking)
    : mContext(context), mWhole(std::move(whole)), mTooLarge(std::move(tooLarge)), mSendTimeout(sendTimeout),
      mTaking(std::move(taking)),
      mEpoll(epoll_create1(EPOLL_CLOEXEC)) {
    if (mEpoll < 0) {
        ErrorLog::print("cloudbridge-service: no epoll set for the connections waiting for a head (%s); the HTTP "
                        "server waits for their heads itself\n",
                        std::strerror(errno));
        return;
    }
    mWatch = g_unix_fd_source_new(mEpoll, G_IO_IN);
    g_source_set_callback(mWatch, reinterpret_cast<GSourceFunc>(reinterpret_cast<void (*)()>(&WaitingRoom::ready)),
                          this, nullptr);
    // Not blocked while it runs (nothing it calls turns the loop): GLib takes a blocked source's
    // descriptor out of the poll set and puts it back, waking the loop each time.
    g_source_set_can_recurse(mWatch, TRUE);
    g_source_attach(mWatch, context);
}

WaitingRoom::~WaitingRoom() {
    Guests guests;
    guests.swap(mGuests);
    mIds.clear();
    for (auto& [id, guest] : guests) {
        g_socket_close(guest.socket, nullptr);
        ConnectionGate::closed(guest.socket);
        release(guest);
    }
    drop(mWatch);
    drop(mDue);
    drop(mOwing);
    if (mEpoll >= 0) close(mEpoll);
}

void WaitingRoom::release(Guest& guest) {
    g_object_unref(guest.socket);
    g_object_unref(guest.client);
}

void WaitingRoom::enter(GSocket* socket, GSocketAddress* client, std::string read) {
    const std::uint64_t id = ++mEntered;
    Guest guest{G_SOCKET(g_object_ref(socket)), G_SOCKET_ADDRESS(g_object_ref(client)), std::move(read), {}};
    guest.head.note(guest.read.data(), guest.read.size());
    const bool whole = decided(guest.head);
    if (!whole) {
        guest.watched = arm(socket, id);
        if (!guest.watched) {
            mWhole(guest.socket, guest.client, std::move(guest.read));
            release(guest);
            return;
        }
    }
    mGuests.emplace(id, std::move(guest));
    mIds.emplace(socket, id);
    owes(socket);
    if (whole) due(id);  // read with the request before it: in its turn, not within the caller's
}

bool WaitingRoom::arm(GSocket* socket, std::uint64_t id) {
    if (mEpoll < 0) return false;
    epoll_event event{};
    event.events = EPOLLIN | EPOLLONESHOT;
    event.data.u64 = id;
    // A socket that was here before is still in the set, its watch spent: armed again in one call.
    const int fd = g_socket_get_fd(socket);
    return epoll_ctl(mEpoll, EPOLL_CTL_MOD, fd, &event) == 0 ||
           (errno == ENOENT && epoll_ctl(mEpoll, EPOLL_CTL_ADD, fd, &event) == 0);
}

void WaitingRoom::due(std::uint64_t id) {
    mDueIds.push_back(id);
    if (mDue) return;
    mDue = g_timeout_source_new(0);
    g_source_set_callback(mDue, &WaitingRoom::tellDue, this, nullptr);
    g_source_attach(mDue, mContext);
}

UntakenAnswers::Look WaitingRoom::owes(GSocket* socket) {
    const UntakenAnswers::Look look = mUntaken.look(socket, UntakenAnswers::Clock::now());
    if (look.tookPart && mTaking) mTaking(socket);
    if (look.untaken > 0 && !mOwing) {
        mOwing = g_timeout_source_new(static_cast<guint>(TakenEvery.count()));
        g_source_set_callback(mOwing, &WaitingRoom::lookAtOwing, this, nullptr);
        g_source_attach(mOwing, mContext);
    }
    return look;
}

bool WaitingRoom::holdsBack(Guest& guest) {
    if (!guest.head.ended() || guest.head.tooLarge() || g_socket_is_closed(guest.socket)) return false;
    // Nothing is written to a socket while it waits here: one that held none of its answers
    // untaken when it came (or was last looked at) holds none now, and is not asked again.
    if (!mUntaken.owes(guest.socket) || owes(guest.socket).untaken < UntakenBytes) return false;
    // Nothing more is read of it meanwhile.
    if (guest.watched) epoll_ctl(mEpoll, EPOLL_CTL_DEL, g_socket_get_fd(guest.socket), nullptr);
    guest.watched = false;
    guest.held = true;
    return true;
}

int WaitingRoom::lookAtOwing(void* data) {
    auto* room = static_cast<WaitingRoom*>(data);
    const auto now = UntakenAnswers::Clock::now();
    std::vector<GSocket*> late;
    bool owing = false;
    for (auto& [id, guest] : room->mGuests) {
        if ((!guest.held && !room->mUntaken.owes(guest.socket)) || g_socket_is_closed(guest.socket)) continue;
        const UntakenAnswers::Look look = room->owes(guest.socket);
        if (guest.held && look.untaken < UntakenBytes) {
            guest.held = false;
            room->due(id);
        }
        if (look.untaken > 0 && now - look.since >= room->mSendTimeout) late.push_back(G_SOCKET(g_object_ref(guest.socket)));
        owing = owing || look.untaken > 0;
    }
    // Its client has taken none of them for the send timeout.
    for (GSocket* socket : late) {
        g_socket_close(socket, nullptr);
        ConnectionGate::closed(socket);
        room->forget(socket);
        g_object_unref(socket);
    }
    if (owing) return G_SOURCE_CONTINUE;
    g_source_unref(room->mOwing);
    room->mOwing = nullptr;
    return G_SOURCE_REMOVE;
}

void WaitingRoom::forget(GSocket* socket) {
    mUntaken.forget(socket);
    const auto found = mIds.find(socket);
    if (found == mIds.end()) return;
    Guest guest = leave(mGuests.find(found->second));
    release(guest);
}

WaitingRoom::Guest WaitingRoom::leave(Guests::iterator at) {
    Guest guest = std::move(at->second);
    mGuests.erase(at);
    mIds.erase(guest.socket);
    // A socket closed by another has left the set with its descriptor already; one whose watch
    // is spent stays in it, never told of, until it comes back or is closed.
    if (guest.watched && !g_socket_is_closed(guest.socket))
        epoll_ctl(mEpoll, EPOLL_CTL_DEL, g_socket_get_fd(guest.socket), nullptr);
    return guest;
}

int WaitingRoom::ready(int, unsigned, void* data) {
    auto* room = static_cast<WaitingRoom*>(data);
    epoll_event events[ReadyAtOnce];
    const int count = epoll_wait(room->mEpoll, events, ReadyAtOnce, 0);
    // Those not read now are ready again at the next turn.
    for (int i = 0; i < count; ++i) room->readFrom(events[i].data.u64);
    return G_SOURCE_CONTINUE;
}

int WaitingRoom::tellDue(void* data) {
    auto* room = static_cast<WaitingRoom*>(data);
    while (!room->mDueIds.empty()) {
        const std::uint64_t id = room->mDueIds.front();
        room->mDueIds.pop_front();
        if (const auto at = room->mGuests.find(id); at != room->mGuests.end()) {
            room->tell(at);
            if (!room->mDueIds.empty()) return G_SOURCE_CONTINUE;  // the next in another turn
        }
    }
    g_source_unref(room->mDue);
    room->mDue = nullptr;
    return G_SOURCE_REMOVE;
}

void WaitingRoom::readFrom(std::uint64_t id) {
    const auto at = mGuests.find(id);
    if (at == mGuests.end()) return;  // it left while this turn's others were read
    Guest& guest = at->second;
    guest.watched = false;  // its watch is spent by the event that told it
    char buffer[ReadAtOnce];
    const std::size_t want = std::min(sizeof buffer, MostHeld - std::min(MostHeld, guest.read.size()));
    const ssize_t got = recv(g_socket_get_fd(guest.socket), buffer, want, MSG_DONTWAIT);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return watchAgain(at);
    if (got < 0) {  // failed: closed
        Guest out = leave(at);
        g_socket_close(out.socket, nullptr);
        ConnectionGate::closed(out.socket);
        return release(out);
    }
    const auto size = guest.read.size() + static_cast<std::size_t>(got);
    if (guest.read.capacity() < size) guest.read.reserve(std::min(std::max(2 * guest.read.capacity(), size), MostHeld));
    guest.read.append(buffer, static_cast<std::size_t>(got));
    guest.head.note(buffer, static_cast<std::size_t>(got));
    if (got == 0 || decided(guest.head)) return tell(at);  // whole, too large, or all its client sends
    watchAgain(at);
}

void WaitingRoom::watchAgain(Guests::iterator at) {
    Guest& guest = at->second;
    guest.watched = arm(guest.socket, at->first);
    if (guest.watched) return;
    // Not watched any more: the server waits for the rest of its head itself.
    Guest out = leave(at);
    mWhole(out.socket, out.client, std::move(out.read));
    release(out);
}

void WaitingRoom::tell(Guests::iterator at) {
    if (at->second.held || holdsBack(at->second)) return;
    Guest out = leave(at);
    const bool open = !g_socket_is_closed(out.socket);  // one closed by another before its turn is only let go
    if (open && out.head.tooLarge()) mTooLarge(out.socket, out.head);
    else if (open && (out.head.ended() || !out.read.empty())) mWhole(out.socket, out.client, std::move(out.read));
    else if (open) {  // ended with nothing sent
        g_socket_close(out.socket, nullptr);
        ConnectionGate::closed(out.socket);
    }
    release(out);
}

}  // namespace cloudbridge::service
