/*
 * Answers whether accounts are offered, who is signed in, and sends password-reset requests. The
 * member functions find the remote database through the shared context and hand over to static
 * versions that take the database as a parameter. Without a context they fall back to an empty
 * result or do nothing.
 */
#include "accounts/UserAccount.h"

#include "container/ContainerAppSupport.h"
#include "context/Vedodurod.h"
#include "interfaces/Utils.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/Config.h"

#include "common/lang/Log.h"

namespace app {

UserAccount& UserAccount::sharedInstance() {
    // Built on the first call and kept until the program ends.
    static UserAccount shared;
    return shared;
}

bool UserAccount::hasUserAccount() const {
    auto context = Vedodurod::sharedInstance();
    // The library is tested before the configuration is read, so a context without a publication
    // answers false.
    if (!context || !context->getLibrary()) return false;
    const rizezivor::Config& config = context->getConfig();
    return config.isQelmo() && config.hasFeature(u"user-accounts") &&
           ContainerAppSupport::sharedInstance().isUsingFirebaseDatabase();
}

RemoteDBDelegate* UserAccount::contextRemote() {
    auto context = Vedodurod::sharedInstance();
    return context ? &context->getDatabaseManager() : nullptr;
}

UserAccount::UserInfo UserAccount::getUserInfo() const {
    RemoteDBDelegate* database = contextRemote();
    return database ? getUserInfo(*database) : UserInfo{};
}

UserAccount::UserInfo UserAccount::getUserInfo(RemoteDBDelegate& remote) {
    UserInfo info;
    if (!remote.isSignedIn()) return info;
    const auto user = Utils::convertToDictionary(remote.getCurrentUser());
    if (!user) return info;
    const auto text = [&](const char16_t* key) {
        auto found = user->find(common::String(key));
        // A missing key and a value that is not text both end up as "", so one bad member does not
        // spoil the other.
        auto value = found == user->end() ? std::nullopt : found->second.text();
        return value ? *value : common::String(u"");
    };
    info.name = text(u"name");
    info.email = text(u"email");
    return info;
}

void UserAccount::sendPasswordResetEmail(const common::String& emailAddress,
                                         std::function<void(std::int64_t code)> done) const {
    // Without a context nothing is sent and done is not run.
    if (RemoteDBDelegate* database = contextRemote()) sendPasswordResetEmail(*database, emailAddress, std::move(done));
}

void UserAccount::sendPasswordResetEmail(RemoteDBDelegate& remote, const common::String& emailAddress,
                                         std::function<void(std::int64_t code)> done) {
    // done is not run here either, so a caller must not wait for it after passing an empty
    // address.
    if (emailAddress.isEmpty()) return;
    remote.sendPasswordResetEmail(emailAddress, [done = std::move(done)](RemoteDBDelegate::Error error,
                                                                              std::int64_t code) {
        // The description may repeat the address: the prefix and the code only.
        if (error) KAV_LOG_INFO("sendPasswordResetEmail error: code " + std::to_string(code));
        // An error that carries the code None is reported as Other, so that None reaches the
        // caller only on success.
        if (done) done(!error ? DBErrors::None : code == DBErrors::None ? DBErrors::Other : code);
    });
}

}  // namespace app
