#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// Where an Android installation of the app may be placed; the texts are the values of the
/// install-location setting of the Android application manifest.
class AppInstallLocation : public TextEnum<AppInstallLocation> {
    KAV_TEXT_ENUM(AppInstallLocation)
    static constexpr EnumEntry kEntries[] = {
        {"AUTO", u"auto"},
        {"PREFER_EXTERNAL", u"preferExternal"},
        {"INTERNAL_ONLY", u"internalOnly"},
    };
    static const AppInstallLocation AUTO;
    static const AppInstallLocation PREFER_EXTERNAL;
    static const AppInstallLocation INTERNAL_ONLY;
};

inline constexpr AppInstallLocation AppInstallLocation::AUTO{0};
inline constexpr AppInstallLocation AppInstallLocation::PREFER_EXTERNAL{1};
inline constexpr AppInstallLocation AppInstallLocation::INTERNAL_ONLY{2};

} // namespace common
