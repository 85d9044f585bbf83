#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace cloudbridge::service {

/// What one request asks, read from its method, path and raw query alone (no I/O), so that the
/// reading can be fuzzed: an accounts call, a token refresh, a database node, an analytics event,
/// an identity-pool call (POST "/"), an object for the storage front ("/s3/…"), the page of a
/// mailed link ("/__/auth/action", and any path that begins with it as a link mangled on its
/// way, its fault set). The HTTP front
/// adds the headers, the body and the sender's address.
struct ServiceRequest {
    enum class Kind { Identity, TokenRefresh, Node, Event, IdentityPool, Storage, ActionPage, Unknown };

    Kind kind = Kind::Unknown;
    std::string method;
    std::string call;   // the accounts call ("signUp", "signInWithPassword", …; "v2:revokeToken" of the API's second version)
    std::string node;   // the database node, decoded, "/"-separated, no ".json"; for the
                        // storage front "<bucket>/<key>", decoded alike
    std::map<std::string, std::string> query;  // decoded; a repeated name keeps its last value
    std::string rawPath;   // as sent, still percent-encoded
    std::string rawQuery;  // as sent
    std::map<std::string, std::string> headers;  // names in lower case; repeated ones joined by ", "
    std::string body;
    std::string peer;  // the sender's address
    std::string fault;  // why the request is malformed (a bad node path or query), answered with 400

    /// The header's value, or empty.
    std::string header(const std::string& lowerName) const;

    /// `path` as sent, still percent-encoded: it is decoded here and nowhere else. `fragment`:
    /// what the server took for a fragment after a raw "#" (none when the target held none),
    /// refused.
    static ServiceRequest parse(std::string_view method, std::string_view path, std::string_view rawQuery,
                                const char* fragment = nullptr);
    /// Percent-decoding ("+" stays "+"); none for a bad escape, a decoded NUL or text that is
    /// not UTF-8.
    static std::optional<std::string> decode(std::string_view text);
    /// The decoded value of a query or form text's parameter; a pair that does not decode is
    /// left out, and `bad` (when given) set.
    static std::map<std::string, std::string> parameters(std::string_view rawQuery, bool* bad = nullptr);
    /// A node path's segments are valid database keys (RecordKeys).
    static bool validNode(std::string_view node);
};

}  // namespace cloudbridge::service
