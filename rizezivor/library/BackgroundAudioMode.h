#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// What happens with background audio while a chapter's audio plays, with its file text.
class BackgroundAudioMode : public common::TextEnum<BackgroundAudioMode> {
    KAV_TEXT_ENUM(BackgroundAudioMode)
    static constexpr common::EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"CONTINUE_FROM_PREVIOUS", u"continue"},
        {"PLAY_FILE", u"play"},
    };
    static const BackgroundAudioMode NONE;
    static const BackgroundAudioMode CONTINUE_FROM_PREVIOUS;
    static const BackgroundAudioMode PLAY_FILE;
};

inline constexpr BackgroundAudioMode BackgroundAudioMode::NONE{0};
inline constexpr BackgroundAudioMode BackgroundAudioMode::CONTINUE_FROM_PREVIOUS{1};
inline constexpr BackgroundAudioMode BackgroundAudioMode::PLAY_FILE{2};

} // namespace rizezivor
