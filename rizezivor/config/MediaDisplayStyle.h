#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// How pictures or videos show in the text of Bible books; HIDDEN leaves them out.
class MediaDisplayStyle : public common::TextEnum<MediaDisplayStyle> {
    KAV_TEXT_ENUM(MediaDisplayStyle)
    static constexpr common::EnumEntry kEntries[] = {
        {"NORMAL", u"normal"},
        {"SMALL", u"small"},
        {"HIDDEN", u"hidden"},
    };
    static const MediaDisplayStyle NORMAL;
    static const MediaDisplayStyle SMALL;
    static const MediaDisplayStyle HIDDEN;
};

inline constexpr MediaDisplayStyle MediaDisplayStyle::NORMAL{0};
inline constexpr MediaDisplayStyle MediaDisplayStyle::SMALL{1};
inline constexpr MediaDisplayStyle MediaDisplayStyle::HIDDEN{2};

} // namespace rizezivor
