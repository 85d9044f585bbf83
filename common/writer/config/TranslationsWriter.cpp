#include "common/writer/config/ConfigSections.h"
#include "common/writer/config/EscapedXml.h"

#include "common/appdef/AppConfig.h"
#include "common/config/Translation.h"
#include "common/config/TranslationMapping.h"
#include "common/config/TranslationMappings.h"
#include "common/config/Translations.h"
#include "common/writingsystem/InterfaceLanguages.h"
#include "common/writingsystem/WritingSystem.h"

namespace common {

using escapedxml::attribute;

namespace {

/// The language written for the mappings: a disabled interface language gives way to the
/// first enabled one.
String mappingsLanguageToWrite(const AppConfig& config, const TranslationMappings& mappings) {
    String language = mappings.getLanguage();
    const InterfaceLanguages& languages = config.getInterfaceLanguages();
    auto current = languages.getWritingSystem(language);
    if (current && !current->isEnabled()) {
        if (auto first = languages.getFirstEnabledWritingSystem()) return first->getCode();
    }
    return language;
}

} // namespace

void ConfigWriter::writeInterfaceLanguages() {
    const InterfaceLanguages& languages = getAppConfig().getInterfaceLanguages();
    addBlankLine();
    addLine(1, u"<interface-languages>");
    addLine(2, u"<trait name=\"use-system-language\" value=\"" +
                   booleanToString(languages.isUseSystemLanguageAsDefault()) + u"\"/>");
    addLine(2, u"<writing-systems>");
    bool first = true;
    for (const auto& language : languages) {
        if (!language->isEnabled()) continue;
        if (!first) addBlankLine();
        writeWritingSystem(3, *language, true);
        first = false;
    }
    addLine(2, u"</writing-systems>");
    addLine(1, u"</interface-languages>");
}

void ConfigWriter::writeTranslationMappings() { writeTranslationMappings(1, getAppConfig().getTranslationMappings()); }

void ConfigWriter::writeTranslationMappings(int level, TranslationMappings& mappings) {
    String language = mappingsLanguageToWrite(getAppConfig(), mappings);
    if (language != mappings.getLanguage()) mappings.setLanguage(language);
    writeTranslationMappings(level, static_cast<const TranslationMappings&>(mappings));
}

void ConfigWriter::writeTranslationMappings(int level, const TranslationMappings& mappings) {
    addBlankLine();
    addLine(level, u"<translation-mappings" + attribute(u"default-lang", mappingsLanguageToWrite(getAppConfig(), mappings)) +
                       u">");
    const LanguageSet enabled = buildSetOfEnabledLanguages();
    const String tag = getTag(ConfigTag::TRANSLATION_MAPPING);
    for (const auto& mapping : mappings) {
        addLine(level + 1, u"<" + tag + attribute(u"id", mapping->getId()) + u">");
        writeTranslations(level + 2, mapping->getTranslations(), &enabled);
        addLine(level + 1, closeTag(tag));
    }
    addLine(level, u"</translation-mappings>");
}

void ConfigWriter::writeTranslations(int level, const Translations& translations) {
    writeTranslations(level, translations, nullptr);
}

void ConfigWriter::writeTranslations(int level, const Translations& translations, const LanguageSet* languages) {
    const String tag = getTag(ConfigTag::TRANSLATION);
    for (const auto& translation : translations) {
        // The default entry is the one without a language as well as "default".
        const bool isDefault = translation->isDefault();
        if (!isTranslationNeeded(isDefault ? Translations::DEFAULT() : translation->getLanguage(), languages)) continue;
        String start = isDefault ? openTag(tag) : u"<" + tag + attribute(u"lang", translation->getLanguage()) + u">";
        addLine(level, start + encodeForXml(translation->getText()) + closeTag(tag));
    }
}

ConfigWriter::LanguageSet ConfigWriter::buildSetOfEnabledLanguages() const {
    LanguageSet languages{Translations::DEFAULT()};
    for (const auto& language : getAppConfig().getInterfaceLanguages()) {
        if (language->isEnabled()) languages.insert(language->getCode());
    }
    return languages;
}

bool ConfigWriter::isTranslationNeeded(const String& language) const { return isTranslationNeeded(language, nullptr); }

bool ConfigWriter::isTranslationNeeded(const String& language, const LanguageSet* languages) const {
    if (languages != nullptr) return languages->count(language) > 0;
    if (isForTomewright()) return true;
    if (language == Translations::DEFAULT()) return true;
    auto interfaceLanguage = getAppConfig().getInterfaceLanguages().getWritingSystem(language);
    return interfaceLanguage && interfaceLanguage->isEnabled();
}

void registerTranslationsSections(ConfigWriter::Registry& registry) {
    registry.add(22 * 100 + 80, [](ConfigWriter& writer) { writer.writeInterfaceLanguages(); });
    registry.add(22 * 100 + 90, [](ConfigWriter& writer) { writer.writeTranslationMappings(); });
}

} // namespace common
