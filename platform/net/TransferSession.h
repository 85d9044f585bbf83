#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace common {
class FileLock;
}

namespace platform {

class CurlLibrary;

/// The desktop's download session: files fetched over http(s) into their destinations, on one
/// worker thread that drives every transfer of the session (libcurl, loaded at first use).
///
/// A body is written to a staging file beside its destination (`stagingPath`), so that the
/// caller, once it has checked the file, puts it in place with one rename(2) (`commit`): a
/// failure keeps the old file, and no half file ever has the destination's name. A transfer
/// cut short keeps its staging file together with the answer's validator (a strong entity tag,
/// else the date), and the next transfer to the same destination from the same address asks
/// only for the rest (Range with If-Range); a server that answers 200 starts the file again.
///
/// Limits on every transfer: http and https only, also across at most a few redirects, and an
/// https address never continues over http; peers and host names always checked; an idle
/// limit (no byte for that long ends the transfer), never a total one; a size cap checked
/// against the announced length and while the body streams; the announced length must fit the
/// free space of the destination's disk, and a disk that fills while the body is written ends
/// the transfer too, each told apart from other failures. Progress is reported when the whole
/// percentage changes or 100 ms have passed, never more often. Handlers run on the worker thread.
///
/// A staging file is one transfer's at a time, across programs over one folder too: a transfer
/// holds the staging file's lock (`common::FileLock`) from its start until the last copy of its
/// outcome is gone (the caller has committed or dropped the file), and a transfer to the same
/// destination waits for it meanwhile, then starts on what the other left.
class TransferSession {
public:
    struct Limits {
        std::uint64_t maxBytes = 2ULL * 1024 * 1024 * 1024;
        std::chrono::seconds idle{60};
        long maxRedirects = 5;
        /// Free space left over beyond the announced length.
        std::uint64_t spareBytes = 16ULL * 1024 * 1024;
    };
    struct Request {
        std::string url;
        std::filesystem::path destination;
        Limits limits;
    };
    struct Progress {
        std::uint64_t task = 0;
        /// Bytes of the file present so far (a resumed part counted).
        std::uint64_t received = 0;
        /// The whole file's length; none while the server has not announced it.
        std::optional<std::uint64_t> expected;
    };
    struct Outcome {
        enum class Kind { finished, failed, cancelled };
        std::uint64_t task = 0;
        Kind kind = Kind::failed;
        /// The final answer's status; a resumed transfer that completed the file reports 200.
        long status = 0;
        std::string eTag;
        std::string lastModified;
        /// failed: why, without the address.
        std::string error;
        /// failed for want of room on the destination's disk (the announced length past its free
        /// space, or the disk full while the body was written), and then the free space a new
        /// transfer needs (the whole file and the spare room); none when no length was announced.
        bool diskFull = false;
        std::optional<std::uint64_t> roomNeeded;
        /// An answer whose status is not 200: its first bytes (at most kPreviewBytes).
        std::string bodyPreview;
        /// finished with 200: the staging file that holds the whole body, and its length.
        std::filesystem::path staged;
        std::uint64_t bytes = 0;
        bool resumed = false;
        /// The staging file's lock, held while any copy of the outcome lives, so that no other
        /// transfer to the destination writes the staged file before the caller commits it.
        std::shared_ptr<const common::FileLock> stagingHold;
    };
    struct Handlers {
        std::function<void(const Progress&)> progress;
        /// Called exactly once per started task, last; not called for tasks still running when
        /// the session is destroyed (their staging files stay, to be resumed by the next run).
        std::function<void(const Outcome&)> done;
    };

    static constexpr std::size_t kPreviewBytes = 4096;

    TransferSession();
    explicit TransferSession(const CurlLibrary& library);
    ~TransferSession();
    TransferSession(const TransferSession&) = delete;
    TransferSession& operator=(const TransferSession&) = delete;

    /// Starts a transfer and answers its task number (never 0). Any thread.
    std::uint64_t start(Request request, Handlers handlers);
    /// Ends the task: its staging file is removed and it reports `cancelled`. Any thread; an
    /// ended or unknown task is ignored.
    void cancel(std::uint64_t task);
    /// How many tasks are under way.
    std::size_t runningCount() const;

    /// Where the body for that destination is gathered: a hidden file in the same folder.
    static std::filesystem::path stagingPath(const std::filesystem::path& destination);
    /// Moves a checked staging file over its destination in one step; false with the reason
    /// when that fails, and then the old file is still there.
    static bool commit(const std::filesystem::path& staged, const std::filesystem::path& destination,
                       std::string* error = nullptr);
    /// Removes the staging files (and their validators) in the folder whose destinations are
    /// not among those kept: what a previous run left and nothing claims. A staging file whose
    /// transfer runs (in another program too) stays.
    static void removeUnclaimedStaging(const std::filesystem::path& folder,
                                       const std::vector<std::filesystem::path>& keep);

    struct Task;

private:
    void run();
    void wake();
    bool begin(const std::shared_ptr<Task>& task);
    /// Takes the staging file's lock for the task; false while another transfer holds it.
    static bool claimStaging(Task& task);
    /// Starts the tasks whose staging file is free; the others stay waiting.
    void startWaiting(std::vector<std::shared_ptr<Task>>& waiting, std::vector<std::shared_ptr<Task>>& running);
    void end(const std::shared_ptr<Task>& task, int code);

    const CurlLibrary& mLibrary;
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    std::deque<std::shared_ptr<Task>> mIncoming;
    std::map<std::uint64_t, std::shared_ptr<Task>> mTasks;
    std::size_t mEnding = 0;  // tasks whose outcome is being told: still running for runningCount
    std::uint64_t mLastId = 0;
    bool mStopping = false;
    void* mMulti = nullptr;
    std::thread mWorker;
};

}  // namespace platform
