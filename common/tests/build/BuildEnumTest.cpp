/*
 * Checks the build enumerations through the shared table walker and then the lookup rules that
 * differ between them. Container type and install location give no value for an unknown text,
 * build type falls back to a fixed constant, and a program is found by either of two names.
 * Matching is case-sensitive throughout.
 */
#include "common/build/AppBuildType.h"
#include "common/build/AppContainerType.h"
#include "common/build/AppInstallLocation.h"
#include "common/build/AppPlatform.h"
#include "common/build/TomewrightProgram.h"
#include "common/tests/appdef/TextEnumChecks.h"

#include <gtest/gtest.h>

#include <unordered_set>

using common::String;

TEST(BuildEnumTest, ConstantTables) {
    enumtest::expectConstants<common::AppContainerType>(
        {{"DEDICATED", u"dedicated"}, {"CONTAINER", u"container"}, {"ASSETS", u"assets"}});
    // Rows without a text suit a type that has no getText(); the walker then leaves out the text
    // and fromString checks.
    enumtest::expectConstants<common::AppPlatform>({{"ANDROID"}, {"IOS"}, {"PWA"}});
    enumtest::expectConstants<common::AppInstallLocation>(
        {{"AUTO", u"auto"}, {"PREFER_EXTERNAL", u"preferExternal"}, {"INTERNAL_ONLY", u"internalOnly"}});
    enumtest::expectConstants<common::AppBuildType>({{"DEFAULT", u"default"},
                                                     {"ANDROID_APK", u"android-apk"},
                                                     {"ANDROID_APP_BUNDLE", u"android-app-bundle"},
                                                     {"ANDROID_APP_ASSETS", u"android-app-assets"},
                                                     {"ASSET_PACKAGE", u"asset-package"},
                                                     {"PWA_DATA", u"pwa-data"},
                                                     {"PWA_PREVIEW", u"pwa-preview"}});
    enumtest::expectConstants<common::TomewrightProgram>({{"QELMO"}, {"TOLVE"}, {"MIWEN"}, {"ZEPHY"}});
    // valueOf takes the constant's name, not its text or a lower-case form: ANDROID_APK would be
    // found, "android-apk" must throw.
    enumtest::expectValueOfFails<common::AppPlatform>("android");
    enumtest::expectValueOfFails<common::AppBuildType>("android-apk");
}

TEST(BuildEnumTest, ExactLookupsGiveNoneForOtherTexts) {
    EXPECT_FALSE(common::AppContainerType::fromString(String(u"Assets")).has_value());
    EXPECT_FALSE(common::AppContainerType::fromString(String()).has_value());
    EXPECT_FALSE(common::AppInstallLocation::fromString(String(u"preferexternal")).has_value());
    EXPECT_FALSE(common::AppInstallLocation::fromString(String(u"")).has_value());
}

TEST(BuildEnumTest, BuildTypeFallsBackToAndroidApk) {
    using common::AppBuildType;
    EXPECT_EQ(AppBuildType::fromString(String(u"default")), AppBuildType::DEFAULT);
    EXPECT_EQ(AppBuildType::fromString(String(u"pwa-preview")), AppBuildType::PWA_PREVIEW);
    // An unknown text cannot be noticed from the result, since it gives ANDROID_APK like the real
    // "android-apk". The constant's own name "DEFAULT" is not its text "default", so it too ends
    // up as ANDROID_APK, not as DEFAULT.
    for (const String& text : {String(u""), String(), String(u"apk"), String(u"Default"), String(u"DEFAULT")}) {
        EXPECT_EQ(AppBuildType::fromString(text), AppBuildType::ANDROID_APK) << text;
    }
}

TEST(BuildEnumTest, ProgramByAbbreviationOrDisplayName) {
    using common::TomewrightProgram;
    std::unordered_set<String> names;
    for (const TomewrightProgram& program : TomewrightProgram::values()) {
        SCOPED_TRACE(std::string(program.name()));
        EXPECT_EQ(program.getProgramAbbrev(), String::fromAscii(program.name()));
        EXPECT_FALSE(program.getProgramName().isEmpty());
        EXPECT_NE(program.getProgramName(), program.getProgramAbbrev());
        // fromString accepts display names, so two programs sharing one could not both be found by
        // it.
        EXPECT_TRUE(names.insert(program.getProgramName()).second);
        EXPECT_EQ(TomewrightProgram::fromString(program.getProgramAbbrev()), program);
        EXPECT_EQ(TomewrightProgram::fromString(program.getProgramName()), program);
        // This also limits which display names can be chosen: a name such as "Tolve" would become
        // "TOLVE" in upper case, match the abbreviation and fail here.
        EXPECT_FALSE(TomewrightProgram::fromString(program.getProgramName().toUpperCase()).has_value());
    }
    EXPECT_EQ(TomewrightProgram::fromString(String(u"TOLVE")), TomewrightProgram::TOLVE);
    EXPECT_FALSE(TomewrightProgram::fromString(String(u"tolve")).has_value());
    EXPECT_FALSE(TomewrightProgram::fromString(String(u"")).has_value());
    EXPECT_FALSE(TomewrightProgram::fromString(String()).has_value());
}
