#pragma once

#include "ApplicationCommon/System/NetworkMonitor.h"
#include "Downloads/FIFOQueue.h"
#include "Downloads/PendingListFile.h"

#include "common/text/String.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/net/TransferSession.h"

namespace common {
class DownloadItem;
}

namespace app {

class AppDownloadItem;
class AudioDownloadItem;
class VideoDownloadItem;

/// One event of the download manager, delivered on the main queue: a download made progress,
/// completed, failed, was cancelled (while waiting or running), or one of the two kinds no one
/// publishes (started, sessionComplete), which subscribers must still accept.
struct DownloadEvent {
    enum class DownloadEventType { progress, complete, error, started, cancelled, sessionComplete };
    /// What an error was: the transfer broke, the server answered something else than the file
    /// (a status, or a small error text), the file could not be stored, no item was current,
    /// the address could not be had, the item could not start, or the disk had no room for it.
    enum class ErrorKind { none, transfer, http, payload, move, noItem, lookup, diskFull };
    DownloadEventType type = DownloadEventType::progress;
    /// The chapter-audio item the event concerns; none for videos and archives.
    std::shared_ptr<AudioDownloadItem> item;
    /// The item the event concerns, of any kind (the same object as item for audio).
    std::shared_ptr<common::DownloadItem> download;
    /// progress: the fraction done (0 to 1) and the expected size; lengthKnown is false while
    /// the server has not said the length (the fraction is then 0 and the bar indeterminate).
    float progress = 0;
    std::int64_t expectedBytes = 0;
    bool lengthKnown = true;
    /// complete and error: the reply's entity tag and last-modified texts.
    common::String eTag{u""};
    common::String lastModified{u""};
    /// error: the failure's description, never empty, plain text; it may quote the server's
    /// body, so it is for the log: screens show `DownloadFailureText::forReader`.
    common::String error{u""};
    ErrorKind errorKind = ErrorKind::none;
    /// error of kind http: the server's status.
    long httpStatus = 0;
    /// error of kind diskFull: the free space the download needs; none when the server never
    /// said the file's length.
    std::optional<std::uint64_t> roomNeeded{};
};

/// The download events' publisher: subscribers are called on the main queue, in order of
/// subscription; one may unsubscribe itself or others while being called. Main thread only.
class DownloadPublisher {
public:
    using Subscriber = std::function<void(const DownloadEvent&)>;
    /// A subscription's number, for unsubscribe; never 0.
    std::uint64_t subscribe(Subscriber subscriber);
    void unsubscribe(std::uint64_t subscription);
    void publish(const DownloadEvent& event);

private:
    std::map<std::uint64_t, Subscriber> mSubscribers;
    std::uint64_t mLast = 0;
};

/// The app's download manager: one transfer session for the process, the queue of chapter
/// audio (worked one item at a time: a single chapter goes first, a list at the back), videos
/// and the asset archive started at once, the reader's download mode and the network test.
/// Each finished transfer is checked (status 200, no small error text, an archive's checksums),
/// put in place with one rename over the old file, recorded (chapter audio, through the audio
/// controller, only when stored, never a stream copy) and announced. Every report names the
/// item its transfer was started for: a transfer superseded by a newer one ends as cancelled
/// and cannot touch the newer item. The chapters still to download are kept on disk, so that the next start takes
/// them up again (resuming the one that ran from its part). Main thread only, except where said.
class DownloadManager {
public:
    static DownloadManager& sharedInstance();

    /// The audio download mode text: the value of the shared context's "audio-auto-download"
    /// setting when the settings screen offers one (and test is off), else the user-defaults
    /// text under "default-audio-download-mode", "prompt" when nothing is stored there.
    common::String getDownloadModeOption_test(bool test = false) const;
    void setDownloadModeOption_test(const common::String& mode, bool test = false);

    /// True when the network is reachable, and unmetered when wifiOnly. Any thread.
    bool isConnectedToNetwork(bool wifiOnly) const;
    /// Replaces the network monitor (tests); nullptr puts the system's back.
    void setNetworkMonitor(std::shared_ptr<NetworkMonitor> monitor);
    /// https with a dotted host, or plain http to this computer's 127.0.0.1 (test servers).
    static bool isValidURLStrict(const common::String& address);

