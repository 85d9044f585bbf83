/*
 * Defines the button sizes as constants numbered by their row in kEntries.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The size of the audio bar's play/pause button.
class PlayPauseButtonSize : public TextEnum<PlayPauseButtonSize> {
    KAV_TEXT_ENUM(PlayPauseButtonSize)
    static constexpr EnumEntry kEntries[] = {
        {"NORMAL", u"normal"},
        {"LARGE", u"large"},
    };
    static const PlayPauseButtonSize NORMAL;
    static const PlayPauseButtonSize LARGE;
};

// Keep number and row in step: LARGE{1} belongs to the second row, "large".
inline constexpr PlayPauseButtonSize PlayPauseButtonSize::NORMAL{0};
inline constexpr PlayPauseButtonSize PlayPauseButtonSize::LARGE{1};

} // namespace common
