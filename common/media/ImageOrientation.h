/*
 * A two-value enumeration, portrait and landscape, in which each value has a text.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The screen orientation a picture is for.
class ImageOrientation : public TextEnum<ImageOrientation> {
    KAV_TEXT_ENUM(ImageOrientation)
    static constexpr EnumEntry kEntries[] = {
        {"PORTRAIT", u"portrait"},
        {"LANDSCAPE", u"landscape"},
    };
    static const ImageOrientation PORTRAIT;
    static const ImageOrientation LANDSCAPE;
};

// Defined after the class because its type is incomplete inside its own body; 0 and 1 follow the
// order of kEntries.
inline constexpr ImageOrientation ImageOrientation::PORTRAIT{0};
inline constexpr ImageOrientation ImageOrientation::LANDSCAPE{1};

} // namespace common
