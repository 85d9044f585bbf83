#pragma once

#include "imprint/picture/PictureCache.h"
#include "imprint/picture/PictureLimits.h"

#include "common/text/String.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class SerialQueue;
}

namespace imprint {

/// Fetches the pictures of the editor's views by address, once: from the cache when it holds
/// one, else read and decoded off the main thread within the picture limits, cached and handed
/// back on the main queue. Only "file:" addresses and local paths are read; any other scheme is
/// refused with a reason (downloads over "https:" are not built yet), so no address can reach
/// another protocol. A load can be cancelled: its completion then never runs. Main thread only.
class PictureLoader {
public:
    using Completion = std::function<void(std::shared_ptr<platform::Image> picture, const std::string& error)>;

    /// The handle of one load; cancelling it stops its completion.
    class Ticket {
    public:
        Ticket() = default;
        void cancel() { if (mCancelled) mCancelled->store(true); }
        bool active() const { return mCancelled && !mCancelled->load(); }

    private:
        friend class PictureLoader;
        std::shared_ptr<std::atomic<bool>> mCancelled;
    };

    /// Reads on the worker queue (not owned; it outlives the loader's loads).
    PictureLoader(PictureCache& cache, platform::SerialQueue& worker, PictureLimits limits = {});

    /// Why the address cannot be loaded, or none when it can.
    static std::optional<std::string> refusal(const common::String& address);
    /// Loads the picture; a cached one (or a refusal) is answered at once, before this returns.
    Ticket load(const common::String& address, Completion completion);

private:
    PictureCache& mCache;
    platform::SerialQueue& mWorker;
    PictureLimits mLimits;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace imprint
