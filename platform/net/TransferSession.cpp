#include "platform/net/TransferSession.h"

#include "common/io/FileLock.h"
#include "common/lang/Log.h"
#include "platform/net/CurlLibrary.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace platform {

/// One transfer on the worker: its handle, its staging file and what it reports back.
struct TransferSession::Task {
    std::uint64_t id = 0;
    Request request;
    Handlers handlers;
    const CurlLibrary* library = nullptr;
    CURL* handle = nullptr;
    curl_slist* headers = nullptr;
    std::atomic<bool> cancelled{false};
    std::filesystem::path staging;
    /// The staging file's lock, and whether the staging file is this task's to write and remove
    /// (taken, or no lock file could be made where nothing can be written either).
    std::shared_ptr<common::FileLock> hold;
    bool claimed = false;
    std::FILE* out = nullptr;
    /// Bytes already in the staging file when a resume was asked for.
    std::uint64_t offset = 0;
    bool resumeAsked = false;
    bool decided = false;
    bool bodyToFile = false;
    bool resumed = false;
    long status = 0;
    std::uint64_t written = 0;
    std::string eTag;
    std::string lastModified;
    std::string contentRange;
    std::string preview;
    std::string failure;
    bool diskFull = false;
    /// The whole file's length, once the answer has announced it.
    std::optional<std::uint64_t> whole;
    int lastPercent = -1;
    std::chrono::steady_clock::time_point lastReport{};
};

