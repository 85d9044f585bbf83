#pragma once

#include "common/lang/TextEnum.h"

#include <optional>

namespace common {

/// The edition of the product family that an app definition belongs to. Each edition has an
/// abbreviation (its constant name, written to app definitions) and a display name.
class TomewrightProgram : public TextEnum<TomewrightProgram> {
    KAV_TEXT_ENUM(TomewrightProgram)
    // The text of each entry is the edition's abbreviation.
    static constexpr EnumEntry kEntries[] = {
        {"QELMO", u"QELMO"},
        {"TOLVE", u"TOLVE"},
        {"MIWEN", u"MIWEN"},
        {"ZEPHY", u"ZEPHY"},
    };
    static const TomewrightProgram QELMO;
    static const TomewrightProgram TOLVE;
    static const TomewrightProgram MIWEN;
    static const TomewrightProgram ZEPHY;

    const String& getText() const = delete;

    const String& getProgramAbbrev() const { return TextEnum<TomewrightProgram>::getText(); }
    const String& getProgramName() const;

    /// The edition whose abbreviation or display name equals the text exactly; else none.
    static std::optional<TomewrightProgram> fromString(const String& text);
};

inline constexpr TomewrightProgram TomewrightProgram::QELMO{0};
inline constexpr TomewrightProgram TomewrightProgram::TOLVE{1};
inline constexpr TomewrightProgram TomewrightProgram::MIWEN{2};
inline constexpr TomewrightProgram TomewrightProgram::ZEPHY{3};

} // namespace common
