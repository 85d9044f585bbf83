/*
 * Defines the closed set of build kinds, each tied to a fixed text, and a parser that gives a
 * plain value instead of an optional. DEFAULT is a value of its own and not the fallback:
 * "default" gives DEFAULT, while an unknown text such as "apk" gives ANDROID_APK.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The kind of output a build produces.
class AppBuildType : public TextEnum<AppBuildType> {
    KAV_TEXT_ENUM(AppBuildType)
    static constexpr EnumEntry kEntries[] = {
        {"DEFAULT", u"default"},
        {"ANDROID_APK", u"android-apk"},
        {"ANDROID_APP_BUNDLE", u"android-app-bundle"},
        {"ANDROID_APP_ASSETS", u"android-app-assets"},
        {"ASSET_PACKAGE", u"asset-package"},
        {"PWA_DATA", u"pwa-data"},
        {"PWA_PREVIEW", u"pwa-preview"},
    };
    // Only declared here, since the class is still incomplete inside its own body; the definitions
    // follow it.
    static const AppBuildType DEFAULT;
    static const AppBuildType ANDROID_APK;
    static const AppBuildType ANDROID_APP_BUNDLE;
    static const AppBuildType ANDROID_APP_ASSETS;
    static const AppBuildType ASSET_PACKAGE;
    static const AppBuildType PWA_DATA;
    static const AppBuildType PWA_PREVIEW;

    /// Never none: the constant of exactly that text, else ANDROID_APK (also for null).
    static AppBuildType fromString(const String& text);
};

// Each number is the position of the constant's row in kEntries, so ANDROID_APP_BUNDLE{2} goes
// with "android-app-bundle"; inserting or moving a row means renumbering here.
inline constexpr AppBuildType AppBuildType::DEFAULT{0};
inline constexpr AppBuildType AppBuildType::ANDROID_APK{1};
inline constexpr AppBuildType AppBuildType::ANDROID_APP_BUNDLE{2};
inline constexpr AppBuildType AppBuildType::ANDROID_APP_ASSETS{3};
inline constexpr AppBuildType AppBuildType::ASSET_PACKAGE{4};
inline constexpr AppBuildType AppBuildType::PWA_DATA{5};
inline constexpr AppBuildType AppBuildType::PWA_PREVIEW{6};

} // namespace common
