#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// Tells audio from video where one rule serves both.
class AudioVideoType : public TextEnum<AudioVideoType> {
    KAV_TEXT_ENUM(AudioVideoType)
    static constexpr EnumEntry kEntries[] = {
        {"AUDIO", u"audio"},
        {"VIDEO", u"video"},
    };
    static const AudioVideoType AUDIO;
    static const AudioVideoType VIDEO;

    constexpr bool isAudio() const noexcept { return ordinal() == 0; }
    constexpr bool isVideo() const noexcept { return ordinal() == 1; }
};

inline constexpr AudioVideoType AudioVideoType::AUDIO{0};
inline constexpr AudioVideoType AudioVideoType::VIDEO{1};

} // namespace common
