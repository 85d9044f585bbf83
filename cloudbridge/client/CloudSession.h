#pragma once

#include "cloudbridge/client/CloudOptions.h"
#include "cloudbridge/client/HttpTransport.h"
#include "cloudbridge/client/SerialWorker.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace cloudbridge {

/// The signed-in account, as the accounts service answered it. Tokens stay in memory only:
/// they are never logged nor written to a file.
struct CloudUser {
    std::string uid;
    std::string email;
    std::string displayName;
    std::string idToken;
    std::string refreshToken;
    std::chrono::steady_clock::time_point expires;
};

/// The process's cloud client: its options, transport, worker thread and signed-in user, as
/// the cloud SDK holds them for the app. Configured once by the start-up class.
class CloudSession {
public:
    static CloudSession& shared();

    void configure(CloudOptions options, std::shared_ptr<HttpTransport> transport);
    bool configured() const;
    CloudOptions options() const;
    std::shared_ptr<HttpTransport> transport() const;
    SerialWorker& worker() { return mWorker; }

    std::optional<CloudUser> user() const;
    void setUser(std::optional<CloudUser> user);
    /// Keeps the tokens and the names of the account the latest answer gave.
    void updateUser(const CloudUser& changed);
    /// Signs out when the signed-in user is still the one of `ended` (the same refresh token):
    /// a later sign-in or renewal is not undone by an older answer.
    void endSession(const CloudUser& ended);

private:
    mutable std::mutex mMutex;
    std::optional<CloudOptions> mOptions;
    std::shared_ptr<HttpTransport> mTransport;
    std::optional<CloudUser> mUser;
    SerialWorker mWorker;
};

}  // namespace cloudbridge
