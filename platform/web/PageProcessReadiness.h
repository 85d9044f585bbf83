#pragma once

#include <chrono>
#include <functional>
#include <vector>

namespace platform {

/// Work held until the engine's first page process has started. That process asks the main
/// thread for its connections as it starts; long work on the main thread then holds it up, and
/// the first page with it. Work given while a start is expected waits for its report, for the
/// start to fail, or at most `longest`; after any of these, and while none is expected, work
/// runs at once. Waiting work runs from the main loop, in the order it came.
class PageProcessReadiness {
public:
    explicit PageProcessReadiness(std::chrono::milliseconds longest);
    ~PageProcessReadiness();
    PageProcessReadiness(const PageProcessReadiness&) = delete;
    PageProcessReadiness& operator=(const PageProcessReadiness&) = delete;

    /// A page process is starting and will report.
    void expect();
    /// The process reported, or it will not (it ended, or no view needs it any more).
    void reportReady();
    /// Runs the work now, or once the expected process is ready.
    void whenReady(std::function<void()> work);
    /// Whether work given now would wait.
    bool waiting() const { return mExpected && !mReady; }

private:
    void release();

    std::chrono::milliseconds mLongest;
    bool mExpected = false;
    bool mReady = false;
    bool mReleasing = false;
    std::vector<std::function<void()>> mWaiting;
    unsigned mTimer = 0;
    unsigned mRelease = 0;
};

}  // namespace platform
