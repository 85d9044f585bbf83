#pragma once

#include "cloudbridge/service/front/HttpFront.h"
#include "cloudbridge/service/base/ServiceLimits.h"

#include <optional>
#include <string>

namespace cloudbridge::service {

/// The service's command line: "--name value" pairs, each name once at most.
struct Settings {
    std::string address = "127.0.0.1";
    int port = 0;
    std::string database;
    std::string tokenKeyFile;
    std::string sendmail = "/usr/sbin/sendmail";
    std::string linkBaseUrl;  // of the mailed links; none: the listening address
    std::string apiKeyFile;
    std::string projectId = "cloudbridge";  // the ID tokens' audience
    std::string storageKeysFile;
    std::string storageEndpoint;
    std::string storageBucket;
    int storageCredentialsSeconds = 3600;
    ServiceLimits limits;
    FrontSettings front;
    int processes = 1;
    bool maxConnectionsGiven = false;  // --max-connections was asked for (its default fits the descriptor limit)

    /// The settings, or none with the reason in `error`.
    static std::optional<Settings> parse(int argc, const char* const* argv, std::string& error);
    static const char* usage();
};

}  // namespace cloudbridge::service
