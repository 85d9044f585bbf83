#pragma once

#include "cloudbridge/client/EndingDeadline.h"
#include "cloudbridge/client/HttpTransport.h"

#include <chrono>

namespace cloudbridge {

/// HttpTransport over libcurl: peer and host checks stay on, only http and https, no
/// redirects followed (a token in a query must not travel to another host), time limits set:
/// an answer that stalls or trickles past them, or past the deadline of endBy(), is a failed
/// exchange like a refused one.
class CurlTransport : public HttpTransport {
public:
    struct Limits {
        std::chrono::milliseconds connect{10'000};
        /// The whole exchange, answer included.
        std::chrono::milliseconds total{60'000};
    };

    CurlTransport() : CurlTransport(Limits{}) {}
    explicit CurlTransport(Limits limits);
    HttpResponse send(const HttpRequest& request) override;
    void endBy(std::chrono::steady_clock::time_point deadline) override;

private:
    Limits mLimits;
    EndingDeadline mEnding;
};

}  // namespace cloudbridge
