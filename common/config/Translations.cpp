#include "common/config/Translations.h"

#include "common/text/StringUtils.h"

#include <mutex>

namespace common {

namespace {

const String kDefaultLanguage{u"default"};

// The replaceable default language is process-wide, so reads and writes are locked.
std::mutex& defaultLanguageMutex() {
    static std::mutex mutex;
    return mutex;
}

String& defaultLanguage() {
    static String language{kDefaultLanguage};
    return language;
}

} // namespace

Translations::Translations(const Translations& other) : ObjectList<Translation>() { copyFrom(&other); }

Translations& Translations::operator=(const Translations& other) {
    copyFrom(&other);
    return *this;
}

String Translations::DEFAULT() {
    std::lock_guard lock(defaultLanguageMutex());
    return defaultLanguage();
}

void Translations::setDEFAULT(const String& language) {
    std::lock_guard lock(defaultLanguageMutex());
    defaultLanguage() = language;
}

void Translations::copyFrom(const Translations* other) {
    if (other == this) return; // clearing first would lose the entries to copy
    clear();
    if (other == nullptr) return;
    for (const auto& entry : *other) add(entry->getLanguage(), entry->getText());
}

void Translations::initLookup() { mLookup.clear(); }

void Translations::clear() {
    ObjectList<Translation>::clear();
    mLookup.clear();
}

Translations::TranslationPtr Translations::add(const String& language, const String& text) {
    auto entry = std::make_shared<Translation>(language, text);
    ObjectList<Translation>::add(entry);
    if (!language.isNull()) mLookup[language] = entry;
    return entry;
}

Translations::TranslationPtr Translations::addOrModify(const String& language, const String& text) {
    if (TranslationPtr entry = getTranslation(language)) {
        entry->setText(text);
        return entry;
    }
    return add(language, text);
}

Translations::TranslationPtr Translations::addOrModifyDefault(const String& text) {
    return addOrModify(DEFAULT(), text);
}

Translations::TranslationPtr Translations::getTranslation(const String& language) const {
    const TranslationPtr* entry = findEntry(language);
    return entry ? *entry : nullptr;
}

Translation* Translations::findTranslation(const String& language) const {
    const TranslationPtr* entry = findEntry(language);
    return entry ? entry->get() : nullptr;
}

namespace {

/// A map of a few entries is searched faster by a walk over them than by hashing the key.
template <typename Map>
typename Map::const_iterator findKey(const Map& map, const String& key) {
    if (map.size() > 4) return map.find(key);
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->first == key) return it;
    }
    return map.end();
}

} // namespace

const Translations::TranslationPtr* Translations::findEntry(const String& language) const {
    if (!language.isNull()) {
        auto found = findKey(mLookup, language);
        if (found != mLookup.end()) return &found->second;
    }
    const bool wantsDefault = language.isNull() || language == kDefaultLanguage;
    for (const auto& entry : mItems) {
        if (wantsDefault) {
            if (entry->isDefault()) return &entry;
        } else if (entry->getLanguage() == language && !entry->isDefault()) {
            // The language compared first: most entries differ in it.
            return &entry;
        }
    }
    return nullptr;
}

String Translations::getString(const String& language) const {
    TranslationPtr entry = getTranslation(language);
    return entry ? entry->getText() : String();
}

String Translations::getStringForLanguageOrDefaultOrFirst(const String& language) const {
    if (TranslationPtr entry = getTranslation(language)) return entry->getText();
    if (TranslationPtr entry = getTranslation(DEFAULT())) return entry->getText();
    return getFirstText();
}

void Translations::deleteTranslation(const String& language) {
    TranslationPtr entry = getTranslation(language);
    if (entry) remove(entry.get()); // removeAt drops it from the index as well
}

void Translations::changeLanguage(const String& oldLanguage, const String& newLanguage) {
    TranslationPtr entry = getTranslation(oldLanguage);
    if (!entry) return;
    unindex(entry.get());
    entry->setLanguage(newLanguage);
    if (!newLanguage.isNull()) mLookup[newLanguage] = entry;
}

bool Translations::hasText() const {
    for (const auto& entry : mItems) {
        if (StringUtils::isNotBlank(entry->getText())) return true;
    }
    return false;
}

bool Translations::hasText(const String& text) const {
    for (const auto& entry : mItems) {
        if (StringUtils::isNotBlank(entry->getText()) && entry->getText() == text) return true;
    }
    return false;
}

bool Translations::hasLocalizedText() const {
    for (const auto& entry : mItems) {
        const String& language = entry->getLanguage();
        if (!language.isNull() && language != kDefaultLanguage && StringUtils::isNotBlank(entry->getText())) {
            return true;
        }
    }
    return false;
}

String Translations::getFirstText() const {
    for (const auto& entry : mItems) {
        if (StringUtils::isNotBlank(entry->getText())) return entry->getText();
    }
    return String(u"");
}

String Translations::getFirstString() const { return isEmpty() ? String(u"") : mItems.front()->getText(); }

bool Translations::containsTextIgnoreCase(const String& text) const {
    if (text.isNull()) return false;
    const String wanted = text.toLowerCase();
    for (const auto& entry : mItems) {
        if (!entry->getText().isNull() && entry->getText().toLowerCase().contains(wanted.view())) return true;
    }
    return false;
}

bool Translations::equals(const Translations& other) const {
    if (size() != other.size()) return false;
    for (const auto& entry : mItems) {
        TranslationPtr match = other.getTranslation(entry->getLanguage());
        if (!match || match->getText() != entry->getText()) return false;
    }
    return true;
}

Translations::TranslationPtr Translations::removeAt(int index) {
    TranslationPtr entry = ObjectList<Translation>::removeAt(index);
    unindex(entry.get());
    return entry;
}

void Translations::unindex(const Translation* entry) {
    std::erase_if(mLookup, [entry](const auto& item) { return item.second.get() == entry; });
}

} // namespace common
