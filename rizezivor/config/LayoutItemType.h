#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// What one pane of a layout shows. The text is the form used in the app definition.
class LayoutItemType : public common::TextEnum<LayoutItemType> {
    KAV_TEXT_ENUM(LayoutItemType)
    static constexpr common::EnumEntry kEntries[] = {
        {"MAIN", u"main"},
        {"NOTES", u"notes"},
    };
    static const LayoutItemType MAIN;
    static const LayoutItemType NOTES;
};

inline constexpr LayoutItemType LayoutItemType::MAIN{0};
inline constexpr LayoutItemType LayoutItemType::NOTES{1};

} // namespace rizezivor
