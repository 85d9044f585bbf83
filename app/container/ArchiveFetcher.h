#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace app {

/// What fetches a publication archive for a publication switch, without blocking: the app's
/// download manager (a higher floor) gives one, so that the archive is one download among the
/// others. Main thread only.
class ArchiveFetcher {
public:
    struct Result {
        bool success = false;
        /// The file arrived but is not a usable archive (an error text, a failed checksum, an
        /// entry that breaks a rule), as opposed to a transfer that broke or was refused.
        bool unusable = false;
        /// Why it failed, plain text without the address; empty on success.
        std::string error;
        common::String eTag{u""};
        common::String lastModified{u""};
    };
    /// The fraction done (0..1, or -1 while the size is unknown) and the bytes so far.
    using Progress = std::function<void(double fraction, std::uint64_t bytes)>;
    /// Called once on the main thread when the fetch has ended, unless it was cancelled.
    using Done = std::function<void(const Result& result)>;

    virtual ~ArchiveFetcher() = default;
    /// Starts fetching the address into the file, at most maxBytes long; the file is replaced
    /// only by a whole, checked archive. False (done never called) when it cannot start.
    virtual bool fetch(const std::string& url, const std::filesystem::path& file, std::uint64_t maxBytes,
                       Progress progress, Done done) = 0;
    /// Ends the fetch under way, if any; its done is not called.
    virtual void cancel() = 0;
};

}  // namespace app
