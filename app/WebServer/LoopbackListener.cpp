#include "WebServer/LoopbackListener.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace app {

LoopbackListener::LoopbackListener(int listenFd, Serve serve, int threads) : mFd(listenFd), mServe(std::move(serve)) {
    fcntl(mFd, F_SETFL, fcntl(mFd, F_GETFL) | O_NONBLOCK);
    mStopFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (mStopFd < 0) {
        mEnded = true;
        return;
    }
    mAcceptThread = std::thread([this] { acceptLoop(); });
    for (int i = 0; i < std::max(threads, 1); ++i) mServeThreads.emplace_back([this] { serveLoop(); });
}

LoopbackListener::~LoopbackListener() {
    mStop = true;
    if (mStopFd >= 0) {
        const std::uint64_t one = 1;
        (void)!::write(mStopFd, &one, sizeof one);
    }
    mWaiting.notify_all();
    if (mAcceptThread.joinable()) mAcceptThread.join();
    for (auto& thread : mServeThreads) thread.join();
    for (int client : mClients) ::close(client);
    ::close(mFd);
    if (mStopFd >= 0) ::close(mStopFd);
}

// After a failure that may pass (no descriptors or memory left): waits 50 ms or until stopped;
// false when stopped.
bool LoopbackListener::pauseAccepting() {
    pollfd stop{mStopFd, POLLIN, 0};
    return poll(&stop, 1, 50) == 0 && !mStop;
}

void LoopbackListener::acceptLoop() {
    pthread_setname_np(pthread_self(), "kav-page-accept");
    pollfd watched[2] = {{mFd, POLLIN, 0}, {mStopFd, POLLIN, 0}};
    while (!mStop) {
        if (poll(watched, 2, -1) < 0 && errno != EINTR) break;
        if (mStop || (watched[1].revents & POLLIN)) break;
        if (watched[0].revents & (POLLERR | POLLNVAL)) break;
        // The peer address is not used.
        const int client = accept4(mFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EAGAIN || errno == EINTR || errno == ECONNABORTED || errno == EPROTO) continue;
            if ((errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) && pauseAccepting()) continue;
            break;
        }
        std::unique_lock lock(mMutex);
        if (mClients.size() >= WaitingCap) {
            lock.unlock();
            ::close(client);
            continue;
        }
        mClients.push_back(client);
        lock.unlock();
        mWaiting.notify_one();
    }
    if (!mStop) mEnded = true;
}

void LoopbackListener::serveLoop() {
    pthread_setname_np(pthread_self(), "kav-page-serve");
    // A write to a connection whose peer has gone raises SIGPIPE on the writing thread: held
    // back here, and taken by the serving code, so that it never ends the process.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    for (;;) {
        std::unique_lock lock(mMutex);
        mWaiting.wait(lock, [this] { return mStop || !mClients.empty(); });
        if (mStop) return;
        const int client = mClients.front();
        mClients.pop_front();
        lock.unlock();
        mServe(client, mStopFd);
    }
}

}  // namespace app
