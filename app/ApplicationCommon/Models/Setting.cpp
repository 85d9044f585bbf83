#include "app/ApplicationCommon/Models/Setting.h"

#include "app/ApplicationCommon/Helpers/CommonConstants.h"
#include "common/config/TranslationMappings.h"
#include "common/features/CommonFeatureName.h"
#include "common/lang/Log.h"
#include "common/settings/CommonPrefs.h"
#include "common/settings/UserPreferenceSetting.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/InterfaceLanguages.h"
#include "platform/core/UserDefaults.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

namespace app {

namespace {

common::String nonNull(const common::String& text) {
    return text.isNull() ? common::String(u"") : text;
}

common::String typeText(const common::UserPreferenceSetting& definition) {
    const auto& type = definition.getType();
    return type ? nonNull(type->getText()) : common::String(u"");
}

// "pt_BR.UTF-8@euro" -> "pt-BR"; empty for the C and POSIX locales.
std::string languageTagFromLocaleName(std::string_view name) {
    const std::string_view base = name.substr(0, name.find_first_of(".@"));
    if (base == "C" || base == "POSIX") return {};
    std::string tag(base);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
}

void addLanguage(common::StringList& languages, std::string_view localeName) {
    const std::string tag = languageTagFromLocaleName(localeName);
    if (tag.empty()) return;
    const auto text = common::String::fromUtf8(tag);
    if (std::find(languages.begin(), languages.end(), text) == languages.end()) languages.push_back(text);
}

} // namespace

Setting::Setting(const common::UserPreferenceSetting& definition, FeatureList features)
    : featureList(std::move(features)) {
    const common::String& definitionKey = definition.getKey();
    const auto feature = featureList.find(definitionKey);
    if (definitionKey.isNull() || feature == featureList.end()) {
        // Not offered on this screen: a blank setting that leaves the store alone.
        if (definition.hasSummary()) summaryString = definition.getSummary();
        return;
    }
    category = nonNull(definition.getCategory());
    title = nonNull(definition.getTitle());
    type = typeText(definition);
    key = definitionKey;
    affectedFeature = nonNull(feature->second);
    takeSummaryEntriesAndValues(definition);
    defaultValue = definition.getDefaultValue();
    applicable = true;
    if (title.isEmpty() || type.isEmpty()) {
        KAV_LOG_WARNING("setting " + key.toUtf8() + " has no title or no type in its definition");
    }
}

Setting::Setting(const common::UserPreferenceSetting& definition) {
    title = nonNull(definition.getTitle());
    type = typeText(definition);
    key = nonNull(definition.getKey());
    takeSummaryEntriesAndValues(definition);
}

Setting::~Setting() = default;

void Setting::takeSummaryEntriesAndValues(const common::UserPreferenceSetting& definition) {
    if (definition.hasSummary()) summaryString = definition.getSummary();
    if (definition.hasEntries()) entries = *definition.getEntries();
    if (definition.hasValues()) values = *definition.getValues();
}

void Setting::apply() {
    if (!applicable) return;
    const auto stored = platform::standardUserDefaults().getText(key);
    if (stored) {
        setValue(*stored, false);
        return;
    }
    if (defaultValue.isNull()) {
        KAV_LOG_WARNING("setting " + key.toUtf8() + " has no stored value and no default; left unset");
        return;
    }
    setValue(defaultValue, true);
}

std::optional<Setting::Entry> Setting::getEntry(int index) const {
    if (index < 0 || index >= static_cast<int>(entries.size()) || index >= static_cast<int>(values.size())) {
        return std::nullopt;
    }
    return Entry{getString(entries[index]), values[index]};
}

int Setting::numEntries() const {
    return static_cast<int>(entries.size());
}

void Setting::setValue(const common::String& value, bool defaultSetting) {
    if (key.isEmpty()) {
        KAV_LOG_WARNING("a setting without a key cannot store a value");
        return;
    }
    const common::String text = nonNull(value);
    platform::standardUserDefaults().set(key, platform::Value(text));
    if (key == common::CommonPrefs::PREF_INTERFACE_LANGUAGE) {
        setInterfaceLanguagePreference(text, defaultSetting);
    } else if (!affectedFeature.isEmpty()) {
        configSetFeature(affectedFeature, text);
    }
}

void Setting::setInterfaceLanguagePreference(const common::String& value, bool defaultSetting) {
    if (configHasFeature(common::CommonFeatureName::SETTINGS_INTERFACE_LANGUAGE) && !defaultSetting &&
        common::StringUtils::isNotBlank(value)) {
        getTranslationMappings().setLanguage(value);
        return;
    }
    const common::InterfaceLanguages* languages = getInterfaceLanguages();
    if (languages == nullptr) {
        // The app definition offers no interface languages: the mappings keep their language.
        KAV_LOG_WARNING("no interface languages to match the device languages against");
        return;
    }
    if (languages->isUseSystemLanguageAsDefault()) setInterfaceLanguagePreferenceToFirstMatch(languages);
}

bool Setting::setInterfaceLanguagePreferenceToFirstMatch(const common::InterfaceLanguages* languages) {
    for (const common::String& language : devicePreferredLanguages()) {
        if (setInterfaceLanguagePreferenceToLocale(language, languages)) return true;
        const common::StringList parts = common::StringUtils::split(language, u'-');
        if (!parts.empty() && setInterfaceLanguagePreferenceToLocale(parts.front(), languages)) return true;
    }
    return false;
}

bool Setting::setInterfaceLanguagePreferenceToLocale(const common::String& language,
                                                     const common::InterfaceLanguages* languages) {
    if (languages == nullptr || common::StringUtils::isBlank(language)) return false;
    const auto writingSystem = languages->getWritingSystem(language);
    if (!writingSystem) return false;
    getTranslationMappings().setLanguage(writingSystem->getCode());
    platform::standardUserDefaults().set(common::CommonPrefs::PREF_INTERFACE_LANGUAGE, platform::Value(language));
    return true;
}

common::String Setting::getValue() const {
    if (key.isEmpty()) return u"";
    return platform::standardUserDefaults().getText(key).value_or(common::String(u""));
}

common::String Setting::getValueString() const {
    const common::String value = getValue();
    if (getType() != CommonConstants::List) return value;
    const auto found = std::find(values.begin(), values.end(), value);
    const auto index = static_cast<std::size_t>(found - values.begin());
    if (found == values.end() || index >= entries.size()) return u"";
    return getString(entries[index]);
}

void Setting::setBooleanValue(bool value) {
    setValue(value ? u"true" : u"false", false);
}

bool Setting::getBooleanValue() const {
    return getValue() == u"true";
}

common::String Setting::getCategory() const {
    return category;
}

common::String Setting::getTitle() const {
    return getString(title);
}

std::optional<common::String> Setting::getSummary() const {
    if (!summaryString) return std::nullopt;
    return getString(*summaryString);
}

common::String Setting::getType() const {
    return type;
}

common::String Setting::getKey() const {
    return key;
}

common::StringList Setting::preferredLanguagesFrom(const char* language, const char* lcAll, const char* lcMessages,
                                                   const char* lang) {
    common::StringList languages;
    if (language != nullptr) {
        std::string_view list(language);
        while (!list.empty()) {
            const auto colon = list.find(':');
            addLanguage(languages, list.substr(0, colon));
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    // The locale of messages: the first of these that is set and not empty.
    for (const char* locale : {lcAll, lcMessages, lang}) {
        if (locale != nullptr && *locale != '\0') {
            addLanguage(languages, locale);
            break;
        }
    }
    return languages;
}

common::StringList Setting::devicePreferredLanguages() const {
    return preferredLanguagesFrom(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                                  std::getenv("LANG"));
}

} // namespace app
