#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// How the lines of a text over a picture are aligned.
class TextAlignment : public TextEnum<TextAlignment> {
    KAV_TEXT_ENUM(TextAlignment)
    static constexpr EnumEntry kEntries[] = {
        {"CENTER", u"center"},
        {"LEFT", u"left"},
        {"RIGHT", u"right"},
    };
    static const TextAlignment CENTER;
    static const TextAlignment LEFT;
    static const TextAlignment RIGHT;
};

inline constexpr TextAlignment TextAlignment::CENTER{0};
inline constexpr TextAlignment TextAlignment::LEFT{1};
inline constexpr TextAlignment TextAlignment::RIGHT{2};

} // namespace common
