#include "platform/net/CurlHttpClient.h"

#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/net/CurlLibrary.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace platform {

/// A stream's body read and not yet handed to its reader, shared by the worker and the main
/// queue: at most one hand-off task waits in the queue for it, and the worker pauses the
/// transfer while it holds kMaxStreamBacklog bytes.
struct StreamBacklog {
    std::mutex mutex;
    std::string bytes;
    bool handOffPosted = false;
    bool paused = false;
};

/// One transfer on the worker: its easy handle and what it reports back.
struct CurlHttpClient::Job {
    const CurlLibrary* library = nullptr;
    HttpRequest request;
    DataHandler onData;
    std::shared_ptr<StreamBacklog> backlog;
    Completion completion;
    std::shared_ptr<HttpTransfer> transfer = std::make_shared<HttpTransfer>();
    CURL* handle = nullptr;
    curl_slist* headers = nullptr;
    HttpResult result;
    bool statusRead = false;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

namespace {

void complete(const std::shared_ptr<CurlHttpClient::Job>& job, HttpResult result) {
    // The handlers go with the posted task, so nothing of the job outlives its completion.
    mainQueue().post([completion = std::move(job->completion), result = std::move(result)] { completion(result); });
}

long statusOf(const CurlLibrary& library, CURL* handle) {
    long status = 0;
    library.getInfo(handle, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

} // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(CurlLibrary::shared()) {}

CurlHttpClient::CurlHttpClient(const CurlLibrary& library) : mLibrary(library) {}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    wake();
    if (mWorker.joinable()) mWorker.join();
}

std::shared_ptr<HttpTransfer> CurlHttpClient::send(HttpRequest request, Completion completion) {
    return start(std::move(request), nullptr, std::move(completion));
}

std::shared_ptr<HttpTransfer> CurlHttpClient::stream(HttpRequest request, DataHandler onData, Completion completion) {
    return start(std::move(request), std::move(onData), std::move(completion));
}

std::shared_ptr<HttpTransfer> CurlHttpClient::start(HttpRequest request, DataHandler onData, Completion completion) {
    auto job = std::make_shared<Job>();
    job->library = &mLibrary;
    job->request = std::move(request);
    job->onData = std::move(onData);
    if (job->onData) job->backlog = std::make_shared<StreamBacklog>();
    job->completion = std::move(completion);
    std::string refusal = refusalFor(job->request.url);
    if (refusal.empty() && !mLibrary.available()) refusal = mLibrary.error();
    if (!refusal.empty()) {
        HttpResult result;
        result.error = refusal;
        complete(job, std::move(result));
        return job->transfer;
    }
    job->transfer->setWake([this] { wake(); });
    {
        std::lock_guard lock(mMutex);
        mIncoming.push_back(job);
        if (!mWorker.joinable()) {
            mMulti = mLibrary.multiInit();
            mWorker = std::thread([this] { run(); });
        }
    }
    wake();
    return job->transfer;
}

void CurlHttpClient::wake() {
    std::lock_guard lock(mMutex);
    if (mMulti != nullptr) mLibrary.multiWakeup(static_cast<CURLM*>(mMulti));
}

namespace {

/// Hands on what the stream holds; on the main queue. Nothing is handed on after cancel().
void handOff(const std::shared_ptr<HttpTransfer>& transfer, const HttpClient::DataHandler& onData,
             StreamBacklog& backlog) {
    std::string piece;
    bool paused = false;
    {
        std::lock_guard lock(backlog.mutex);
        piece.swap(backlog.bytes);
        backlog.handOffPosted = false;
        paused = backlog.paused;
    }
    if (paused) transfer->wakeClient();
    if (!transfer->isCancelled() && !piece.empty()) onData(piece);
}

/// Keeps a piece of a stream's body for its reader, or pauses the transfer when the reader has
/// not yet taken what came before: a reader that falls behind holds the server back instead of
/// letting the body pile up in memory.
size_t holdForReader(CurlHttpClient::Job& job, const char* data, size_t length) {
    StreamBacklog& backlog = *job.backlog;
    std::lock_guard lock(backlog.mutex);
    if (!backlog.bytes.empty() && backlog.bytes.size() + length > HttpClient::kMaxStreamBacklog) {
        backlog.paused = true;
        return CURL_WRITEFUNC_PAUSE;
    }
    backlog.bytes.append(data, length);
    if (!backlog.handOffPosted) {
        backlog.handOffPosted = true;
        mainQueue().post([transfer = job.transfer, onData = job.onData, held = job.backlog] {
            handOff(transfer, onData, *held);
        });
    }
    return length;
}

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* job = static_cast<CurlHttpClient::Job*>(user);
    const std::size_t length = size * count;
    if (job->transfer->isCancelled()) return 0;
    if (!job->statusRead) {
        job->statusRead = true;
        job->result.status = statusOf(*job->library, job->handle);
    }
    const bool success = job->result.status >= 200 && job->result.status < 300;
    if (job->onData && success) return holdForReader(*job, data, length);
    const std::size_t cap = job->onData ? HttpClient::kMaxErrorBody : HttpClient::kMaxBody;
    if (job->result.body.size() + length > cap) {
        if (job->onData) {
            // An error body longer than the cap: its start carries the message.
            job->result.body.append(data, cap - job->result.body.size());
            return length;
        }
        job->tooLarge = true;
        return 0;
    }
    job->result.body.append(data, length);
    return length;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlHttpClient::Job*>(user)->transfer->isCancelled() ? 1 : 0;
}

} // namespace

bool CurlHttpClient::startJob(const std::shared_ptr<Job>& job) {
    CURL* handle = mLibrary.easyInit();
    if (handle == nullptr) return false;
    job->handle = handle;
    const HttpRequest& request = job->request;
    mLibrary.setOption(handle, CURLOPT_URL, request.url.c_str());
    mLibrary.setOption(handle, CURLOPT_PROTOCOLS_STR, "https,http");
    mLibrary.setOption(handle, CURLOPT_FOLLOWLOCATION, 0L);
    mLibrary.setOption(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    mLibrary.setOption(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    mLibrary.setOption(handle, CURLOPT_NOSIGNAL, 1L);
    mLibrary.setOption(handle, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.connectTimeout.count()));
    mLibrary.setOption(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    mLibrary.setOption(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.lowSpeedTime.count()));
    const auto total = request.totalTimeout.value_or(job->onData ? std::chrono::seconds(0) : kDefaultTotalTimeout);
    mLibrary.setOption(handle, CURLOPT_TIMEOUT, static_cast<long>(total.count()));
    mLibrary.setOption(handle, CURLOPT_ERRORBUFFER, job->errorText);
    mLibrary.setOption(handle, CURLOPT_WRITEFUNCTION, &onBody);
    mLibrary.setOption(handle, CURLOPT_WRITEDATA, job.get());
    mLibrary.setOption(handle, CURLOPT_NOPROGRESS, 0L);
    mLibrary.setOption(handle, CURLOPT_XFERINFOFUNCTION, &onProgress);
    mLibrary.setOption(handle, CURLOPT_XFERINFODATA, job.get());
    mLibrary.setOption(handle, CURLOPT_PRIVATE, job.get());
    // Each request gets a connection of its own and gives it back closed.
    mLibrary.setOption(handle, CURLOPT_FORBID_REUSE, 1L);
    if (request.method == "POST") {
        mLibrary.setOption(handle, CURLOPT_POST, 1L);
        mLibrary.setOption(handle, CURLOPT_POSTFIELDS, request.body.c_str());
        mLibrary.setOption(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else if (request.method != "GET") {
        mLibrary.setOption(handle, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        if (!request.body.empty()) {  // a PUT's body
            mLibrary.setOption(handle, CURLOPT_POSTFIELDS, request.body.c_str());
            mLibrary.setOption(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
    }
    if (!request.awsSigV4.empty()) {
        mLibrary.setOption(handle, CURLOPT_AWS_SIGV4, request.awsSigV4.c_str());
        mLibrary.setOption(handle, CURLOPT_USERNAME, request.awsAccessKey.c_str());
        mLibrary.setOption(handle, CURLOPT_PASSWORD, request.awsSecretKey.c_str());
    }
    for (const auto& [name, value] : request.headers) {
        job->headers = mLibrary.slistAppend(job->headers, (name + ": " + value).c_str());
    }
    // No "Expect: 100-continue" round trip before a body. Not on a signed request: libcurl (7.88)
    // signs the blank line that drops the header as a header "expect" it then never sends, and
    // the store refuses the signature; libcurl asks for 100-continue only before large bodies.
    if (request.awsSigV4.empty()) job->headers = mLibrary.slistAppend(job->headers, "Expect:");
    mLibrary.setOption(handle, CURLOPT_HTTPHEADER, job->headers);
    return mLibrary.multiAddHandle(static_cast<CURLM*>(mMulti), handle) == CURLM_OK;
}

void CurlHttpClient::finish(const std::shared_ptr<Job>& job, int code) {
    HttpResult result = std::move(job->result);
    if (!job->statusRead && job->handle != nullptr) result.status = statusOf(mLibrary, job->handle);
    if (job->transfer->isCancelled()) {
        result.cancelled = true;
        result.error = "cancelled";
    } else if (job->tooLarge) {
        result.error = "the answer is too large";
    } else if (code != CURLE_OK) {
        const auto curlCode = static_cast<CURLcode>(code);
        result.error = job->errorText[0] != 0 ? job->errorText : mLibrary.easyStrerror(curlCode);
    }
    if (job->handle != nullptr) {
        mLibrary.multiRemoveHandle(static_cast<CURLM*>(mMulti), job->handle);
        mLibrary.easyCleanup(job->handle);
        job->handle = nullptr;
    }
    mLibrary.slistFreeAll(job->headers);
    job->headers = nullptr;
    job->transfer->setWake(nullptr);
    // Status and sizes only: bodies and headers can hold questions, answers and keys.
    if (!result.error.empty() && !result.cancelled) {
        KAV_LOG_WARNING("HTTP transfer failed (status " + std::to_string(result.status) + "): " + result.error);
    }
    job->onData = nullptr;
    complete(job, std::move(result));
}

void CurlHttpClient::resumeIfCaughtUp(Job& job) {
    if (!job.backlog) return;
    {
        std::lock_guard lock(job.backlog->mutex);
        if (!job.backlog->paused || job.backlog->bytes.size() > kMaxStreamBacklog / 2) return;
        job.backlog->paused = false;
    }
    // May hand the held piece to holdForReader at once, which may pause again.
    mLibrary.easyPause(job.handle, CURLPAUSE_CONT);
}

void CurlHttpClient::run() {
    auto* multi = static_cast<CURLM*>(mMulti);
    std::vector<std::shared_ptr<Job>> running;
    for (;;) {
        std::deque<std::shared_ptr<Job>> incoming;
        bool stopping = false;
        {
            std::lock_guard lock(mMutex);
            incoming.swap(mIncoming);
            stopping = mStopping;
        }
        for (auto& job : incoming) {
            if (stopping) job->transfer->cancel();
            if (startJob(job)) running.push_back(job);
            else finish(job, CURLE_FAILED_INIT);
        }
        if (stopping) {
            for (auto& job : running) job->transfer->cancel();
        }
        // A cancelled transfer ends now, not at its next byte or progress call.
        for (auto it = running.begin(); it != running.end();) {
            if ((*it)->transfer->isCancelled()) {
                finish(*it, CURLE_ABORTED_BY_CALLBACK);
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        if (stopping && running.empty()) break;
        for (auto& job : running) resumeIfCaughtUp(*job);
        int active = 0;
        mLibrary.multiPerform(multi, &active);
        int left = 0;
        while (CURLMsg* message = mLibrary.multiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto found = std::find_if(running.begin(), running.end(),
                                      [message](const auto& job) { return job->handle == message->easy_handle; });
            if (found == running.end()) continue;
            finish(*found, message->data.result);
            running.erase(found);
        }
        mLibrary.multiPoll(multi, 1000);
    }
    std::lock_guard lock(mMutex);
    mLibrary.multiCleanup(multi);
    mMulti = nullptr;
}

} // namespace platform
