#include "common/config/TranslationMappings.h"

#include "common/text/StringUtils.h"

#include <algorithm>

namespace common {

TranslationMappings::TranslationMappings() : mLanguage(u"en"), mLanguages(String(u"")) {}

void TranslationMappings::copyFrom(const TranslationMappings* other) {
    if (other == nullptr || other == this) return;
    setLanguage(other->getLanguage());
    mLanguages.copyFrom(&other->mLanguages);
    clear();
    for (const auto& mapping : *other) add(mapping->getId())->copyFrom(mapping.get());
}

void TranslationMappings::initLookup() { mLookup.clear(); }

void TranslationMappings::clear() {
    ObjectList<TranslationMapping>::clear();
    mLookup.clear();
}

TranslationMappings::MappingPtr TranslationMappings::add(const String& id) {
    auto mapping = std::make_shared<TranslationMapping>(id);
    ObjectList<TranslationMapping>::add(mapping);
    if (!id.isNull()) mLookup[id] = mapping;
    return mapping;
}

TranslationMappings::MappingPtr TranslationMappings::getMapping(const String& id) const {
    if (id.isNull()) return nullptr;
    auto found = mLookup.find(id);
    if (found != mLookup.end()) return found->second;
    for (const auto& mapping : mItems) {
        if (!mapping->getId().isNull() && mapping->getId().equalsIgnoreCase(id)) return mapping;
    }
    return nullptr;
}

TranslationMappings::MappingPtr TranslationMappings::getOrAdd(const String& id) {
    MappingPtr mapping = getMapping(id);
    return mapping ? mapping : add(id);
}

void TranslationMappings::removeMapping(const String& id) {
    MappingPtr mapping = getMapping(id);
    if (mapping) remove(mapping.get()); // removeAt drops it from the index as well
}

std::shared_ptr<Translation> TranslationMappings::addOrModifyTranslation(const String& language, const String& id,
                                                                         const String& text) {
    return getOrAdd(id)->addTranslation(language, text);
}

std::shared_ptr<Translations> TranslationMappings::getTranslations(const String& id) const {
    MappingPtr mapping = getMapping(id);
    if (!mapping) return nullptr;
    // Shares ownership with the mapping, so the list outlives a later removal of the mapping.
    return std::shared_ptr<Translations>(mapping, &mapping->getTranslations());
}

String TranslationMappings::getTranslatedString(const String& id, const String& language) const {
    MappingPtr mapping = getMapping(id);
    return mapping ? mapping->getTranslations().getString(language) : String();
}

String TranslationMappings::getTranslatedString(const String& id) const {
    return getTranslatedString(id, getLanguage());
}

String TranslationMappings::getFirstTranslatedString(const String& id) const {
    MappingPtr mapping = getMapping(id);
    return mapping ? mapping->getTranslations().getFirstString() : String();
}

String TranslationMappings::getFirstTranslatedText(const String& id) const {
    MappingPtr mapping = getMapping(id);
    return mapping ? mapping->getTranslations().getFirstText() : String();
}

String TranslationMappings::getLanguage() const {
    std::lock_guard lock(mLanguageMutex);
    return mLanguage;
}

void TranslationMappings::setLanguage(const String& language) {
    std::lock_guard lock(mLanguageMutex);
    mLanguage = language;
}

void TranslationMappings::addLanguage(const String& code, const String& name) {
    mLanguages.addTranslation(code, name);
}

StringList TranslationMappings::getLanguageCodes() const {
    StringList codes;
    for (const auto& entry : getLanguages()) codes.push_back(entry->getLanguage());
    for (const auto& mapping : mItems) {
        for (const auto& entry : mapping->getTranslations()) {
            const String& language = entry->getLanguage();
            if (language.isNull()) continue;
            if (std::find(codes.begin(), codes.end(), language) == codes.end()) codes.push_back(language);
        }
    }
    return codes;
}

String TranslationMappings::getLanguageCodeFromName(const String& name) const {
    if (StringUtils::isBlank(name)) return String(u"en");
    if (name.equalsIgnoreCase(String(u"Custom"))) return String(u"custom");
    for (const auto& entry : getLanguages()) {
        if (!entry->getText().isNull() && entry->getText().equalsIgnoreCase(name)) return entry->getLanguage();
    }
    return String(u"en");
}

String TranslationMappings::getLanguageNameFromCode(const String& code) const {
    if (StringUtils::isBlank(code)) return String(u"English");
    if (code == u"custom") return String(u"Custom");
    String name = getLanguages().getString(code);
    return name.isNull() ? String(u"English") : name;
}

void TranslationMappings::removeTranslationsForLanguage(const String& code) {
    for (const auto& mapping : mItems) mapping->getTranslations().deleteTranslation(code);
    removeMapping(languageMappingId(code));
}

bool TranslationMappings::hasTranslationsForLanguage(const String& code) const {
    return std::any_of(mItems.begin(), mItems.end(),
                       [&code](const MappingPtr& mapping) { return mapping->getTranslations().hasTranslation(code); });
}

void TranslationMappings::changeLanguageCode(const String& oldCode, const String& newCode) {
    for (const auto& mapping : mItems) mapping->getTranslations().changeLanguage(oldCode, newCode);
    MappingPtr languageMapping = getMapping(languageMappingId(oldCode));
    if (!languageMapping) return;
    unindex(languageMapping.get());
    String newId = languageMappingId(newCode);
    languageMapping->setId(newId);
    mLookup[newId] = languageMapping;
}

StringList TranslationMappings::getLinesForWritingStringsToFile() const {
    StringList lines{String(u"[Translations]"), String(u"")};
    for (const auto& mapping : mItems) {
        lines.push_back(u"$ " + mapping->getId());
        for (const auto& entry : mapping->getTranslations()) {
            lines.push_back(StringUtils::nullToEmpty(entry->getLanguage()) + u": " + entry->getText());
        }
        lines.push_back(String(u""));
    }
    return lines;
}

TranslationMappings::MappingPtr TranslationMappings::removeAt(int index) {
    MappingPtr mapping = ObjectList<TranslationMapping>::removeAt(index);
    unindex(mapping.get());
    return mapping;
}

String TranslationMappings::languageMappingId(const String& code) {
    return String(u"Language_") + StringUtils::nullToEmpty(code);
}

void TranslationMappings::unindex(const TranslationMapping* mapping) {
    std::erase_if(mLookup, [mapping](const auto& item) { return item.second.get() == mapping; });
}

} // namespace common
