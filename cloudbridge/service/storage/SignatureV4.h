#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

namespace cloudbridge::service {

/// The object store's request signature (AWS Signature Version 4, header form) as the storage
/// front checks it: the Authorization header read, the canonical request rebuilt from the
/// signed headers, the signature computed under a secret and compared in constant time.
class SignatureV4 {
public:
    /// What the Authorization header names.
    struct Credential {
        std::string accessKeyId;
        std::string date;     // "YYYYMMDD"
        std::string region;
        std::string service;
        std::string signedHeaders;  // "host;x-amz-date;…", lower case, sorted
        std::string signature;      // hex
    };
    /// The parts of a request that the signature covers; header names in lower case.
    struct Request {
        std::string method;
        std::string path;  // as sent, still percent-encoded
        std::string rawQuery;
        std::map<std::string, std::string> headers;
        std::string payloadHash;  // hex SHA-256 of the body
    };

    /// None unless the header is "AWS4-HMAC-SHA256 Credential=…, SignedHeaders=…, Signature=…".
    static std::optional<Credential> read(const std::string& authorization);
    /// Why the request's signature fails under the secret, or nothing when it holds. `now`
    /// bounds "x-amz-date" to 15 minutes either side.
    static std::optional<std::string> check(const Request& request, const Credential& credential,
                                            const std::string& secret, std::chrono::system_clock::time_point now);
    /// The signature in hex of the request under the secret (for tests and the check).
    static std::string sign(const Request& request, const Credential& credential, const std::string& secret);

private:
    static std::optional<std::string> canonicalRequest(const Request& request, const Credential& credential);
};

}  // namespace cloudbridge::service
