#include "common/services/FirebaseConfig.h"

#include "common/json/JsonParser.h"
#include "common/text/StringUtils.h"

namespace common {

const String FirebaseConfig::FIREBASE_ANALYTICS(u"firebase-analytics");
const String FirebaseConfig::FIREBASE_CRASHLYTICS(u"firebase-crashlytics");
const String FirebaseConfig::FIREBASE_DATABASE(u"firebase-database");
const String FirebaseConfig::FIREBASE_MESSAGING(u"firebase-messaging");
const String FirebaseConfig::FIREBASE_IN_APP_MESSAGING(u"firebase-in-app-messaging");

const String FirebaseConfig::ANDROID_CONFIG_FILENAME(u"google-services.json");
const String FirebaseConfig::IOS_CONFIG_FILENAME(u"GoogleService-Info.plist");
const String FirebaseConfig::PWA_CONFIG_FILENAME(u"firebase-config.js");

bool FirebaseConfig::isUsingFirebase() const {
    return isUsingFirebaseAnalytics() || isUsingFirebaseCrashlytics() || isUsingFirebaseDatabase() ||
           isUsingFirebaseMessaging() || isUsingFirebaseInAppMessaging();
}

bool FirebaseConfig::hasWebApiKey() const { return StringUtils::isNotBlank(mWebApiKey); }

String FirebaseConfig::getFirebaseProjectId(const String& options) {
    return getFirebaseProjectInfo(options, String(u"project_id"));
}

String FirebaseConfig::getFirebaseProjectNumber(const String& options) {
    return getFirebaseProjectInfo(options, String(u"project_number"));
}

String FirebaseConfig::getFirebaseDatabaseUrl(const String& options) {
    return getFirebaseProjectInfo(options, String(u"firebase_url"));
}

String FirebaseConfig::getFirebaseProjectInfo(const String& options, const String& key) {
    // The options text holds the project's API keys: it is read here and never logged.
    if (StringUtils::isBlank(options)) return String(u"");
    JsonParser parser;
    std::shared_ptr<JsonObject> root = parser.parse(options);
    if (!root) return String(u"");
    std::shared_ptr<JsonObject> projectInfo = root->getValueAsObject(String(u"project_info"));
    if (!projectInfo) return String(u"");
    return projectInfo->getValueAsString(key);
}

} // namespace common
