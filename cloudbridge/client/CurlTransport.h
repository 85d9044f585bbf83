#pragma once

#include "cloudbridge/client/HttpTransport.h"

namespace cloudbridge {

/// HttpTransport over libcurl: peer and host checks stay on, only http and https, no
/// redirects followed (a token in a query must not travel to another host), time limits set.
class CurlTransport : public HttpTransport {
public:
    CurlTransport();
    HttpResponse send(const HttpRequest& request) override;
};

}  // namespace cloudbridge
