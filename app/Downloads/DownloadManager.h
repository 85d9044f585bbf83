#pragma once

#include "ApplicationCommon/System/NetworkMonitor.h"

#include "common/text/String.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace app {

class AudioDownloadItem;

/// One event of the download manager: a download made progress, completed, failed or was
/// dropped from the queue. Delivered on the main queue.
struct DownloadEvent {
    enum class DownloadEventType { progress, complete, error, started, cancelled, sessionComplete };
    DownloadEventType type = DownloadEventType::progress;
    std::shared_ptr<AudioDownloadItem> item;
    /// progress: the fraction done (0 to 1) and the expected size in bytes.
    float progress = 0;
    std::int64_t expectedBytes = 0;
    /// complete and error: the reply's entity tag and last-modified texts.
    common::String eTag{u""};
    common::String lastModified{u""};
    /// error: the failure's description.
    common::String error{u""};
};

/// The download events' publisher: subscribers are called on the main queue, in order of
/// subscription. Main thread only.
class DownloadPublisher {
public:
    using Subscriber = std::function<void(const DownloadEvent&)>;
    /// A subscription's number, for unsubscribe; never 0.
    std::uint64_t subscribe(Subscriber subscriber);
    void unsubscribe(std::uint64_t subscription);
    /// Calls every subscriber with the event now (the manager posts it to the main queue first).
    void publish(const DownloadEvent& event);

private:
    std::map<std::uint64_t, Subscriber> mSubscribers;
    std::uint64_t mLast = 0;
};

/// The app's download manager: the reader's audio download mode, the network test, and the
/// audio download queue, worked one file at a time on a thread of its own. A finished file is
/// stored in the "Audio" folder under the item's download file name, recorded through the
/// audio controller (processDownloadedFile) and announced. One per process; main thread only,
/// except where said.
class DownloadManager {
public:
    static DownloadManager& sharedInstance();

    /// The audio download mode text: the value of the shared context's "audio-auto-download"
    /// setting when the settings screen offers one (and test is off), else the user-defaults
    /// text under "default-audio-download-mode", "prompt" when nothing is stored there. The
    /// text is not checked against the known modes.
    common::String getDownloadModeOption_test(bool test = false) const;
    /// Stores the mode in the same place reading takes it from.
    void setDownloadModeOption_test(const common::String& mode, bool test = false);

    /// True when the network is reachable over Wi-Fi, or over mobile data unless wifiOnly.
    /// False without a connection.
    bool isConnectedToNetwork(bool wifiOnly) const;

    /// Replaces the network monitor (tests); nullptr puts the system's back.
    void setNetworkMonitor(std::shared_ptr<NetworkMonitor> monitor);

    using AddressCompletion = std::function<void(const common::String& address, const common::String& error)>;
    /// The address to stream or download the item's file from, given to the completion before
    /// this returns: for a "download" source the file's own address (or the source's address
    /// and the file name); the streaming service of a "vozo" source is not reachable from here,
    /// and any other kind of source has no address: the completion then gets none and the
    /// reason. Any thread.
    void fetchDownloadURL_audioDownloadItem_completion(const std::shared_ptr<AudioDownloadItem>& item,
                                                       const AddressCompletion& completion) const;
    /// Puts the item at the head of the queue and starts working the queue when it was idle.
    void downloadAudioItem(const std::shared_ptr<AudioDownloadItem>& item);
    DownloadPublisher& downloadPublisher() { return mPublisher; }
    /// The queue (head first) and the download now running.
    struct DownloadItems {
        std::deque<std::shared_ptr<AudioDownloadItem>> queue;
        std::shared_ptr<AudioDownloadItem> current;
    };
    DownloadItems getDownloadItems() const;
    /// Drops the queued downloads (each announced as cancelled); the running one goes on.
    void clearQueue();

    /// What fetches one address into a file (off the main thread): true, or false with the
    /// reason. The real one is libcurl; tests replace it.
    struct FetchResult {
        bool success = false;
        common::String error{u""};
        common::String eTag{u""};
        common::String lastModified{u""};
    };
    using Progress = std::function<void(double fraction, std::int64_t bytes)>;
    using Fetcher = std::function<FetchResult(const common::String& address, const std::filesystem::path& file,
                                              const Progress& progress)>;
    /// Replaces the fetcher (tests); an empty function puts the real one back.
    void setFetcher(Fetcher fetcher);
    /// Waits (bounded) until the worker has stopped: tests, and the end of the process.
    bool waitUntilIdle(std::chrono::milliseconds timeout);

private:
    DownloadManager() = default;
    std::shared_ptr<NetworkMonitor> monitor() const;
    void workQueue();
    void downloadOne(const std::shared_ptr<AudioDownloadItem>& item);
    void post(DownloadEvent event);

    mutable std::mutex mMutex;
    mutable std::shared_ptr<NetworkMonitor> mMonitor;
    DownloadPublisher mPublisher;
    std::deque<std::shared_ptr<AudioDownloadItem>> mQueue;
    std::shared_ptr<AudioDownloadItem> mCurrent;
    bool mWorking = false;
    Fetcher mFetcher;
};

}  // namespace app
