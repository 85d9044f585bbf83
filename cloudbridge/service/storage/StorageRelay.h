#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <string>

namespace cloudbridge::service {

/// Puts objects into the object store (OpenStack Swift, over its own API, libcurl) under the
/// store's own long-lived keys: the one place those keys are used. A put is conditional
/// ("If-None-Match: *"), so that the store itself refuses a key that exists, in the same step
/// as it stores. The keys sign in at "<endpoint>/auth/v1.0" for a token and the account's
/// address, which are kept until the store refuses the token. Blocking, bounded in time and cut
/// at once when its caller asks (a stop); safe to use from several threads.
class StorageRelay {
public:
    /// The most a connection to the store and a whole request to it (its connection too) may take.
    static constexpr std::chrono::seconds ConnectLimit{5};
    static constexpr std::chrono::seconds TransferLimit{30};
    /// The most putNew may take: a sign-in and the put, twice when the store refused the token.
    static constexpr std::chrono::seconds LongestPut = 4 * TransferLimit;

    struct Target {
        std::string endpoint;  // "http://host:port" of the store
        std::string user;      // "account:user"
        std::string key;
    };
    struct Outcome {
        int status = 0;       // the store's HTTP status; 0 when it was not reached
        std::string detail;   // why it was not stored: libcurl's reason when not reached, else the store's answer
    };

    explicit StorageRelay(Target target) : mTarget(std::move(target)) {}
    StorageRelay(StorageRelay&& other) noexcept : mTarget(std::move(other.mTarget)) {}

    /// Whether a put under way is to end now: asked before each request and as each waits.
    using Cut = std::function<bool()>;

    /// The object stored unless its key exists: 201 when stored, 412 when the key exists; status 0
    /// when `cut` ended it.
    Outcome putNew(const std::string& bucket, const std::string& key, const std::string& contentType,
                   const std::string& body, const Cut& cut) const;

private:
    struct Session {
        std::string token;
        std::string storageUrl;  // the account's objects are "<storageUrl>/<bucket>/<key>"
    };
    /// Which session a put is tried under: the one kept, or a new one (the kept one's token
    /// expired).
    enum class Token { Kept, Renewed };
    /// The kept session, or a new one (a status other than 200 when the store gave none).
    Outcome session(Session& session, Token token, const Cut& cut) const;
    Outcome send(const Session& session, const std::string& bucket, const std::string& key,
                 const std::string& contentType, const std::string& body, const Cut& cut) const;

    Target mTarget;
    mutable std::mutex mMutex;
    mutable Session mSession;
};

}  // namespace cloudbridge::service