namespace {

std::filesystem::path validatorPath(const std::filesystem::path& staging) {
    return staging.string() + ".validator";
}

std::string lowerText(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

/// The validator If-Range may carry: a strong entity tag, else the date; empty when neither.
std::string validatorOf(const std::string& eTag, const std::string& lastModified) {
    if (!eTag.empty() && eTag.rfind("W/", 0) != 0) return eTag;
    return lastModified;
}

/// The address and validator a previous transfer left beside its staging file.
std::pair<std::string, std::string> readValidator(const std::filesystem::path& staging) {
    std::ifstream in(validatorPath(staging));
    std::string url;
    std::string validator;
    if (!std::getline(in, url) || !std::getline(in, validator)) return {};
    return {url, validator};
}

bool writeValidator(const std::filesystem::path& staging, const std::string& url, const std::string& validator) {
    // Header values come from the server: a line break would make a second line.
    if (validator.find_first_of("\r\n") != std::string::npos || url.find_first_of("\r\n") != std::string::npos) {
        return false;
    }
    std::ofstream out(validatorPath(staging), std::ios::trunc);
    out << url << '\n' << validator << '\n';
    return static_cast<bool>(out);
}

void removeStaging(const std::filesystem::path& staging) {
    std::error_code ignored;
    std::filesystem::remove(staging, ignored);
    std::filesystem::remove(validatorPath(staging), ignored);
}

std::uint64_t stagedSize(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<std::uint64_t>(size);
}

/// The staging file's lock when no other transfer holds it; none, with `free` false, while one
/// does. Without a lock file (a folder that cannot be written) nothing is shared: `free` is true.
std::unique_ptr<common::FileLock> stagingLock(const std::filesystem::path& staging, bool& free) {
    // The lock files stay (a removed one could be held twice): apart, in a hidden folder, so that
    // the folder of the downloads holds only files and their parts.
    const auto locks = staging.parent_path() / ".partial-locks";
    std::error_code error;
    std::filesystem::create_directories(locks, error);
    const auto named = locks / staging.filename();
    auto lock = common::FileLock::tryTake(named.string());
    free = lock != nullptr || !std::filesystem::exists(named.string() + ".lock", error);
    return lock;
}

/// Whether a failed write, open or close of the staging file ran out of room (errno just set).
bool outOfRoom() { return errno == ENOSPC || errno == EDQUOT; }

/// Records that the disk holds no more of the body.
void failForRoom(TransferSession::Task* task, std::string failure) {
    task->diskFull = true;
    task->failure = std::move(failure);
}

std::optional<std::uint64_t> freeBytes(const std::filesystem::path& folder) {
    struct statvfs facts {};
    if (::statvfs(folder.c_str(), &facts) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(facts.f_bavail) * facts.f_frsize;
}

/// The first byte of a "Content-Range: bytes A-B/N" value; none when it does not read so.
std::optional<std::uint64_t> rangeStart(const std::string& value) {
    const std::string text = lowerText(value);
    if (text.rfind("bytes ", 0) != 0) return std::nullopt;
    try {
        std::size_t used = 0;
        const unsigned long long start = std::stoull(text.substr(6), &used);
        if (used == 0 || text.size() <= 6 + used || text[6 + used] != '-') return std::nullopt;
        return start;
    } catch (...) {
        return std::nullopt;
    }
}

std::size_t onTransferHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* task = static_cast<TransferSession::Task*>(user);
    const std::size_t length = size * count;
    std::string line(data, length);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
    if (line.rfind("HTTP/", 0) == 0) {
        // A new answer (after a redirect or an interim one): the earlier headers are not its.
        task->eTag.clear();
        task->lastModified.clear();
        task->contentRange.clear();
        return length;
    }
    const auto colon = line.find(':');
    if (colon == std::string::npos) return length;
    const std::string key = lowerText(line.substr(0, colon));
    std::string value = line.substr(colon + 1);
    const auto start = value.find_first_not_of(" \t");
    value = start == std::string::npos ? std::string() : value.substr(start);
    if (key == "etag") task->eTag = value;
    if (key == "last-modified") task->lastModified = value;
    if (key == "content-range") task->contentRange = value;
    return length;
}

/// Decides, at the first body byte (or at the end of an empty body), where the body goes:
/// appended to the staging file, written anew, or kept as an error preview. False when the
/// transfer must stop (the reason is in task->failure).
bool decideBody(TransferSession::Task* task) {
    task->decided = true;
    task->library->getInfo(task->handle, CURLINFO_RESPONSE_CODE, &task->status);
    if (task->status != 200 && task->status != 206) return true;
    if (task->status == 206) {
        if (!task->resumeAsked || rangeStart(task->contentRange) != task->offset) {
            task->failure = "the server sent a part that does not continue the file";
            return false;
        }
        task->resumed = true;
    } else {
        task->offset = 0;
    }
    curl_off_t announced = -1;
    task->library->getInfo(task->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
    if (announced >= 0) {
        const std::uint64_t whole = task->offset + static_cast<std::uint64_t>(announced);
        if (whole > task->request.limits.maxBytes) {
            task->failure = "the file is larger than " + std::to_string(task->request.limits.maxBytes) + " bytes";
            return false;
        }
        task->whole = whole;
        const auto space = freeBytes(task->staging.parent_path());
        if (space && static_cast<std::uint64_t>(announced) + task->request.limits.spareBytes > *space) {
            failForRoom(task, "not enough free disk space for the download: " + std::to_string(announced) +
                                  " bytes to write, " + std::to_string(*space) + " free");
            return false;
        }
    }
    task->out = std::fopen(task->staging.c_str(), task->resumed ? "ab" : "wb");
    if (task->out == nullptr) {
        if (outOfRoom()) failForRoom(task, "the disk is full: cannot create the download file");
        else task->failure = "cannot create the download file";
        return false;
    }
    // Large writes: one system call per 1 MiB rather than per piece received.
    std::setvbuf(task->out, nullptr, _IOFBF, 1 << 20);
    task->bodyToFile = true;
    if (!task->resumed) {
        std::error_code ignored;
        std::filesystem::remove(validatorPath(task->staging), ignored);
        const std::string validator = validatorOf(task->eTag, task->lastModified);
        if (!validator.empty()) writeValidator(task->staging, task->request.url, validator);
    }
    return true;
}

std::size_t onTransferBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* task = static_cast<TransferSession::Task*>(user);
    const std::size_t length = size * count;
    if (task->cancelled) return 0;
    if (!task->decided && !decideBody(task)) return 0;
    if (!task->bodyToFile) {
        const std::size_t room = TransferSession::kPreviewBytes - task->preview.size();
        task->preview.append(data, std::min(room, length));
        // The preview is all that is wanted of an error answer.
        return task->preview.size() >= TransferSession::kPreviewBytes ? 0 : length;
    }
    if (task->offset + task->written + length > task->request.limits.maxBytes) {
        task->failure = "the file is larger than " + std::to_string(task->request.limits.maxBytes) + " bytes";
        return 0;
    }
    if (std::fwrite(data, 1, length, task->out) != length) {
        if (outOfRoom()) failForRoom(task, "the disk is full: cannot write the download file");
        else task->failure = "cannot write the download file";
        return 0;
    }
    task->written += length;
    return length;
}

int onTransferProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* task = static_cast<TransferSession::Task*>(user);
    if (task->cancelled) return 1;
    if (!task->bodyToFile || !task->handlers.progress) return 0;
    TransferSession::Progress progress;
    progress.task = task->id;
    progress.received = task->offset + static_cast<std::uint64_t>(now);
    if (total > 0) progress.expected = task->offset + static_cast<std::uint64_t>(total);
    const int percent = progress.expected ? static_cast<int>(progress.received * 100 / *progress.expected) : -1;
    const auto clock = std::chrono::steady_clock::now();
    // A known length reports each whole percent once; an unknown one every 100 ms.
    if (now == 0) return 0;
    if (progress.expected ? percent == task->lastPercent
                          : clock - task->lastReport < std::chrono::milliseconds(100)) {
        return 0;
    }
    task->lastPercent = percent;
    task->lastReport = clock;
    task->handlers.progress(progress);
    return 0;
}

}  // namespace

