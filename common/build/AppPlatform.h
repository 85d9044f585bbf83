#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The platform an app runs on. The platforms have no text form.
class AppPlatform : public TextEnum<AppPlatform> {
    KAV_TEXT_ENUM(AppPlatform)
    static constexpr EnumEntry kEntries[] = {
        {"ANDROID", u""},
        {"IOS", u""},
        {"PWA", u""},
    };
    static const AppPlatform ANDROID;
    static const AppPlatform IOS;
    static const AppPlatform PWA;

    const String& getText() const = delete;
    static std::optional<AppPlatform> fromString(const String& text) = delete;
};

inline constexpr AppPlatform AppPlatform::ANDROID{0};
inline constexpr AppPlatform AppPlatform::IOS{1};
inline constexpr AppPlatform AppPlatform::PWA{2};

} // namespace common
