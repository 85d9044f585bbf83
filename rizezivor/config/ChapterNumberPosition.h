#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// Where the chapter page writer puts the chapter number. NONE and INHERIT get no handling of
/// their own; DROP_CAP writes the number as a drop capital before the chapter's first text.
class ChapterNumberPosition : public common::TextEnum<ChapterNumberPosition> {
    KAV_TEXT_ENUM(ChapterNumberPosition)
    static constexpr common::EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"TOP_OF_PAGE", u"top"},
        {"DROP_CAP", u"drop-cap"},
        {"INHERIT", u"inherit"},
    };
    static const ChapterNumberPosition NONE;
    static const ChapterNumberPosition TOP_OF_PAGE;
    static const ChapterNumberPosition DROP_CAP;
    static const ChapterNumberPosition INHERIT;
};

inline constexpr ChapterNumberPosition ChapterNumberPosition::NONE{0};
inline constexpr ChapterNumberPosition ChapterNumberPosition::TOP_OF_PAGE{1};
inline constexpr ChapterNumberPosition ChapterNumberPosition::DROP_CAP{2};
inline constexpr ChapterNumberPosition ChapterNumberPosition::INHERIT{3};

} // namespace rizezivor
