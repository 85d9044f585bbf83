#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// When audio downloads start.
class DownloadMode : public TextEnum<DownloadMode> {
    KAV_TEXT_ENUM(DownloadMode)
    static constexpr EnumEntry kEntries[] = {
        {"ALWAYS_PROMPT", u"prompt"},
        {"AUTOMATIC", u"auto"},
        {"AUTOMATIC_IF_WIFI", u"auto-wifi"},
    };
    /// Ask the reader before downloading audio.
    static const DownloadMode ALWAYS_PROMPT;
    /// Download audio without asking.
    static const DownloadMode AUTOMATIC;
    /// Download without asking when on Wi-Fi.
    static const DownloadMode AUTOMATIC_IF_WIFI;

    /// The constant of exactly that text; besides the texts, "true" gives AUTOMATIC and
    /// "false" ALWAYS_PROMPT (an older boolean form of the setting). None for anything else.
    static std::optional<DownloadMode> fromString(const String& text);
};

inline constexpr DownloadMode DownloadMode::ALWAYS_PROMPT{0};
inline constexpr DownloadMode DownloadMode::AUTOMATIC{1};
inline constexpr DownloadMode DownloadMode::AUTOMATIC_IF_WIFI{2};

} // namespace common