TransferSession::TransferSession() : TransferSession(CurlLibrary::shared()) {}
TransferSession::TransferSession(const CurlLibrary& library) : mLibrary(library) {}

TransferSession::~TransferSession() {
    {
        std::lock_guard lock(mMutex);
        mStopping = true;
    }
    wake();
    if (mWorker.joinable()) mWorker.join();
}

std::filesystem::path TransferSession::stagingPath(const std::filesystem::path& destination) {
    return destination.parent_path() / std::string(".").append(destination.filename().string()).append(".partial");
}

bool TransferSession::commit(const std::filesystem::path& staged, const std::filesystem::path& destination,
                             std::string* error) {
    if (std::rename(staged.c_str(), destination.c_str()) == 0) return true;
    if (error != nullptr) *error = std::string("cannot store the downloaded file: ") + std::strerror(errno);
    return false;
}

void TransferSession::removeUnclaimedStaging(const std::filesystem::path& folder,
                                             const std::vector<std::filesystem::path>& keep) {
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 10 || name[0] != '.' || !name.ends_with(".partial")) continue;
        bool kept = false;
        for (const auto& destination : keep) kept = kept || stagingPath(destination) == entry.path();
        if (!kept) stale.push_back(entry.path());
    }
    for (const auto& path : stale) {
        bool free = false;
        const auto lock = stagingLock(path, free);
        // A transfer under way, in this program or another, keeps its part.
        if (free) removeStaging(path);
    }
}

bool TransferSession::claimStaging(Task& task) {
    if (task.claimed) return true;
    bool free = false;
    auto lock = stagingLock(task.staging, free);
    if (!free) return false;
    task.hold = std::move(lock);
    task.claimed = true;
    return true;
}

void TransferSession::startWaiting(std::vector<std::shared_ptr<Task>>& waiting,
                                   std::vector<std::shared_ptr<Task>>& running) {
    for (auto it = waiting.begin(); it != waiting.end();) {
        const std::shared_ptr<Task> task = *it;
        if (task->cancelled) {
            it = waiting.erase(it);
            end(task, CURLE_ABORTED_BY_CALLBACK);
            continue;
        }
        if (!claimStaging(*task)) {
            ++it;
            continue;
        }
        it = waiting.erase(it);
        if (begin(task)) running.push_back(task);
        else end(task, CURLE_FAILED_INIT);
    }
}

std::uint64_t TransferSession::start(Request request, Handlers handlers) {
    auto task = std::make_shared<Task>();
    task->request = std::move(request);
    task->handlers = std::move(handlers);
    task->library = &mLibrary;
    task->staging = stagingPath(task->request.destination);
    std::lock_guard lock(mMutex);
    task->id = ++mLastId;
    mIncoming.push_back(task);
    mTasks[task->id] = task;
    if (!mWorker.joinable()) {
        if (mLibrary.available()) mMulti = mLibrary.multiInit();
        mWorker = std::thread([this] { run(); });
    } else if (mMulti != nullptr) {
        mLibrary.multiWakeup(static_cast<CURLM*>(mMulti));
    }
    mChanged.notify_all();
    return task->id;
}

void TransferSession::cancel(std::uint64_t id) {
    {
        std::lock_guard lock(mMutex);
        const auto found = mTasks.find(id);
        if (found == mTasks.end()) return;
        found->second->cancelled = true;
    }
    wake();
}

