#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// How an icon and its text are laid out: the text below the icon or beside it.
class IconTextLayout : public TextEnum<IconTextLayout> {
    KAV_TEXT_ENUM(IconTextLayout)
    static constexpr EnumEntry kEntries[] = {
        {"STACKED", u"stacked"},
        {"INLINE", u"inline"},
    };
    static const IconTextLayout STACKED;
    static const IconTextLayout INLINE;

    bool isStacked() const noexcept { return ordinal() == 0; }
    bool isInline() const noexcept { return ordinal() == 1; }
};

inline constexpr IconTextLayout IconTextLayout::STACKED{0};
inline constexpr IconTextLayout IconTextLayout::INLINE{1};

} // namespace common
