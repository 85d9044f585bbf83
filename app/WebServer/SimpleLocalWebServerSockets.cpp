// The page server's sockets: the listening socket on one loopback port, and the exchange with
// one connection: its request head read within the deadline, one answer sent, then closed.
#include "WebServer/SimpleLocalWebServer.h"

#include "WebServer/LoopbackListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

namespace app {

namespace {

using PageClock = std::chrono::steady_clock;

/// Answers small enough to be read into memory and sent with their head in one write.
constexpr std::uint64_t kPageInlineBodyCap = 64 * 1024;
/// Bytes past a request head that are read (and dropped) before closing, so that the peer sees
/// the answer and not a reset; and for at most this long.
constexpr std::size_t kPageDrainCap = 256 * 1024;
constexpr int kPageDrainMilliseconds = 1000;

enum class PageWait { Ready, Stopped, TimedOut };

/// Waits until the connection is ready for `events`, the server stops or the time runs out.
PageWait pageWaitFor(int fd, short events, int stopFd, int milliseconds) {
    pollfd watched[2] = {{fd, events, 0}, {stopFd, POLLIN, 0}};
    for (;;) {
        const int ready = poll(watched, 2, std::max(milliseconds, 0));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || (watched[1].revents & POLLIN)) return PageWait::Stopped;
        return ready == 0 ? PageWait::TimedOut : PageWait::Ready;
    }
}

int pageMillisecondsUntil(PageClock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - PageClock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60 * 60 * 1000));
}

/// Takes the SIGPIPE a write to a gone peer left pending on this thread (it is blocked here).
void pageTakePendingSigpipe() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    const timespec now{0, 0};
    while (sigtimedwait(&pipe, nullptr, &now) == SIGPIPE) {
    }
}

/// Writes every byte, waiting at most `stall` for the peer to take more; false when the peer
/// went away, stalled or the server stopped.
bool pageSendAll(int fd, std::string_view data, int stopFd, std::chrono::milliseconds stall, int moreFlag = 0) {
    if (data.empty()) return false;
    std::size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL | moreFlag);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (pageWaitFor(fd, POLLOUT, stopFd, static_cast<int>(stall.count())) != PageWait::Ready) return false;
        } else {
            return false;
        }
    }
    return true;
}

/// Sends the file's bytes [offset, offset + length) straight from the file.
bool pageSendFile(int fd, int file, off_t offset, std::uint64_t length, int stopFd, std::chrono::milliseconds stall) {
    while (length > 0) {
        const ssize_t n = sendfile(fd, file, &offset, std::min<std::uint64_t>(length, 1 << 20));
        if (n > 0) {
            length -= static_cast<std::uint64_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (pageWaitFor(fd, POLLOUT, stopFd, static_cast<int>(stall.count())) != PageWait::Ready) return false;
        } else {
            // Zero: the file became shorter than it was; EPIPE: the peer is gone.
            if (n < 0 && errno == EPIPE) pageTakePendingSigpipe();
            return false;
        }
    }
    return true;
}

/// After an answer to a request that sent more than its head: ends the sending side and reads
/// what still comes for a moment, so that closing does not reset the answer away.
void pageDrainBeforeClose(int fd, int stopFd) {
    shutdown(fd, SHUT_WR);
    const auto deadline = PageClock::now() + std::chrono::milliseconds(kPageDrainMilliseconds);
    char chunk[16384];
    std::size_t drained = 0;
    while (drained < kPageDrainCap) {
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            drained += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            if (pageWaitFor(fd, POLLIN, stopFd, pageMillisecondsUntil(deadline)) != PageWait::Ready) return;
        } else {
            return;
        }
    }
}

enum class PageHeadRead { Complete, TooLong, Incomplete, Empty, TimedOut, Failed, Stopped };

