#pragma once

#include "imprint/picture/PictureCache.h"
#include "imprint/picture/PictureFile.h"
#include "imprint/picture/PictureLimits.h"

#include "common/text/String.h"
#include "platform/net/HttpClient.h"

#include <atomic>
#include <chrono>
#include <vector>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class SerialQueue;
}

namespace imprint {

/// Fetches the pictures of the editor's views by address, once: from the cache when it holds
/// one, else read (a "file:" address or a local path) or downloaded ("https:", through the
/// project's HTTP client, which checks the peer, follows no redirect and also lets plain http
/// reach this machine's own test servers), decoded off the main thread within the picture
/// limits, cached and handed back on the main queue. A download is bounded in time (connect
/// and stall limits) and in bytes: one larger than the limit is stopped as soon as it passes
/// it. Any other scheme is refused with a reason. A load can be cancelled (a download stops at
/// once): its completion then never runs. Addresses stay out of the log. Main thread only.
class PictureLoader {
public:
    using Completion = std::function<void(std::shared_ptr<platform::Image> picture, const std::string& error)>;

    /// The handle of one load; cancelling it stops its completion.
    class Ticket {
    public:
        Ticket() = default;
        void cancel() {
            if (mCancelled) mCancelled->store(true);
            if (mTransfer) mTransfer->cancel();
        }
        bool active() const { return mCancelled && !mCancelled->load(); }

    private:
        friend class PictureLoader;
        std::shared_ptr<std::atomic<bool>> mCancelled;
        std::shared_ptr<platform::HttpTransfer> mTransfer;
    };

    /// The download's limits: connect, and the longest stall.
    static constexpr std::chrono::seconds kConnectTimeout{10}, kStallTimeout{20};

    /// Reads on the worker queue (not owned; it outlives the loader's loads).
    PictureLoader(PictureCache& cache, platform::SerialQueue& worker, PictureLimits limits = {});

    /// Why the address cannot be loaded, or none when it can.
    static std::optional<std::string> refusal(const common::String& address);
    /// Loads the picture; a cached one (or a refusal) is answered at once, before this returns.
    Ticket load(const common::String& address, Completion completion);
    /// The cache the loads fill.
    PictureCache& cache() const { return mCache; }

private:
    /// Hands a read picture (or its failure) to the completion on the main thread, caching it,
    /// unless the loader is gone or the load was cancelled meanwhile.
    void deliverLater(std::weak_ptr<bool> alive, std::shared_ptr<std::atomic<bool>> cancelled,
                      std::shared_ptr<PictureFile::Result> read, const common::String& address, Completion completion);
    void decodeLater(std::shared_ptr<std::vector<std::uint8_t>> bytes, const common::String& address,
                     std::shared_ptr<std::atomic<bool>> cancelled, Completion completion);
    void download(const common::String& address, Ticket& ticket, Completion completion);

    PictureCache& mCache;
    platform::SerialQueue& mWorker;
    PictureLimits mLimits;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace imprint
