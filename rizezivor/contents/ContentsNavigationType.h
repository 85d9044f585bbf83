#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// How the reader gets back from a contents screen. The text is the form used in the contents
/// file's "navigation-type" feature.
class ContentsNavigationType : public common::TextEnum<ContentsNavigationType> {
    KAV_TEXT_ENUM(ContentsNavigationType)
    static constexpr common::EnumEntry kEntries[] = {
        {"UP_NAVIGATION", u"up"},
        {"MENU_NAVIGATION", u"menu"},
    };
    static const ContentsNavigationType UP_NAVIGATION;
    static const ContentsNavigationType MENU_NAVIGATION;
};

inline constexpr ContentsNavigationType ContentsNavigationType::UP_NAVIGATION{0};
inline constexpr ContentsNavigationType ContentsNavigationType::MENU_NAVIGATION{1};

} // namespace rizezivor
