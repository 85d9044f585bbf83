#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The direction in which the app lays out its screens; the value of the feature
/// "app-layout-direction". Texts are in small letters, unlike those of TextDirection.
class AppLayoutDirection : public TextEnum<AppLayoutDirection> {
    KAV_TEXT_ENUM(AppLayoutDirection)
    static constexpr EnumEntry kEntries[] = {
        {"LEFT_TO_RIGHT", u"ltr"},
        {"RIGHT_TO_LEFT", u"rtl"},
        {"FROM_INTERFACE_LANGUAGE", u"interface-language"},
        {"FROM_TEXT", u"text"},
    };
    static const AppLayoutDirection LEFT_TO_RIGHT;
    static const AppLayoutDirection RIGHT_TO_LEFT;
    static const AppLayoutDirection FROM_INTERFACE_LANGUAGE;
    static const AppLayoutDirection FROM_TEXT;
};

inline constexpr AppLayoutDirection AppLayoutDirection::LEFT_TO_RIGHT{0};
inline constexpr AppLayoutDirection AppLayoutDirection::RIGHT_TO_LEFT{1};
inline constexpr AppLayoutDirection AppLayoutDirection::FROM_INTERFACE_LANGUAGE{2};
inline constexpr AppLayoutDirection AppLayoutDirection::FROM_TEXT{3};

} // namespace common
