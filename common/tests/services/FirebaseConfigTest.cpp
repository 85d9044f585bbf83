#include "common/lang/Log.h"
#include "common/services/FirebaseConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::FirebaseConfig;
using common::String;

namespace {

// The shape of an Android Firebase options file, with made-up values.
constexpr char16_t kOptions[] = uR"({
  "project_info": {
    "project_number": "612345678901",
    "firebase_url": "https:\/\/demo-reader-1a2b3.firebaseio.com",
    "project_id": "demo-reader-1a2b3",
    "storage_bucket": "demo-reader-1a2b3.appspot.com"
  },
  "client": [
    {
      "client_info": {
        "mobilesdk_app_id": "1:612345678901:android:0a1b2c3d4e5f6a7b",
        "android_client_info": { "package_name": "org.example.reader" }
      },
      "api_key": [ { "current_key": "AIzaSyDemoKeyDemoKeyDemoKeyDemoKey00000" } ]
    }
  ],
  "configuration_version": "1"
})";

constexpr char kApiKey[] = "AIzaSyDemoKeyDemoKeyDemoKeyDemoKey00000";

} // namespace

TEST(FirebaseConfigTest, NewConfigHasNoKey) {
    FirebaseConfig config;
    EXPECT_TRUE(config.getWebApiKey().isNull());
    EXPECT_FALSE(config.hasWebApiKey());
    for (const char16_t* blank : {u"", u" \t\n"}) {
        config.setWebApiKey(String(blank));
        EXPECT_FALSE(config.hasWebApiKey());
    }
    config.setWebApiKey(String(u"\u00A0")); // a Unicode space is content
    EXPECT_TRUE(config.hasWebApiKey());
    config.setWebApiKey(String(u"k-123"));
    EXPECT_EQ(config.getWebApiKey(), u"k-123");
}

TEST(FirebaseConfigTest, ServiceSwitchesFollowTheFeatureTruthRule) {
    FirebaseConfig fresh;
    EXPECT_FALSE(fresh.isUsingFirebase());

    struct Case {
        const char16_t* value;
        bool on;
    };
    const Case cases[] = {{u"yes", true}, {u"Yes", false}, {u"TRUE", true}, {u"1", true}, {u"off", false}};
    for (const auto& c : cases) {
        FirebaseConfig config;
        config.getFeatures().addOrModify(FirebaseConfig::FIREBASE_MESSAGING, String(c.value));
        EXPECT_EQ(config.isUsingFirebaseMessaging(), c.on) << String(c.value);
        EXPECT_EQ(config.isUsingFirebase(), c.on) << String(c.value);
        EXPECT_FALSE(config.isUsingFirebaseAnalytics());
    }
}

TEST(FirebaseConfigTest, Constants) {
    EXPECT_EQ(FirebaseConfig::FIREBASE_ANALYTICS, u"firebase-analytics");
    EXPECT_EQ(FirebaseConfig::FIREBASE_CRASHLYTICS, u"firebase-crashlytics");
    EXPECT_EQ(FirebaseConfig::FIREBASE_DATABASE, u"firebase-database");
    EXPECT_EQ(FirebaseConfig::FIREBASE_MESSAGING, u"firebase-messaging");
    EXPECT_EQ(FirebaseConfig::FIREBASE_IN_APP_MESSAGING, u"firebase-in-app-messaging");
    EXPECT_EQ(FirebaseConfig::ANDROID_CONFIG_FILENAME, u"google-services.json");
    EXPECT_EQ(FirebaseConfig::IOS_CONFIG_FILENAME, u"GoogleService-Info.plist");
    EXPECT_EQ(FirebaseConfig::PWA_CONFIG_FILENAME, u"firebase-config.js");
    EXPECT_EQ(FirebaseConfig::FIREBASE_MIN_SDK_VERSION, 19);
}

TEST(FirebaseConfigTest, ProjectInfoOfAnOptionsFile) {
    const String options(kOptions);
    EXPECT_EQ(FirebaseConfig::getFirebaseProjectId(options), u"demo-reader-1a2b3");
    EXPECT_EQ(FirebaseConfig::getFirebaseProjectNumber(options), u"612345678901");
    // Escapes are decoded as the JSON object's text getter does.
    EXPECT_EQ(FirebaseConfig::getFirebaseDatabaseUrl(options), u"https://demo-reader-1a2b3.firebaseio.com");
    EXPECT_EQ(FirebaseConfig::getFirebaseProjectInfo(options, String(u"storage_bucket")),
              u"demo-reader-1a2b3.appspot.com");
}

TEST(FirebaseConfigTest, MissingPartsGiveEmptyOrNull) {
    struct Case {
        String options;
        bool isNull; // else the empty text
    };
    const Case cases[] = {
        {String(), false},
        {String(u""), false},
        {String(u" \r\n\t"), false},
        {String(u"not json at all"), false},
        {String(u"{\"client\": []}"), false},                        // no project_info
        {String(u"{\"project_info\": \"abc\"}"), false},             // not an object
        {String(u"{\"project_info\": [\"project_id\"]}"), false},    // not an object
        {String(u"{\"project_info\": {\"project_number\": \"1\"}}"), true}, // lacks the key
        {String(u"{\"project_info\": {\"project_id\": {\"a\": \"b\"}}}"), true}, // not text
        {String(u"{\"project_info\": {\"project_id\": null}}"), true},
    };
    for (const Case& c : cases) {
        String id = FirebaseConfig::getFirebaseProjectId(c.options);
        EXPECT_EQ(id.isNull(), c.isNull) << c.options;
        EXPECT_TRUE(id.isEmpty()) << c.options;
    }
    EXPECT_EQ(FirebaseConfig::getFirebaseProjectId(String(u"{\"project_info\": {\"project_id\": \"abc\"}}")), u"abc");
}

TEST(FirebaseConfigTest, OptionsTextNeverReachesTheLog) {
    std::vector<std::string> lines;
    common::Log::setSink([&lines](common::LogLevel, const std::string& line) { lines.push_back(line); });
    const String options(kOptions);
    const String damaged[] = {options, options.substring(0, options.indexOf(u"api_key") + 30),
                              String(u"{\"project_info\": ") + options};
    for (const String& text : damaged) FirebaseConfig::getFirebaseProjectNumber(text);
    common::Log::setSink(nullptr);
    for (const std::string& line : lines) EXPECT_EQ(line.find(kApiKey), std::string::npos) << line;
}
