/*
 * Sets up the cloud client at start: finds the options file in the app bundle, applies host
 * overrides from the parameters, then gives the shared session its options, transport and keyring
 * store. A missing or unreadable file stops the set-up with false before the session is touched.
 */
#include "cloudbridge/plugin/CloudbridgeInit.h"

#include "cloudbridge/client/CloudSession.h"
#include "cloudbridge/client/CurlTransport.h"
#include "cloudbridge/client/PushId.h"
#include "cloudbridge/plugin/SecretSessionStore.h"
#include "common/lang/Log.h"

#include <filesystem>

namespace cloudbridge {

std::atomic<bool> CloudbridgeInit::sCrashCollection{true};

bool CloudbridgeInit::initializeLibrary(const platform::PluginParameters& parameters, const platform::Bundle& bundle) {
    KAV_LOG_INFO("[cloudbridgeInit] bundle=" + bundle.resourcePath);
    std::filesystem::path file = std::filesystem::path(bundle.resourcePath) / "assets" / "GoogleService-Info.plist";
    std::error_code error;
    // An empty resource path is ruled out first, since it would leave a path relative to the
    // working directory. The error_code form makes a failed lookup count as not present instead of
    // throwing.
    bool present = !bundle.resourcePath.empty() && std::filesystem::is_regular_file(file, error);
    KAV_LOG_INFO("[cloudbridgeInit] filePath=" + (present ? file.string() : std::string("(null)")));
    if (!present) return false;
    std::string fault;
    auto options = CloudOptions::fromFile(file.string(), fault);
    if (!options) {
        KAV_LOG_WARNING("[cloudbridgeInit] options not read: " + fault);
        return false;
    }
    // Comes before the options are logged, handed to the session and used to name the kept
    // session, so all three see the same hosts.
    options->applyHosts(parameters);
    KAV_LOG_INFO("[cloudbridgeInit] options=" + options->describe());
    CloudSession::shared().configure(*options, std::make_shared<CurlTransport>());
    // The desktop's keyring keeps the session between runs: a restart finds the reader signed in.
    CloudSession::shared().keepIn(std::make_shared<SecretSessionStore>(options->identityBase, options->projectId));
    setCrashlytics(parameters);
    // The installation id: made here, per run, as no installation service is reached.
    KAV_LOG_DEBUG("[cloudbridgeInit] installationId=" + PushId::make());
    return true;
}

void CloudbridgeInit::setCrashlytics(const platform::PluginParameters& parameters) {
    auto found = parameters.find(u"CrashlyticsEnabled");
    // Collection stays on unless the value is exactly "NO": a missing key, "YES" or "no" all leave
    // it on.
    sCrashCollection = !(found != parameters.end() && found->second.str() == u"NO");
}

bool CloudbridgeInit::crashCollectionEnabled() { return sCrashCollection; }

}  // namespace cloudbridge
