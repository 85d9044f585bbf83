#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// Where registered users are stored online.
class SecurityDatabasePath : public TextEnum<SecurityDatabasePath> {
    KAV_TEXT_ENUM(SecurityDatabasePath)
    static constexpr EnumEntry kEntries[] = {
        {"APP_SPECIFIC", u"app-specific"},
        {"TOP_LEVEL", u"top-level"},
    };
    /// Under the app's own path (the default).
    static const SecurityDatabasePath APP_SPECIFIC;
    /// In the shared users path.
    static const SecurityDatabasePath TOP_LEVEL;
};

inline constexpr SecurityDatabasePath SecurityDatabasePath::APP_SPECIFIC{0};
inline constexpr SecurityDatabasePath SecurityDatabasePath::TOP_LEVEL{1};

} // namespace common
