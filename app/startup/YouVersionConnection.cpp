/*
 * Builds the chain that serves YouVersion content: an HTTP transport, a client on top of it, and a
 * chapter manager that is published as the shared one. The constructor first settles the base
 * address and the source of admin credentials, because a permitted test address replaces both
 * together. Keys, credentials and the refusal sentence are handed over as functions, so they are
 * looked up when asked for and not while the program starts.
 */
#include "startup/YouVersionConnection.h"

#include "ApplicationCommon/SupportFolders.h"
#include "books/YouVersionBookChapters.h"
#include "container/CurlYouVersionHttp.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "common/lang/Log.h"
#include "ios/AppLibraryIOS.h"
#include "ios/Encryption.h"
#include "ios/RizezivorFactoryIOS.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/youversion/YouVersionPlatform.h"

#include <regex>

namespace app {

using common::String;
using Admin = YouVersionClient::AdminCredentials;

namespace {

/// The publication's app key, in clear or deciphered; empty without one.
String publicationAppKey() {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return String(u"");
    const auto& config = context->getLibrary()->getYouVersionConfig();
    // A key in clear wins; the factory is needed only to decipher the other form.
    if (!config.getAppKey().isEmpty()) return config.getAppKey();
    if (config.getAppKeyEncrypted().isEmpty() || !context->getFactory()) return String(u"");
    return context->getFactory()->decrypt(config.getAppKeyEncrypted());
}

/// The publication's sentence for a refusal of the platform, in the interface language.
String refusalSentence() {
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary()) return String(u"");
    return context->getString(rizezivor::RizezivorStringId::YOUVERSION_REQUEST_REFUSED);
}

/// The build's credentials, deciphered now; none when the build has none.
std::optional<Admin> buildCredentials() {
    using rizezivor::YouVersionPlatform;
    ios::Encryption cipher;
    Admin admin{cipher.decrypt(YouVersionPlatform::getEncryptedAdminAppKey()),
                cipher.decrypt(YouVersionPlatform::getEncryptedAdminDeveloperId()),
                cipher.decrypt(YouVersionPlatform::getEncryptedAdminClientSecret())};
    // The three parts are useful only together, so one empty part counts as having no credentials.
    if (admin.appKey.isEmpty() || admin.developerId.isEmpty() || admin.clientSecret.isEmpty()) return std::nullopt;
    return admin;
}

/// "key:developer:secret", each part non-empty; none otherwise.
std::optional<Admin> testCredentials(const std::string& text) {
    auto first = text.find(':');
    auto second = first == std::string::npos ? std::string::npos : text.find(':', first + 1);
    // For "k:d:s" the colons are at 1 and 3. Only the first two colons separate, so "k:d:s:t"
    // gives the secret "s:t".
    if (second == std::string::npos || first == 0 || second == first + 1 || second + 1 == text.size()) {
        return std::nullopt;
    }
    return Admin{String::fromUtf8(text.substr(0, first)), String::fromUtf8(text.substr(first + 1, second - first - 1)),
                 String::fromUtf8(text.substr(second + 1))};
}

}  // namespace

bool YouVersionConnection::isLoopbackBase(const std::string& base) {
    static const std::regex loopback("^http://127\\.0\\.0\\.1:[0-9]{1,5}$");
    return std::regex_match(base, loopback);
}

YouVersionConnection::YouVersionConnection(const std::map<std::string, std::string>& environment,
                                           bool allowTestOptions) {
    std::string base = String(rizezivor::YouVersionPlatform::YOUVERSION_PLATFORM_API).toUtf8();
    // The base is kept without its version part, the same shape as a test address, which has no
    // path. The size check keeps the subtraction from wrapping on a short text.
    if (base.size() >= 4 && base.compare(base.size() - 4, 4, "/v1/") == 0) base.resize(base.size() - 4);
    std::function<std::optional<Admin>()> admin = buildCredentials;
    bool loopback = false;
    if (auto test = environment.find(TestBaseVariable); test != environment.end()) {
        if (allowTestOptions && isLoopbackBase(test->second)) {
            base = test->second;
            loopback = true;
            std::optional<Admin> made;
            if (auto given = environment.find(TestAdminVariable); given != environment.end()) {
                made = testCredentials(given->second);
            }
            // This replaces the build's source even when no test credentials were given or they
            // were malformed, so the build's own credentials are never used with a test address.
            admin = [made] { return made; };
        } else {
            KAV_LOG_WARNING(TestBaseVariable + " ignored: test options are not allowed or it is not 127.0.0.1");
        }
    }
    // libcurl is loaded by the first request, not at start.
    CurlYouVersionHttp::Options options;
    // Plain http is opened up only after a test address was accepted above; otherwise the option
    // is set to false.
    options.allowLoopbackHttp = loopback;
    auto http = std::make_shared<CurlYouVersionHttp>(options);
    YouVersionClient::Settings clientSettings{base, publicationAppKey};
    clientSettings.refusal = refusalSentence;
    auto client = std::make_shared<YouVersionClient>(http, std::move(clientSettings));
    // If the folder cannot be had, the manager gets an empty path and is still created.
    auto support = getCreateSupportDirectory(Constants::YouVersionBiblesDirectory, false);
    YouVersionBookChapters::Settings settings{client, support.value_or(std::filesystem::path())};
    settings.admin = std::move(admin);
    settings.packageName = applicationId();
    mManager = std::make_unique<YouVersionBookChapters>(std::move(settings));
    // Only a bare pointer is shared; this object remains the owner.
    YouVersionManager::setShared(mManager.get());
}

// The shared pointer is cleared in the destructor's body, which runs before mManager is destroyed,
// so it never points to a freed manager.
YouVersionConnection::~YouVersionConnection() { YouVersionManager::setShared(nullptr); }

}  // namespace app
