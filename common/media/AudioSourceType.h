#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// Where an audio source's files come from. Each kind has a one-letter prefix that starts the
/// ids the source list makes ("a1", "d2") and by which audio files name their source's kind.
class AudioSourceType : public TextEnum<AudioSourceType> {
    KAV_TEXT_ENUM(AudioSourceType)
    static constexpr EnumEntry kEntries[] = {
        {"NONE", u"none"},
        {"ASSETS", u"assets"},
        {"FOLDER", u"folder"},
        {"DOWNLOAD", u"download"},
        {"VOZO", u"vozo"},
    };
    /// No source.
    static const AudioSourceType NONE;
    /// Files packaged with the app's assets.
    static const AudioSourceType ASSETS;
    /// Files in the source's folder.
    static const AudioSourceType FOLDER;
    /// Files downloaded from the source's web address.
    static const AudioSourceType DOWNLOAD;
    /// The Faith Comes By Hearing audio service.
    static const AudioSourceType VOZO;

    /// The one-letter id prefix ("h" for VOZO).
    const String& getPrefix() const;

    /// The constant whose text or prefix equals the text exactly ("f" and "folder" both give
    /// FOLDER); none for a null text or any other text.
    static std::optional<AudioSourceType> fromString(const String& text);
};

inline constexpr AudioSourceType AudioSourceType::NONE{0};
inline constexpr AudioSourceType AudioSourceType::ASSETS{1};
inline constexpr AudioSourceType AudioSourceType::FOLDER{2};
inline constexpr AudioSourceType AudioSourceType::DOWNLOAD{3};
inline constexpr AudioSourceType AudioSourceType::VOZO{4};

} // namespace common
