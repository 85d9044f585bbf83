#pragma once

#include "common/text/String.h"

#include <map>
#include <optional>

namespace common {
class InterfaceLanguages;
class TranslationMappings;
class UserPreferenceSetting;
} // namespace common

namespace app {

/// One entry of the native settings screen, built from a library setting definition. Its current
/// value is kept as text in the standard user-defaults store under its preference key; every value
/// it stores is also pushed on, into one feature of the app configuration or, for the interface
/// language, into the interface-string mappings.
///
/// Abstract: the app's subclass supplies interface strings and access to the configuration.
/// Building a setting with a feature table is two-phase: the constructor takes the definition, and
/// the subclass's constructor calls apply() once its own state is in place, because applying the
/// stored value calls the subclass's overrides. Main thread only.
class Setting {
public:
    /// Preference key to the name of the configuration feature it sets (empty for none).
    using FeatureList = std::map<common::String, common::String>;

    /// One choice of a list setting: the text shown and the value stored.
    struct Entry {
        common::String entry;
        common::String value;
    };

    /// Builds the setting from the definition and the feature table; apply() then stores and
    /// pushes its value. A definition whose key has no entry in the table gives a blank setting
    /// (empty key, category, title and type) that never touches the user defaults.
    Setting(const common::UserPreferenceSetting& definition, FeatureList featureList);
    /// For a setting whose value lives elsewhere: title, type and key from the definition, no
    /// category, no feature; never reads or writes the user defaults by itself.
    explicit Setting(const common::UserPreferenceSetting& definition);
    virtual ~Setting();

    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

    /// The build step that applies the value: the stored text when the store holds text under the
    /// key, else the definition's default (written to the store as well). Does nothing for a blank
    /// setting or one built without a feature table.
    void apply();

    // ---- Supplied by the subclass ----

    /// The interface string for the id in the current interface language.
    virtual common::String getString(const common::String& id) const = 0;
    virtual bool configHasFeature(const common::String& feature) const = 0;
    virtual void configSetFeature(const common::String& feature, const common::String& value) = 0;
    /// The app's interface-string mappings; never absent.
    virtual common::TranslationMappings& getTranslationMappings() = 0;
    /// The app's interface languages, or null when it has none.
    virtual const common::InterfaceLanguages* getInterfaceLanguages() const = 0;

    // ---- Entries of a list setting ----

    /// The translated entry and the value at the index; none outside the entries or values.
    virtual std::optional<Entry> getEntry(int index) const;
    virtual int numEntries() const;

    // ---- Value ----

    /// Stores the value as text under the key (always, defaults included), then applies it: the
    /// interface-language key goes to setInterfaceLanguagePreference, any other key with a feature
    /// to configSetFeature. A null value is stored as the empty text. A setting without a key
    /// stores nothing (logged).
    virtual void setValue(const common::String& value, bool defaultSetting = false);

    /// Applies an interface-language value: directly when the configuration lets the reader
    /// choose the language, this is not the default and the value is not blank; otherwise the
    /// device languages are matched when the interface languages say to follow the system.
    virtual void setInterfaceLanguagePreference(const common::String& value, bool defaultSetting);
    /// Tries each device language in order, whole and then its part before the first "-"; the
    /// first that names an interface language becomes the interface language. False when none did.
    virtual bool setInterfaceLanguagePreferenceToFirstMatch(const common::InterfaceLanguages* languages);

    /// The text stored under the key; empty when nothing, or something other than text, is stored.
    virtual common::String getValue() const;
    /// The display form: for a list, the translated entry of the first value equal to the stored
    /// one (empty when none is); for other types the stored value.
    virtual common::String getValueString() const;
    virtual void setBooleanValue(bool value);
    /// True exactly when the stored value is "true" (case-sensitive).
    virtual bool getBooleanValue() const;

    // ---- Definition ----

    /// The raw, untranslated category.
    virtual common::String getCategory() const;
    /// The translated title.
    virtual common::String getTitle() const;
    /// The translated summary, or none.
    virtual std::optional<common::String> getSummary() const;
    virtual common::String getType() const;
    virtual common::String getKey() const;

    /// The device's preferred interface languages on this platform: the colon-separated
    /// LANGUAGE list, then the first of LC_ALL, LC_MESSAGES and LANG; locale names become
    /// language tags ("pt_BR.UTF-8" gives "pt-BR"), "C" and "POSIX" are skipped, repeats dropped.
    /// Each argument may be null (variable unset).
    static common::StringList preferredLanguagesFrom(const char* language, const char* lcAll,
                                                     const char* lcMessages, const char* lang);

protected:
    /// The device's preferred languages, most preferred first; from the process environment.
    virtual common::StringList devicePreferredLanguages() const;

private:
    bool setInterfaceLanguagePreferenceToLocale(const common::String& language,
                                                const common::InterfaceLanguages* languages);
    void takeSummaryEntriesAndValues(const common::UserPreferenceSetting& definition);

    common::String category{u""};
    common::String title{u""};
    common::String key{u""};
    common::String type{u""};
    common::String affectedFeature{u""};
    std::optional<common::String> summaryString;
    common::StringList entries;
    common::StringList values;
    FeatureList featureList;

    // What apply() needs of the definition, kept from construction.
    bool applicable = false;
    common::String defaultValue;
};

} // namespace app
