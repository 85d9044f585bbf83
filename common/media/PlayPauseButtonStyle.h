/*
 * Defines the button looks as constants that pair a number with a row of kEntries.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The look of the audio bar's play/pause button.
class PlayPauseButtonStyle : public TextEnum<PlayPauseButtonStyle> {
    KAV_TEXT_ENUM(PlayPauseButtonStyle)
    static constexpr EnumEntry kEntries[] = {
        {"ARROW", u"arrow"},
        {"FILLED_CIRCLE", u"filled-circle"},
        {"OUTLINE_CIRCLE", u"outline-circle"},
    };
    // Only declared here, since the class is incomplete inside its own body; the values follow
    // below it.
    static const PlayPauseButtonStyle ARROW;
    static const PlayPauseButtonStyle FILLED_CIRCLE;
    static const PlayPauseButtonStyle OUTLINE_CIRCLE;
};

inline constexpr PlayPauseButtonStyle PlayPauseButtonStyle::ARROW{0};
// Row 1, counted from 0, has the text "filled-circle".
inline constexpr PlayPauseButtonStyle PlayPauseButtonStyle::FILLED_CIRCLE{1};
inline constexpr PlayPauseButtonStyle PlayPauseButtonStyle::OUTLINE_CIRCLE{2};

} // namespace common