    using AddressCompletion = std::function<void(const common::String& address, const common::String& error)>;
    /// The address to stream the item's file from, given to the completion before this returns:
    /// for a "download" source the source's address and the file name as one encoded segment;
    /// for a "vozo" source the audio service's answer (asked on this thread, which must not be
    /// the main one); else none and the reason. Changes no state of the manager. Any thread.
    void fetchDownloadURL_audioDownloadItem_completion(const std::shared_ptr<AudioDownloadItem>& item,
                                                       const AddressCompletion& completion) const;

    /// Puts the chapter before every waiting one; starts it when none was waiting. A chapter is
    /// fetched once: one whose transfer (or lookup) runs goes on as it is, and one that waits
    /// leaves its place for this one. The same download is the same file name, chapter, address
    /// and source.
    void downloadAudioItem(const std::shared_ptr<AudioDownloadItem>& item);
    /// Puts the chapters after the waiting ones, in order, leaving out those that run or wait
    /// already (or came earlier in the list); starts the first when no chapter waited or ran.
    void downloadAudioItems(const std::vector<std::shared_ptr<AudioDownloadItem>>& items);
    /// Starts the next waiting chapter, if any.
    void processDownloadQueue();
    /// Starts a video at once; false (nothing published) when it has no usable address or name.
    bool downloadVideo(const std::shared_ptr<VideoDownloadItem>& item);
    /// Starts the asset archive at once; false when its address is not usable.
    bool downloadAppAssets(const std::shared_ptr<AppDownloadItem>& item);
    /// Ends that archive's transfer (announced as cancelled); nothing when it is not running.
    void cancelAppAssets(const std::shared_ptr<AppDownloadItem>& item);

    /// Records a chapter's downloaded file once it is in place (the audio manager's records,
    /// above this folder: the application context installs it); a stream copy's temporary file
    /// is not recorded, nor anything without a recorder.
    using AudioFileRecorder =
        std::function<void(const std::shared_ptr<AudioDownloadItem>& item, const common::String& fullFilename)>;
    static void setAudioFileRecorder(AudioFileRecorder recorder);

    DownloadPublisher& downloadPublisher() { return mPublisher; }
    /// The queue (head first) and the chapter being fetched.
    struct DownloadItems {
        std::deque<std::shared_ptr<AudioDownloadItem>> queue;
        std::shared_ptr<AudioDownloadItem> current;
    };
    DownloadItems getDownloadItems() const;
    /// Drops the waiting chapters: each DOWNLOAD_CANCELLED now and announced as cancelled.
    void clearDownloadQueue();
    void clearQueue() { clearDownloadQueue(); }
    /// Ends the running chapter transfer (announced as cancelled, not as a failure).
    void cancelDownload();
    /// Both of the above.
    void cancelAllDownloads();
    /// Ends the chapter and video transfers and the waiting chapters, not the archive: what
    /// a switch to another publication does.
    void cancelForPublicationSwitch();
    /// A chapter waits, or one is being fetched.
    bool isDownloading() const;

    /// Where the chapters still to download are kept (tests put it in a folder of theirs);
    /// empty keeps nothing.
    void setPendingListFile(std::filesystem::path file);
    /// One waiting or running chapter as kept on disk.
    using PendingChapter = app::PendingChapter;
    /// The kept chapters, running first, then waiting, in order.
    std::vector<PendingChapter> readPendingList() const;
    /// At start: queues again the kept chapters that the maker can rebuild, in order, and
    /// removes the parts in the audio folder that none of them claims; nothing while another
    /// program over the data folder took the list up (PendingListFile::takeUp).
    void resumePendingDownloads(
        const std::function<std::shared_ptr<AudioDownloadItem>(const PendingChapter&)>& make);
    /// The same for the shared context's publication, its chapters rebuilt from its books; the
    /// list kept in the support folder "Downloads" unless a test named another.
    void resumeAtStart();

    /// The response check of a finished transfer: status 200 and no small (1 to 1023 bytes)
    /// text holding an error marker. The failure text quotes at most 200 characters.
    struct Check {
        bool success = true;
        common::String message{u""};
        DownloadEvent::ErrorKind kind = DownloadEvent::ErrorKind::none;
        long status = 0;
    };
    static Check validateDownloadStatus(long status, const std::string& bodyPreview,
                                        const std::filesystem::path& file, const common::String& name);

