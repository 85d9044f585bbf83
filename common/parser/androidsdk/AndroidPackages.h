#pragma once

#include "common/android/AndroidPackage.h"
#include "common/lang/ObjectList.h"

namespace common {

/// A list of Android SDK packages. It shares its packages with the repository they came from.
class AndroidPackages : public ObjectList<AndroidPackage> {
public:
    AndroidPackages() = default;
};

} // namespace common
