#include "WebServer/LoopbackListener.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>

namespace app {

LoopbackListener::LoopbackListener(int listenFd, Serve serve, int threads) : mFd(listenFd), mServe(std::move(serve)) {
    fcntl(mFd, F_SETFL, fcntl(mFd, F_GETFL) | O_NONBLOCK);
    mStopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (mStopFd < 0) {
        mEnded = true;
        return;
    }
    for (int i = 0; i < std::max(threads, 1); ++i) mThreads.emplace_back([this] { run(); });
}

LoopbackListener::~LoopbackListener() {
    mStop = true;
    if (mStopFd >= 0) {
        const std::uint64_t one = 1;
        (void)!::write(mStopFd, &one, sizeof one);
    }
    for (auto& thread : mThreads) thread.join();
    ::close(mFd);
    if (mStopFd >= 0) ::close(mStopFd);
}

// After a failure that may pass (no descriptors or memory left): waits 50 ms or until stopped;
// false when stopped.
bool LoopbackListener::pauseAccepting() const {
    pollfd stop{mStopFd, POLLIN, 0};
    return poll(&stop, 1, 50) == 0 && !mStop;
}

void LoopbackListener::run() {
    pthread_setname_np(pthread_self(), "kav-page-serve");
    // A write to a connection whose peer has gone raises SIGPIPE on the writing thread: held
    // back here, and taken by the serving code, so that it never ends the process.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    // Each thread watches the socket on its own, exclusively: one thread wakes per connection.
    const int watch = epoll_create1(EPOLL_CLOEXEC);
    epoll_event listening{EPOLLIN | EPOLLEXCLUSIVE, {.fd = mFd}};
    epoll_event stopping{EPOLLIN, {.fd = mStopFd}};
    if (watch < 0 || epoll_ctl(watch, EPOLL_CTL_ADD, mFd, &listening) != 0 ||
        epoll_ctl(watch, EPOLL_CTL_ADD, mStopFd, &stopping) != 0) {
        if (watch >= 0) ::close(watch);
        mEnded = true;
        return;
    }
    while (!mStop) {
        epoll_event ready[2];
        const int count = epoll_wait(watch, ready, 2, -1);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0 || mStop) break;
        bool failed = false;
        for (int i = 0; i < count; ++i) failed = failed || (ready[i].data.fd == mFd && (ready[i].events & EPOLLERR));
        if (failed) break;
        // The peer address is not used.
        const int client = accept4(mFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client >= 0) {
            mServe(client, mStopFd);
        } else if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
            if (!pauseAccepting()) break;
        } else if (errno != EAGAIN && errno != EINTR && errno != ECONNABORTED && errno != EPROTO) {
            break;
        }
    }
    ::close(watch);
    if (!mStop) mEnded = true;
}

}  // namespace app
