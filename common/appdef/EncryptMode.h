#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The modes of encryption of the model's vocabulary. The modes have no text form.
class EncryptMode : public TextEnum<EncryptMode> {
    KAV_TEXT_ENUM(EncryptMode)
    static constexpr EnumEntry kEntries[] = {
        {"NONE", u""},
        {"SIMPLE", u""},
        {"COMPRESS", u""},
    };
    static const EncryptMode NONE;
    static const EncryptMode SIMPLE;
    static const EncryptMode COMPRESS;

    const String& getText() const = delete;
    static std::optional<EncryptMode> fromString(const String& text) = delete;
};

inline constexpr EncryptMode EncryptMode::NONE{0};
inline constexpr EncryptMode EncryptMode::SIMPLE{1};
inline constexpr EncryptMode EncryptMode::COMPRESS{2};

} // namespace common
