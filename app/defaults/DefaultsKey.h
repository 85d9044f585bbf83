#pragma once

#include "common/lang/TextEnum.h"

#include <functional>

namespace app {

/// The closed set of user-defaults keys read and written through UserDefaultsWrapper. A key
/// is its text: keys compare and hash by it, and fromString knows only the exact texts.
class DefaultsKey : public common::TextEnum<DefaultsKey> {
    KAV_TEXT_ENUM(DefaultsKey)
    static constexpr common::EnumEntry kEntries[] = {
        {"DarkModeColorThemeOverrideKey", u"DarkModeColorThemeOverrideKey"},
    };
    /// The colour theme the reader picked while the system appearance was dark; absent when
    /// the reader has not overridden the automatic choice.
    static const DefaultsKey DarkModeColorThemeOverrideKey;
};

inline constexpr DefaultsKey DefaultsKey::DarkModeColorThemeOverrideKey{0};

}  // namespace app

template <>
struct std::hash<app::DefaultsKey> {
    std::size_t operator()(const app::DefaultsKey& key) const noexcept {
        return std::hash<common::String>()(key.getText());
    }
};
