#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// What the audio player does at the end of a page or a selection. The text is the form kept
/// in the configuration's run-time values.
class AudioRepeatMode : public common::TextEnum<AudioRepeatMode> {
    KAV_TEXT_ENUM(AudioRepeatMode)
    static constexpr common::EnumEntry kEntries[] = {
        {"REPEAT_OFF_CONTINUE_TO_NEXT_PAGE", u"repeat-off-continue"},
        {"REPEAT_OFF_STOP_AT_END_OF_PAGE", u"repeat-off-stop"},
        {"REPEAT_PAGE", u"repeat-page"},
        {"REPEAT_SELECTION", u"repeat-selection"},
    };
    static const AudioRepeatMode REPEAT_OFF_CONTINUE_TO_NEXT_PAGE;
    static const AudioRepeatMode REPEAT_OFF_STOP_AT_END_OF_PAGE;
    static const AudioRepeatMode REPEAT_PAGE;
    static const AudioRepeatMode REPEAT_SELECTION;
};

inline constexpr AudioRepeatMode AudioRepeatMode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE{0};
inline constexpr AudioRepeatMode AudioRepeatMode::REPEAT_OFF_STOP_AT_END_OF_PAGE{1};
inline constexpr AudioRepeatMode AudioRepeatMode::REPEAT_PAGE{2};
inline constexpr AudioRepeatMode AudioRepeatMode::REPEAT_SELECTION{3};

} // namespace rizezivor
