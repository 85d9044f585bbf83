#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace app {

/// One listening socket with its accept loop and the threads that serve its connections. The
/// accept loop and every wait of a connection also watch one stop event, so that stopping
/// ends them at once, whatever a client does; then the threads are joined and the listening
/// socket and the connections still waiting are closed. A listener closes only its own socket.
class LoopbackListener {
public:
    /// Serves one accepted connection (non-blocking) and closes it; every wait must also end
    /// when `stopFd` becomes readable.
    using Serve = std::function<void(int client, int stopFd)>;
    /// Accepted connections waiting for a thread beyond this many are closed at once.
    static constexpr std::size_t WaitingCap = 512;

    /// Takes over the listening socket; none of the threads run when the stop event cannot be
    /// made (isAlive is then false).
    LoopbackListener(int listenFd, Serve serve, int threads);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int fd() const noexcept { return mFd; }
    /// False once the accept loop has ended on its own (its socket failed).
    bool isAlive() const noexcept { return !mEnded; }

private:
    void acceptLoop();
    void serveLoop();
    bool pauseAccepting();

    const int mFd;
    int mStopFd = -1;
    Serve mServe;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mEnded{false};
    std::mutex mMutex;
    std::condition_variable mWaiting;
    std::deque<int> mClients;
    std::thread mAcceptThread;
    std::vector<std::thread> mServeThreads;
};

}  // namespace app
