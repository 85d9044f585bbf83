#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// When the audio position bar shows: never, always, or only when the chapter's audio has no
/// timings.
class AudioSeekBarStyle : public common::TextEnum<AudioSeekBarStyle> {
    KAV_TEXT_ENUM(AudioSeekBarStyle)
    static constexpr common::EnumEntry kEntries[] = {
        {"NEVER", u"never"},
        {"SHOW_ALWAYS", u"always"},
        {"SHOW_IF_NO_TIMING_INFO", u"if-no-timing-info"},
    };
    static const AudioSeekBarStyle NEVER;
    static const AudioSeekBarStyle SHOW_ALWAYS;
    static const AudioSeekBarStyle SHOW_IF_NO_TIMING_INFO;
};

inline constexpr AudioSeekBarStyle AudioSeekBarStyle::NEVER{0};
inline constexpr AudioSeekBarStyle AudioSeekBarStyle::SHOW_ALWAYS{1};
inline constexpr AudioSeekBarStyle AudioSeekBarStyle::SHOW_IF_NO_TIMING_INFO{2};

} // namespace rizezivor