/// Reads until the blank line that ends the head, the cap, the end of the stream or the deadline.
PageHeadRead pageReadHead(int fd, int stopFd, PageClock::time_point deadline, std::string& buffer, int& error) {
    char chunk[16384];
    for (;;) {
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            const std::size_t searchFrom = buffer.size() < 3 ? 0 : buffer.size() - 3;
            buffer.append(chunk, static_cast<std::size_t>(n));
            if (buffer.find("\r\n\r\n", searchFrom) != std::string::npos) return PageHeadRead::Complete;
            if (buffer.size() >= SimpleLocalWebServer::RequestHeadCap) return PageHeadRead::TooLong;
        } else if (n == 0) {
            return buffer.empty() ? PageHeadRead::Empty : PageHeadRead::Incomplete;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            switch (pageWaitFor(fd, POLLIN, stopFd, pageMillisecondsUntil(deadline))) {
            case PageWait::Ready: break;
            case PageWait::Stopped: return PageHeadRead::Stopped;
            case PageWait::TimedOut: return PageHeadRead::TimedOut;
            }
        } else {
            error = errno;
            return PageHeadRead::Failed;
        }
    }
}

}  // namespace

bool SimpleLocalWebServer::tryStartPOSIXOnPort(std::uint16_t port) {
    // Not inherited by programs the app runs.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (fd < 0) {
        appendToLog(std::string("POSIX: socket() failed: ") + std::strerror(errno));
        return false;
    }
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        appendToLog("POSIX: bind() failed on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno));
        ::close(fd);
        return false;
    }
    if (listen(fd, 128) != 0) {
        appendToLog(std::string("POSIX: listen() failed: ") + std::strerror(errno));
        ::close(fd);
        return false;
    }
    auto started = std::make_unique<LoopbackListener>(
        fd, [this, port](int client, int stopFd) { handlePOSIXClient(client, stopFd, port); }, clientThreads);
    if (!started->isAlive()) {
        appendToLog("POSIX: cannot start the accept loop");
        return false;
    }
    {
        std::lock_guard lock(listenerMutex);
        listener = std::move(started);
        posixListenFD = fd;
    }
    isRunning = true;
    restartAttempts = 0;
    return true;
}

void SimpleLocalWebServer::handlePOSIXClient(int fd, int stopFd, std::uint16_t port) {
    std::string buffer;
    int error = 0;
    const PageHeadRead read = pageReadHead(fd, stopFd, PageClock::now() + requestDeadline, buffer, error);
    HttpAnswer answer;
    switch (read) {
    case PageHeadRead::Complete: answer = handleHTTPRequest(buffer, assetsPath, port); break;
    case PageHeadRead::TooLong: answer.head = errorResponseData("431 Request Header Fields Too Large"); break;
    case PageHeadRead::Incomplete: answer.head = errorResponseData("400 Bad Request"); break;
    case PageHeadRead::TimedOut: answer.head = errorResponseData("408 Request Timeout"); break;
    case PageHeadRead::Failed: appendToLog(std::string("POSIX: recv error: ") + std::strerror(error)); break;
    case PageHeadRead::Empty:
    case PageHeadRead::Stopped: break;
    }
    if (!answer.logLine.empty()) appendToLog(answer.logLine);
    if (answered && !answer.head.empty()) answered(std::stoi(answer.head.substr(9, 3)));
    if (!answer.head.empty()) {
        bool sent;
        if (answer.file >= 0 && answer.length <= kPageInlineBodyCap) {
            std::string whole = std::move(answer.head);
            whole.resize(whole.size() + answer.length);
            const ssize_t got = pread(answer.file, whole.data() + whole.size() - answer.length, answer.length, answer.offset);
            sent = got == static_cast<ssize_t>(answer.length) && pageSendAll(fd, whole, stopFd, sendStall);
        } else if (answer.file >= 0) {
            sent = pageSendAll(fd, answer.head, stopFd, sendStall, MSG_MORE) &&
                   pageSendFile(fd, answer.file, answer.offset, answer.length, stopFd, sendStall);
        } else {
            sent = pageSendAll(fd, answer.head, stopFd, sendStall);
        }
        // Bytes past the head (a body, or a head cut at the cap) would reset the connection.
        const auto headEnd = buffer.find("\r\n\r\n");
        const bool more = headEnd == std::string::npos ? !buffer.empty() : headEnd + 4 < buffer.size();
        if (sent && more) pageDrainBeforeClose(fd, stopFd);
    }
    ::close(fd);
}

}  // namespace app
