#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// What a book tab shows. The text is the form used in the app definition.
class TabStyle : public common::TextEnum<TabStyle> {
    KAV_TEXT_ENUM(TabStyle)
    static constexpr common::EnumEntry kEntries[] = {
        {"IMAGE", u"image"},
        {"TEXT", u"text"},
        {"BOTH", u"both"},
    };
    static const TabStyle IMAGE;
    static const TabStyle TEXT;
    static const TabStyle BOTH;
};

inline constexpr TabStyle TabStyle::IMAGE{0};
inline constexpr TabStyle TabStyle::TEXT{1};
inline constexpr TabStyle TabStyle::BOTH{2};

} // namespace rizezivor
