/*
 * Reads a build type from its text, falling back to ANDROID_APK.
 */
#include "common/build/AppBuildType.h"

namespace common {

AppBuildType AppBuildType::fromString(const String& text) {
    return TextEnum<AppBuildType>::fromString(text).value_or(ANDROID_APK);
}

} // namespace common
