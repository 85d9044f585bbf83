#pragma once

#include "YouVersion/YouVersionHttp.h"

#include <atomic>
#include <cstddef>

namespace platform {
class CurlLibrary;
}

namespace app {

using platform::CurlLibrary;

/// The YouVersion client's HTTP seam over libcurl: HTTPS with certificate checks only, no
/// redirects, a connect timeout, the request's total deadline, a body cap counted as it arrives.
/// Plain http is taken only towards 127.0.0.1 and only when allowed (loopback test servers).
class CurlYouVersionHttp : public YouVersionHttp {
public:
    struct Options {
        bool allowLoopbackHttp = false;
        std::size_t maxBodyBytes = 16u << 20;
        long connectTimeoutMs = 5000;
        /// Extra certificate authority file (PEM) trusted beside the system's; empty for none.
        std::string caFile{};
    };

    explicit CurlYouVersionHttp(const CurlLibrary& library);
    CurlYouVersionHttp(const CurlLibrary& library, Options options);
    /// Over the process's shared library, loaded by the first request.
    explicit CurlYouVersionHttp(Options options);

    YouVersionHttpResponse send(const YouVersionHttpRequest& request) override;
    /// Ends running and later transfers with a transport error (shutdown).
    void cancelAll() { mCancelled = true; }

private:
    void checkAddress(const std::string& url) const;

    /// None: the process's shared library.
    const CurlLibrary* mLibrary = nullptr;
    Options mOptions;
    std::atomic<bool> mCancelled{false};
};

}  // namespace app
