#pragma once

#include "platform/net/HttpClient.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

class CurlLibrary;

/// The HTTP client over libcurl: every transfer of the client runs on one worker thread with a
/// curl multi handle, started with the first transfer; data and completions are posted to the
/// main queue. The library is loaded on first use (CurlLibrary); when it cannot be, every
/// transfer completes with that error. Destruction cancels what still runs (their completions
/// report the cancellation) and joins the worker.
class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    /// A client over the given library (tests name one that does not exist).
    explicit CurlHttpClient(const CurlLibrary& library);
    ~CurlHttpClient() override;

    std::shared_ptr<HttpTransfer> send(HttpRequest request, Completion completion) override;
    std::shared_ptr<HttpTransfer> stream(HttpRequest request, DataHandler onData, Completion completion) override;

    struct Job;

private:
    std::shared_ptr<HttpTransfer> start(HttpRequest request, DataHandler onData, Completion completion);
    void run();
    void wake();
    bool startJob(const std::shared_ptr<Job>& job);
    void finish(const std::shared_ptr<Job>& job, int code);
    void resumeIfCaughtUp(Job& job);

    const CurlLibrary& mLibrary;
    std::mutex mMutex;
    std::deque<std::shared_ptr<Job>> mIncoming;
    bool mStopping = false;
    void* mMulti = nullptr;
    std::thread mWorker;
};

} // namespace platform