std::size_t TransferSession::runningCount() const {
    std::lock_guard lock(mMutex);
    return mTasks.size() + mEnding;
}

void TransferSession::wake() {
    std::lock_guard lock(mMutex);
    if (mMulti != nullptr) mLibrary.multiWakeup(static_cast<CURLM*>(mMulti));
    mChanged.notify_all();
}

bool TransferSession::begin(const std::shared_ptr<Task>& task) {
    const Request& request = task->request;
    if (request.url.rfind("https://", 0) != 0 && request.url.rfind("http://", 0) != 0) {
        task->failure = "only http and https addresses are downloaded";
        return false;
    }
    if (!mLibrary.available() || mMulti == nullptr) {
        task->failure = mLibrary.available() ? "cannot start a transfer" : mLibrary.error();
        return false;
    }
    CURL* handle = mLibrary.easyInit();
    if (handle == nullptr) {
        task->failure = "cannot start a transfer";
        return false;
    }
    task->handle = handle;
    // An https address never continues over http; a plain one may go up to https.
    const char* protocols = request.url.rfind("https://", 0) == 0 ? "https" : "http,https";
    CURLcode code = CURLE_OK;
    auto set = [&](CURLoption option, auto value) {
        if (code == CURLE_OK) code = mLibrary.setOption(handle, option, value);
    };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PROTOCOLS_STR, protocols);
    set(CURLOPT_REDIR_PROTOCOLS_STR, protocols);
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, request.limits.maxRedirects);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(request.limits.idle.count()));
    set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.limits.idle.count()));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.limits.maxBytes));
    set(CURLOPT_BUFFERSIZE, 512L * 1024);
    set(CURLOPT_WRITEFUNCTION, &onTransferBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(task.get()));
    set(CURLOPT_HEADERFUNCTION, &onTransferHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(task.get()));
    set(CURLOPT_XFERINFOFUNCTION, &onTransferProgress);
    set(CURLOPT_XFERINFODATA, static_cast<void*>(task.get()));
    set(CURLOPT_NOPROGRESS, 0L);
    set(CURLOPT_PRIVATE, static_cast<void*>(task.get()));
    if (code != CURLE_OK) {
        task->failure = std::string("the download library refuses a setting: ") + mLibrary.easyStrerror(code);
        return false;
    }
    // The rest of a file cut short, when it came from the same address with a validator.
    const std::uint64_t present = stagedSize(task->staging);
    const auto [url, validator] = readValidator(task->staging);
    if (present > 0 && url == request.url && !validator.empty()) {
        task->offset = present;
        task->resumeAsked = true;
        task->headers = mLibrary.slistAppend(task->headers, ("Range: bytes=" + std::to_string(present) + "-").c_str());
        task->headers = mLibrary.slistAppend(task->headers, ("If-Range: " + validator).c_str());
        mLibrary.setOption(handle, CURLOPT_HTTPHEADER, task->headers);
    }
    return mLibrary.multiAddHandle(static_cast<CURLM*>(mMulti), handle) == CURLM_OK;
}

