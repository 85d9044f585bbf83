#pragma once

#include "common/text/String.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {
class CurlLibrary;
}

namespace app {

using platform::CurlLibrary;

/// Fetches one publication archive into a file over HTTP, blocking the calling thread (run it off
/// the main thread). The size is capped both by the announced length and while streaming; only
/// the allowed protocols are followed, also across redirects, so an https address cannot be
/// downgraded to http.
class PublicationDownload {
public:
    struct Options {
        std::uint64_t maxBytes = 1024ULL * 1024 * 1024;
        /// Comma-separated protocol names for the address and its redirects.
        std::string protocols = "https";
        long connectTimeoutSeconds = 30;
        /// A transfer slower than 1 byte/s for this long is given up.
        long stallTimeoutSeconds = 60;
    };

    struct Result {
        bool success = false;
        /// Why it failed (no address or query string in it); empty on success.
        std::string error;
        common::String eTag{u""};
        common::String lastModified{u""};
    };

    /// Called now and then with the fraction done (0..1, or -1 while the size is unknown) and
    /// the byte count so far; runs on the downloading thread.
    using Progress = std::function<void(double fraction, std::uint64_t bytes)>;

    /// Downloads the address into the file (replaced). A cancel flag that turns true stops the
    /// transfer with an error. On failure the file is removed.
    static Result fetch(const std::string& url, const std::filesystem::path& file, const Options& options,
                        const Progress& progress = {}, const std::atomic<bool>* cancel = nullptr);

    /// The same through the given transfer library; one that is not available fails the
    /// download with its reason and leaves the file untouched.
    static Result fetch(const CurlLibrary& library, const std::string& url, const std::filesystem::path& file,
                        const Options& options, const Progress& progress = {},
                        const std::atomic<bool>* cancel = nullptr);
};

}  // namespace app
