#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The kind of a piece of content. The video constant is named VIDIO: the name is matched
/// by valueOf and is kept as it stands; its text is "video".
class ContentType : public TextEnum<ContentType> {
    KAV_TEXT_ENUM(ContentType)
    static constexpr EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"TEXT", u"text"},
        {"IMAGE", u"image"},
        {"AUDIO", u"audio"},
        {"VIDIO", u"video"},
    };
    static const ContentType NONE;
    static const ContentType TEXT;
    static const ContentType IMAGE;
    static const ContentType AUDIO;
    static const ContentType VIDIO;
};

inline constexpr ContentType ContentType::NONE{0};
inline constexpr ContentType ContentType::TEXT{1};
inline constexpr ContentType ContentType::IMAGE{2};
inline constexpr ContentType ContentType::AUDIO{3};
inline constexpr ContentType ContentType::VIDIO{4};

} // namespace common
