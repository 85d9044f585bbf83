#pragma once

#include "container/ArchiveFetcher.h"
#include "container/ArchiveUnpacker.h"
#include "container/PublicationDownload.h"

#include "common/text/String.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace app {

/// Puts a downloaded publication in place of the current one as one transaction. The archive is
/// downloaded and unpacked into a fresh folder beside the AppAssets folder, checked for an app
/// definition file and recorded in "appdata.json"; only then, on the main thread, the caller's
/// reset runs and the folders are swapped by rename. Any failure before that point removes the
/// fresh folder and leaves the current publication and the reader's data as they were.
///
/// The finished AppAssets folder holds "assets" (the archive's entries and "appdata.json");
/// the archive file itself is gone.
class PublicationSwitch {
public:
    enum class Failure { None, Download, Processing };

    struct Outcome {
        Failure failure = Failure::None;
        /// What went wrong, for the log; empty on success.
        std::string error;
        bool success() const { return failure == Failure::None; }
    };

    struct Options {
        PublicationDownload::Options download;
        ArchiveUnpacker::Limits limits;
        /// Fetches the archive as "assets.zip" inside the AppAssets folder, where a cut
        /// transfer's part waits to be resumed by the next start; without one the archive is
        /// fetched on the worker by PublicationDownload. The protocols and size cap of download
        /// hold for both.
        std::shared_ptr<ArchiveFetcher> fetcher;
    };

    /// Runs on the main thread just before the swap, only after everything has been checked.
    using BeforeSwap = std::function<void()>;
    /// Main thread: fraction (0..1, -1 while unknown) and bytes so far.
    using Progress = std::function<void(double fraction, std::uint64_t bytes)>;
    /// Main thread, once per start.
    using Completion = std::function<void(const Outcome& outcome)>;

    PublicationSwitch(std::filesystem::path appAssetsFolder, Options options);
    /// Stops a transfer under way (within about a second) and discards its folder; no callback
    /// runs afterwards.
    ~PublicationSwitch();
    PublicationSwitch(const PublicationSwitch&) = delete;
    PublicationSwitch& operator=(const PublicationSwitch&) = delete;

    /// Starts the download on a worker thread; callbacks arrive through platform::mainQueue().
    /// False (nothing started) while an earlier start has not completed.
    bool start(const std::string& url, BeforeSwap beforeSwap, Progress progress, Completion completion);
    bool isRunning() const;

    /// The worker's part: download into staging/assets.zip, unpack into staging/assets, check the
    /// definition file, write the record and delete the archive. Blocking.
    static Outcome prepare(const std::string& url, const std::filesystem::path& staging, const Options& options,
                           const PublicationDownload::Progress& progress, const std::atomic<bool>* cancel);
    /// The worker's part after the archive is there: unpack it into staging/assets, check the
    /// definition file, write the record (the address and the answer's validators) and delete
    /// the archive. Blocking.
    static Outcome unpackArchive(const std::filesystem::path& archive, const std::filesystem::path& staging,
                                 const std::string& url, const common::String& eTag,
                                 const common::String& lastModified, const Options& options);
    /// True when the address's scheme is among the comma-separated protocols.
    static bool protocolAllowed(const std::string& url, const std::string& protocols);
    /// The main thread's part: runs beforeSwap and puts staging where AppAssets was. The old
    /// folder is removed afterwards.
    static Outcome commit(const std::filesystem::path& staging, const std::filesystem::path& appAssetsFolder,
                          const BeforeSwap& beforeSwap);

    /// True when the folder holds an app definition file by the context's own rule: "Config.xml",
    /// or a protected definition name.
    static bool hasDefinitionFile(const std::filesystem::path& assetsFolder);
    /// The compact JSON record {"url":..,"etag":..,"last-modified":..}.
    static std::string recordJson(const common::String& url, const common::String& eTag,
                                  const common::String& lastModified);

private:
    struct State;
    bool startFetch(const std::string& url, BeforeSwap beforeSwap, Progress progress, Completion completion);
    /// From the worker: the prepared staging folder is put in place on the main thread (unless
    /// the owner is gone or it failed, then it is removed) and the completion runs.
    static void postOutcome(const std::shared_ptr<State>& state, const Outcome& prepared,
                            const std::filesystem::path& staging, const std::filesystem::path& appAssets,
                            const BeforeSwap& beforeSwap, const Completion& completion);
    void onFetched(const std::string& url, const ArchiveFetcher::Result& result, BeforeSwap beforeSwap,
                   Completion completion);
    std::filesystem::path mAppAssetsFolder;
    Options mOptions;
    std::shared_ptr<State> mState;
    std::thread mWorker;
};

}  // namespace app
