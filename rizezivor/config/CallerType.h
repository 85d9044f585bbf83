/*
 * Defines a closed set of caller styles, each pairing a name with the text form used for it.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// How the page writer marks footnotes and cross references in the text.
class CallerType : public common::TextEnum<CallerType> {
    KAV_TEXT_ENUM(CallerType)
    static constexpr common::EnumEntry kEntries[] = {
        {"DEFAULT", u"default"},
        {"ABC", u"abc"},
        {"CUSTOM_SYMBOL", u"custom-symbol"},
        {"CUSTOM_SEQUENCE", u"custom-sequence"},
        {"CUSTOM_IMAGE", u"custom-image"},
    };
    // Only declared here, because the class is still incomplete at this point; the constexpr
    // definitions follow it.
    static const CallerType DEFAULT;
    static const CallerType ABC;
    static const CallerType CUSTOM_SYMBOL;
    static const CallerType CUSTOM_SEQUENCE;
    static const CallerType CUSTOM_IMAGE;
};

// Each number is the position in kEntries, so both must be reordered together.
inline constexpr CallerType CallerType::DEFAULT{0};
inline constexpr CallerType CallerType::ABC{1};
inline constexpr CallerType CallerType::CUSTOM_SYMBOL{2};
inline constexpr CallerType CallerType::CUSTOM_SEQUENCE{3};
inline constexpr CallerType CallerType::CUSTOM_IMAGE{4};

} // namespace rizezivor
