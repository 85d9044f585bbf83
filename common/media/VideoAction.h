#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// How a video is played: in a frame on the page or on a screen of its own.
class VideoAction : public TextEnum<VideoAction> {
    KAV_TEXT_ENUM(VideoAction)
    static constexpr EnumEntry kEntries[] = {
        {"PLAY_EMBEDDED", u"play-embedded"},
        {"PLAY_OWN_SCREEN", u"play-own-screen"},
    };
    static const VideoAction PLAY_EMBEDDED;
    static const VideoAction PLAY_OWN_SCREEN;
};

inline constexpr VideoAction VideoAction::PLAY_EMBEDDED{0};
inline constexpr VideoAction VideoAction::PLAY_OWN_SCREEN{1};

} // namespace common
