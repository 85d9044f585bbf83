#pragma once

#include "common/text/String.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace app {

/// One language of the platform's catalogue. A null text is an absent field.
struct YVLanguageItem {
    using Names = std::map<common::String, common::String>;

    common::String id;
    common::String language;
    common::String script;
    common::String scriptName;
    std::optional<std::vector<common::String>> aliases;
    /// Names of the language, by the code of the language each is written in.
    std::optional<Names> displayNames;
    std::optional<std::vector<common::String>> scripts;
    std::optional<std::vector<common::String>> variants;
    std::optional<std::vector<common::String>> countries;
    common::String textDirection;
    std::optional<std::int64_t> writingPopulation;
    std::optional<std::int64_t> speakingPopulation;
    std::optional<std::int64_t> defaultBibleId;

    /// The entry under exactly code; empty when code is blank or has none.
    static common::String getDisplayNameForCode(const Names& names, const common::String& code);
    /// The name under uiLanguageCode, else the code itself, else the "en" entry, through the
    /// localized overrides; empty without display names.
    common::String getLocalizedLanguageName(const common::String& uiLanguageCode) const;
    /// The "en" entry through the English overrides; empty when it equals localizedLanguageName
    /// with letter case ignored.
    common::String getEnglishLanguageName(const common::String& localizedLanguageName) const;
    bool isRtl() const;

    static YVLanguageItem fromJson(const nlohmann::json& object);
};

}  // namespace app
