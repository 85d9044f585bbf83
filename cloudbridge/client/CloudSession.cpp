#include "cloudbridge/client/CloudSession.h"

namespace cloudbridge {

CloudSession& CloudSession::shared() {
    static CloudSession session;
    return session;
}

void CloudSession::configure(CloudOptions options, std::shared_ptr<HttpTransport> transport) {
    std::lock_guard lock(mMutex);
    mOptions = std::move(options);
    mTransport = std::move(transport);
}

bool CloudSession::configured() const {
    std::lock_guard lock(mMutex);
    return mOptions.has_value() && mTransport;
}

CloudOptions CloudSession::options() const {
    std::lock_guard lock(mMutex);
    return mOptions.value_or(CloudOptions{});
}

std::shared_ptr<HttpTransport> CloudSession::transport() const {
    std::lock_guard lock(mMutex);
    return mTransport;
}

std::optional<CloudUser> CloudSession::user() const {
    std::lock_guard lock(mMutex);
    return mUser;
}

void CloudSession::setUser(std::optional<CloudUser> user) {
    std::lock_guard lock(mMutex);
    mUser = std::move(user);
}

void CloudSession::updateUser(const CloudUser& changed) {
    std::lock_guard lock(mMutex);
    if (!mUser || mUser->uid != changed.uid) return;
    mUser = changed;
}

void CloudSession::endSession(const CloudUser& ended) {
    std::lock_guard lock(mMutex);
    if (mUser && mUser->uid == ended.uid && mUser->refreshToken == ended.refreshToken) mUser.reset();
}

}  // namespace cloudbridge