void TransferSession::end(const std::shared_ptr<Task>& task, int code) {
    Outcome outcome;
    outcome.task = task->id;
    if (task->handle != nullptr) {
        if (!task->decided && code == CURLE_OK && !decideBody(task.get())) code = CURLE_WRITE_ERROR;
        mLibrary.multiRemoveHandle(static_cast<CURLM*>(mMulti), task->handle);
        mLibrary.easyCleanup(task->handle);
        task->handle = nullptr;
    }
    mLibrary.slistFreeAll(task->headers);
    task->headers = nullptr;
    const bool closed = task->out == nullptr || std::fclose(task->out) == 0;
    // The buffer's last flush may find the disk full.
    if (!closed && outOfRoom() && task->failure.empty()) failForRoom(task.get(), "the disk is full: cannot write the download file");
    task->out = nullptr;
    outcome.status = task->status == 206 ? 200 : task->status;
    outcome.eTag = task->eTag;
    outcome.lastModified = task->lastModified;
    outcome.resumed = task->resumed;
    outcome.bytes = task->offset + task->written;
    if (task->cancelled) {
        outcome.kind = Outcome::Kind::cancelled;
        // A task cancelled while it waited for the staging file leaves the other's file alone.
        if (task->claimed) removeStaging(task->staging);
    } else if (task->decided && !task->bodyToFile && task->failure.empty() && task->status != 0) {
        // An answer other than the file: its status and first bytes say what went wrong.
        outcome.kind = Outcome::Kind::finished;
        outcome.bodyPreview = task->preview;
        removeStaging(task->staging);
    } else if (code == CURLE_OK && closed && task->failure.empty()) {
        outcome.kind = Outcome::Kind::finished;
        outcome.staged = task->staging;
        outcome.stagingHold = task->hold;
        std::error_code ignored;
        std::filesystem::remove(validatorPath(task->staging), ignored);
    } else {
        outcome.kind = Outcome::Kind::failed;
        outcome.diskFull = task->diskFull;
        if (task->diskFull && task->whole) outcome.roomNeeded = *task->whole + task->request.limits.spareBytes;
        if (!task->failure.empty()) {
            outcome.error = task->failure;
        } else if (code == CURLE_FILESIZE_EXCEEDED) {
            outcome.error = "the file is larger than " + std::to_string(task->request.limits.maxBytes) + " bytes";
        } else if (code == CURLE_OK) {
            outcome.error = "cannot write the download file";
        } else {
            // curl's own text: its error buffer may quote the address, so it is not used.
            outcome.error = mLibrary.easyStrerror(static_cast<CURLcode>(code));
        }
        // A transfer cut short keeps what came, to be resumed; anything else starts anew.
        const bool resumable = task->failure.empty() && outcome.bytes > 0 &&
                               !readValidator(task->staging).second.empty();
        if (!resumable) removeStaging(task->staging);
        KAV_LOG_WARNING("Download failed: " + outcome.error);
    }
    // A file kept to be resumed is free for the next transfer now; a staged one once the caller
    // has let go of every copy of the outcome.
    task->hold.reset();
    {
        std::lock_guard lock(mMutex);
        mTasks.erase(task->id);
        ++mEnding;
    }
    // Running until its outcome is told: a wait for no running transfer also waits for what the
    // handler hands on (a post to the main queue, say).
    if (task->handlers.done) task->handlers.done(outcome);
    std::lock_guard lock(mMutex);
    --mEnding;
}

void TransferSession::run() {
    auto* multi = static_cast<CURLM*>(mMulti);
    std::vector<std::shared_ptr<Task>> running;
    // Tasks whose staging file another transfer holds, in the order they came.
    std::vector<std::shared_ptr<Task>> waiting;
    for (;;) {
        std::deque<std::shared_ptr<Task>> incoming;
        {
            std::unique_lock lock(mMutex);
            const auto woken = [this] { return mStopping || !mIncoming.empty(); };
            if (running.empty() && waiting.empty() && !woken()) mChanged.wait(lock, woken);
            // The holder of a staging file may be another program: asked again on each turn.
            else if (running.empty() && !woken()) mChanged.wait_for(lock, std::chrono::milliseconds(100), woken);
            if (mStopping) break;
            incoming.swap(mIncoming);
        }
        waiting.insert(waiting.end(), incoming.begin(), incoming.end());
        startWaiting(waiting, running);
        for (auto it = running.begin(); it != running.end();) {
            if ((*it)->cancelled) {
                end(*it, CURLE_ABORTED_BY_CALLBACK);
                it = running.erase(it);
            } else {
                ++it;
            }
        }
        if (running.empty()) continue;
        int active = 0;
        mLibrary.multiPerform(multi, &active);
        int left = 0;
        while (CURLMsg* message = mLibrary.multiInfoRead(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            for (auto it = running.begin(); it != running.end(); ++it) {
                if ((*it)->handle != message->easy_handle) continue;
                const int code = message->data.result;
                const auto task = *it;
                running.erase(it);
                end(task, code);
                break;
            }
        }
        if (!running.empty()) mLibrary.multiPoll(multi, 100);
    }
    // The process ends: what still runs stays where it is, to be resumed at the next start.
    for (auto& task : running) {
        mLibrary.multiRemoveHandle(multi, task->handle);
        mLibrary.easyCleanup(task->handle);
        mLibrary.slistFreeAll(task->headers);
        if (task->out != nullptr) std::fclose(task->out);
    }
    if (multi != nullptr) mLibrary.multiCleanup(multi);
    std::lock_guard lock(mMutex);
    mMulti = nullptr;
}

}  // namespace platform
