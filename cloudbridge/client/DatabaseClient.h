#pragma once

#include "cloudbridge/client/CloudSession.h"
#include "platform/core/PluginInterfaces.h"

#include <string>
#include <vector>

namespace cloudbridge {

/// The database's REST calls, blocking on the caller's thread: one PUT per record write (the
/// record's fields replace whatever the node held) or one PATCH (they merge into it), DELETE of a node and its subtree, and the
/// ranged GET whose answer RangeOrder filters and orders. Errors are of the "database" domain.
class DatabaseClient {
public:
    explicit DatabaseClient(CloudSession& session) : mSession(session) {}

    platform::OptionalError put(const std::string& idToken, const std::string& path, const platform::RecordFields& fields,
                                bool merge = false);
    platform::OptionalError remove(const std::string& idToken, const std::string& path);
    platform::OptionalError readRange(const std::string& idToken, const std::string& path, const common::String& field,
                                      const common::String& start, const common::String& end,
                                      std::vector<platform::ValueDictionary>& records);

    /// The node's address: each segment percent-encoded; none when a segment is empty or holds
    /// one of ". $ # [ ]" or a control character, which the database refuses in keys.
    static std::optional<std::string> nodeUrl(const std::string& base, const std::string& path);

private:
    HttpResponse send(const std::string& method, const std::string& url, const std::string& body);

    CloudSession& mSession;
};

}  // namespace cloudbridge
