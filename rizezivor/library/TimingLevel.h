#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The level that an audio timing marks: a whole verse, one phrase of a verse, or a heading.
/// NONE stands for text without timing.
class TimingLevel : public common::TextEnum<TimingLevel> {
    KAV_TEXT_ENUM(TimingLevel)
    static constexpr common::EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"VERSE_LEVEL", u"verse"},
        {"PHRASE_LEVEL", u"phrase"},
        {"HEADING_LEVEL", u"heading"},
    };
    static const TimingLevel NONE;
    static const TimingLevel VERSE_LEVEL;
    static const TimingLevel PHRASE_LEVEL;
    static const TimingLevel HEADING_LEVEL;
};

inline constexpr TimingLevel TimingLevel::NONE{0};
inline constexpr TimingLevel TimingLevel::VERSE_LEVEL{1};
inline constexpr TimingLevel TimingLevel::PHRASE_LEVEL{2};
inline constexpr TimingLevel TimingLevel::HEADING_LEVEL{3};

} // namespace rizezivor