    /// What fetches one address into a file on a thread of its own, for tests that need no
    /// server: true, or false with the reason. Replaces the transfer session while set.
    struct FetchResult {
        bool success = false;
        common::String error{u""};
        common::String eTag{u""};
        common::String lastModified{u""};
    };
    using Progress = std::function<void(double fraction, std::int64_t bytes)>;
    using Fetcher = std::function<FetchResult(const common::String& address, const std::filesystem::path& file,
                                              const Progress& progress)>;
    void setFetcher(Fetcher fetcher);
    /// Waits (bounded) until no transfer is running off the main thread. Any thread.
    bool waitUntilIdle(std::chrono::milliseconds timeout);
    /// Replaces the transfer limits (tests); the defaults otherwise.
    void setIdleLimit(std::chrono::seconds idle) { mIdleLimit = idle; }

    /// What the session said of a transfer: progress, or its end.
    struct Report {
        bool isProgress = false;
        platform::TransferSession::Progress progress;
        platform::TransferSession::Outcome outcome;
    };

private:
    DownloadManager();
    ~DownloadManager();
    enum class Kind { audio, video, archive };
    struct Active {
        std::shared_ptr<common::DownloadItem> item;
        std::shared_ptr<AudioDownloadItem> audio;
        Kind kind = Kind::audio;
        std::filesystem::path destination;
        /// The largest file; 0 for the kind's cap.
        std::uint64_t maxBytes = 0;
    };

    std::shared_ptr<NetworkMonitor> monitor() const;
    /// The same download is the current chapter's, under way.
    bool runsAlready(const AudioDownloadItem& item) const;
    bool downloadAudioForChapter(const std::shared_ptr<AudioDownloadItem>& item);
    bool downloadFileFromURL(const std::shared_ptr<AudioDownloadItem>& item);
    bool downloadAudioFromVOZO(const std::shared_ptr<AudioDownloadItem>& item);
    void onLookup(std::uint64_t lookup, const std::shared_ptr<AudioDownloadItem>& item, const common::String& url,
                  const common::String& error);
    common::String fetchDownloadURLFromURL(const common::DownloadItem& item) const;
    /// Starts a transfer into the destination; false when no transfer can start.
    std::uint64_t startDownload(const common::String& address, Active active);
    void onReport(std::uint64_t task, const Report& report);
    void finishTransfer(std::uint64_t task, Active active, const Report& report);
    void publishDownloadFailure(const common::String& message, const std::shared_ptr<common::DownloadItem>& item,
                                const std::shared_ptr<AudioDownloadItem>& audio, DownloadEvent::ErrorKind kind,
                                const common::String& eTag = u"", const common::String& lastModified = u"",
                                long httpStatus = 0, std::optional<std::uint64_t> roomNeeded = std::nullopt);
    void post(DownloadEvent event);
    void endCurrent(const std::shared_ptr<common::DownloadItem>& item);
    void cancelTask(std::uint64_t task);
    void supersedeCurrent(const std::shared_ptr<AudioDownloadItem>& next);
    platform::TransferSession& session();
    void savePendingList() const;

    mutable std::mutex mMutex;
    mutable std::shared_ptr<NetworkMonitor> mMonitor;
    DownloadPublisher mPublisher;
    FIFOQueue<std::shared_ptr<AudioDownloadItem>> mQueue;
    /// The chapter whose transfer or lookup was started last, and that transfer's number.
    std::shared_ptr<AudioDownloadItem> mCurrent;
    std::uint64_t mAudioTask = 0;
    std::uint64_t mLookup = 0;
    std::map<std::uint64_t, Active> mActive;
    std::unique_ptr<platform::TransferSession> mSession;
    Fetcher mFetcher;
    std::map<std::uint64_t, std::shared_ptr<std::atomic<bool>>> mFetcherCancels;
    std::uint64_t mLastFetch = 1ULL << 40;
    std::atomic<int> mWorkers{0};
    /// The kept list's file, which another program over the data folder may write too.
    std::unique_ptr<PendingListFile> mPendingFile;
    std::chrono::seconds mIdleLimit{60};
};

}  // namespace app
