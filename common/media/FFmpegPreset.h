#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The encoder presets; the text is written after "-preset".
class FFmpegPreset : public TextEnum<FFmpegPreset> {
    KAV_TEXT_ENUM(FFmpegPreset)
    static constexpr EnumEntry kEntries[] = {
        {"ULTRA_FAST", u"ultrafast"},
        {"SUPER_FAST", u"superfast"},
        {"VERY_FAST", u"veryfast"},
        {"FASTER", u"faster"},
        {"FAST", u"fast"},
        {"MEDIUM", u"medium"},
        {"SLOW", u"slow"},
        {"SLOWER", u"slower"},
        {"VERY_SLOW", u"veryslow"},
    };
    static const FFmpegPreset ULTRA_FAST;
    static const FFmpegPreset SUPER_FAST;
    static const FFmpegPreset VERY_FAST;
    static const FFmpegPreset FASTER;
    static const FFmpegPreset FAST;
    static const FFmpegPreset MEDIUM;
    static const FFmpegPreset SLOW;
    static const FFmpegPreset SLOWER;
    static const FFmpegPreset VERY_SLOW;
};

inline constexpr FFmpegPreset FFmpegPreset::ULTRA_FAST{0};
inline constexpr FFmpegPreset FFmpegPreset::SUPER_FAST{1};
inline constexpr FFmpegPreset FFmpegPreset::VERY_FAST{2};
inline constexpr FFmpegPreset FFmpegPreset::FASTER{3};
inline constexpr FFmpegPreset FFmpegPreset::FAST{4};
inline constexpr FFmpegPreset FFmpegPreset::MEDIUM{5};
inline constexpr FFmpegPreset FFmpegPreset::SLOW{6};
inline constexpr FFmpegPreset FFmpegPreset::SLOWER{7};
inline constexpr FFmpegPreset FFmpegPreset::VERY_SLOW{8};

} // namespace common
