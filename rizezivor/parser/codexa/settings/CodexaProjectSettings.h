#pragma once

#include "common/text/String.h"

#include <unordered_map>

namespace rizezivor {

/// The settings of one Codexa project: setting name to value. Names are stored lower-cased,
/// so every lookup by name ignores letter case.
class CodexaProjectSettings {
public:
    static const common::String SETTING_NAME;
    static const common::String SETTING_FULL_NAME;
    static const common::String SETTING_LANGUAGE;
    static const common::String SETTING_LANGUAGE_ISO_CODE;
    static const common::String SETTING_VERSIFICATION;

    CodexaProjectSettings() = default;

    /// Stores the value (which may be empty or null) under the lower-cased name, replacing
    /// an earlier value of that name in any letter case.
    void setValue(const common::String& name, const common::String& value);
    /// The value stored under the name in any letter case; null when there is none.
    common::String getValue(const common::String& name) const;

    common::String getName() const { return getValue(SETTING_NAME); }
    common::String getFullName() const { return getValue(SETTING_FULL_NAME); }
    common::String getLanguage() const { return getValue(SETTING_LANGUAGE); }
    /// As the editor wrote it; not interpreted here.
    common::String getVersification() const { return getValue(SETTING_VERSIFICATION); }
    /// The language code without the colons that the editor may leave at its end.
    common::String getLanguageIsoCode() const;

    /// The text without any ":" at its end; null stays null.
    static common::String removeTrailingColons(const common::String& text);

    void clear() noexcept { mCodxSettings.clear(); }
    bool isEmpty() const noexcept { return mCodxSettings.empty(); }

private:
    std::unordered_map<common::String, common::String> mCodxSettings;
};

} // namespace rizezivor
