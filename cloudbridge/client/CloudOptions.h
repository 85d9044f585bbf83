#pragma once

#include "platform/core/PluginInterfaces.h"

#include <optional>
#include <string>

namespace cloudbridge {

/// Where the cloud client sends its calls: the project's options from the publication's options
/// file, and the service hosts, which start-up parameters may replace (as an emulator's host
/// settings do): "CloudAuthHost", "CloudDatabaseHost", "CloudAnalyticsHost".
struct CloudOptions {
    std::string apiKey;
    std::string projectId;
    std::string databaseUrl;    // no trailing "/"
    std::string identityBase = "https://identitytoolkit.googleapis.com";
    std::string tokenBase = "https://securetoken.googleapis.com";
    std::string analyticsBase;  // empty: events are only logged

    /// Reads API_KEY, PROJECT_ID and DATABASE_URL of an XML or binary property list.
    static std::optional<CloudOptions> fromFile(const std::string& path, std::string& error);
    void applyHosts(const platform::PluginParameters& parameters);
    /// For the log: the key shown only as its length.
    std::string describe() const;
};

}  // namespace cloudbridge
