#pragma once

#include "common/features/Features.h"
#include "common/text/String.h"

namespace common {

/// The Firebase settings of an app configuration: the project's web API key, the names of
/// the Firebase services an app can switch on, and readers of the project block of an
/// Android Firebase options file.
///
/// The web API key is a publication setting: it is handed to the Firebase client only and
/// never goes into a log line or an error text.
class FirebaseConfig {
public:
    // Feature names of the five Firebase services.
    static const String FIREBASE_ANALYTICS;
    static const String FIREBASE_CRASHLYTICS;
    static const String FIREBASE_DATABASE;
    static const String FIREBASE_MESSAGING;
    static const String FIREBASE_IN_APP_MESSAGING;

    // Names of the Firebase options file of each build platform.
    static const String ANDROID_CONFIG_FILENAME;
    static const String IOS_CONFIG_FILENAME;
    static const String PWA_CONFIG_FILENAME;

    /// The lowest Android SDK level that a build using Firebase needs.
    static constexpr int FIREBASE_MIN_SDK_VERSION = 19;

    /// Settings without a key and with an empty feature list.
    FirebaseConfig() = default;

    /// The feature list itself; the app definition reader adds the service switches to it.
    Features& getFeatures() { return mFeatures; }
    const Features& getFeatures() const { return mFeatures; }
    /// True when the feature exists and is on by the feature truth rule.
    bool hasFeature(const String& name) const { return mFeatures.hasFeature(name); }
    /// True when any of the five services is on.
    bool isUsingFirebase() const;
    bool isUsingFirebaseAnalytics() const { return hasFeature(FIREBASE_ANALYTICS); }
    bool isUsingFirebaseCrashlytics() const { return hasFeature(FIREBASE_CRASHLYTICS); }
    bool isUsingFirebaseDatabase() const { return hasFeature(FIREBASE_DATABASE); }
    bool isUsingFirebaseMessaging() const { return hasFeature(FIREBASE_MESSAGING); }
    bool isUsingFirebaseInAppMessaging() const { return hasFeature(FIREBASE_IN_APP_MESSAGING); }

    const String& getWebApiKey() const { return mWebApiKey; }
    void setWebApiKey(const String& key) { mWebApiKey = key; }
    /// True when the key is not blank.
    bool hasWebApiKey() const;

    /// The "project_id" of the options text's project block (see getFirebaseProjectInfo).
    static String getFirebaseProjectId(const String& options);
    /// The "project_number" of the options text's project block.
    static String getFirebaseProjectNumber(const String& options);
    /// The "firebase_url" of the options text's project block.
    static String getFirebaseDatabaseUrl(const String& options);
    /// The text value under the key in the "project_info" object of an Android options file.
    /// The empty text for a blank or unreadable options text and when there is no such object;
    /// null when the object lacks the key or its value is not text.
    static String getFirebaseProjectInfo(const String& options, const String& key);

private:
    Features mFeatures;
    String mWebApiKey;
};

} // namespace common
