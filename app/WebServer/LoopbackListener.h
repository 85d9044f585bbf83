#pragma once

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace app {

/// One listening socket and the threads that accept and serve its connections: each thread
/// takes the next connection the socket has ready (waking one thread per connection) and
/// serves it; connections beyond the threads wait in the socket's backlog. Every wait also
/// watches one stop event, so that stopping ends them at once, whatever a client does; then
/// the threads are joined and the listening socket is closed. A listener closes only its own
/// socket.
class LoopbackListener {
public:
    /// Serves one accepted connection (non-blocking) and closes it; every wait must also end
    /// when `stopFd` becomes readable.
    using Serve = std::function<void(int client, int stopFd)>;

    /// Takes over the listening socket; no thread runs when the stop event cannot be made
    /// (isAlive is then false).
    LoopbackListener(int listenFd, Serve serve, int threads);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int fd() const noexcept { return mFd; }
    /// False once a thread has ended on its own (the socket failed).
    bool isAlive() const noexcept { return !mEnded; }

private:
    void run();
    bool pauseAccepting() const;

    const int mFd;
    int mStopFd = -1;
    Serve mServe;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mEnded{false};
    std::vector<std::thread> mThreads;
};

}  // namespace app
