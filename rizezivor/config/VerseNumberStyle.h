#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The style of verse numbers in a collection's or book's text; END_OF_AYAH writes each number
/// in the end-of-ayah form.
class VerseNumberStyle : public common::TextEnum<VerseNumberStyle> {
    KAV_TEXT_ENUM(VerseNumberStyle)
    static constexpr common::EnumEntry kEntries[] = {
        {"DEFAULT", u"default"},
        {"END_OF_AYAH", u"end-of-ayah"},
    };
    static const VerseNumberStyle DEFAULT;
    static const VerseNumberStyle END_OF_AYAH;
};

inline constexpr VerseNumberStyle VerseNumberStyle::DEFAULT{0};
inline constexpr VerseNumberStyle VerseNumberStyle::END_OF_AYAH{1};

} // namespace rizezivor
