#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// Whether a style applies to paragraphs, to runs of characters, or is neither.
class StyleType : public TextEnum<StyleType> {
    KAV_TEXT_ENUM(StyleType)
    static constexpr EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"PARAGRAPH_STYLE", u"paragraph"},
        {"CHARACTER_STYLE", u"character"},
    };
    static const StyleType NONE;
    static const StyleType PARAGRAPH_STYLE;
    static const StyleType CHARACTER_STYLE;
};

inline constexpr StyleType StyleType::NONE{0};
inline constexpr StyleType StyleType::PARAGRAPH_STYLE{1};
inline constexpr StyleType StyleType::CHARACTER_STYLE{2};

} // namespace common
