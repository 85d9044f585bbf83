/*
 * Resolves interface strings against one shared translation table. The queries first take their
 * own reference to the table through getMappings and then work without the manager's mutex. Both
 * getString forms go through lookUp, which holds the fallback chain, and getStringFormat fills the
 * text that getString found. The two language checks share hasNonBlankText, which uses no
 * fallback.
 */
#include "common/utils/StringManager.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/LanguageTag.h"

#include <string>
#include <utility>

namespace common {

// Constant initialisation: usable from any other static object's initialiser.
constinit StringManager StringManager::INSTANCE;

StringManager& StringManager::valueOf(std::string_view name) {
    if (name == "INSTANCE") return INSTANCE;
    throw InvalidArgumentException(std::string(name));
}

void StringManager::setMappings(std::shared_ptr<TranslationMappings> mappings) {
    std::shared_ptr<TranslationMappings> previous;
    {
        std::lock_guard lock(mMutex);
        previous = std::exchange(mMappings, std::move(mappings));
    }
    // The previous table is released outside the lock, after any lookup still using it.
}

void StringManager::setMappingsCopy(const TranslationMappings& mappings) {
    // The copy is filled before it is installed, so a concurrent lookup cannot see a half-filled
    // table.
    auto copy = std::make_shared<TranslationMappings>();
    copy->copyFrom(&mappings);
    setMappings(std::move(copy));
}

std::shared_ptr<TranslationMappings> StringManager::getMappings() const {
    // The mutex guards the pointer only, not the contents of the table. The returned reference
    // keeps the table alive after the lock is gone.
    std::lock_guard lock(mMutex);
    return mMappings;
}

String StringManager::getLanguage() const {
    // Fetched once and kept: a second call could return another table, or null, if setMappings ran
    // in between.
    auto mappings = getMappings();
    return mappings ? mappings->getLanguage() : String(u"");
}

void StringManager::setLanguage(const String& language) {
    if (auto mappings = getMappings()) mappings->setLanguage(language);
}

String StringManager::getString(const String& id) const {
    auto mappings = getMappings();
    if (!mappings) return String(u"");
    return lookUp(*mappings, id, mappings->getLanguage());
}

String StringManager::getString(const String& id, const String& language) const {
    auto mappings = getMappings();
    if (!mappings) return String(u"");
    return lookUp(*mappings, id, language);
}

String StringManager::lookUp(const TranslationMappings& mappings, const String& id, const String& language) {
    if (language.isNull() || StringUtils::isBlank(id)) return String(u"");
    String text = mappings.getTranslatedString(id, language);
    // With "pt-BR" and no text for it, "pt" is tried next. A tag without a region goes straight to
    // the fallback below. The tests are for null, so a text that comes back empty counts as found.
    if (text.isNull() && language.contains(u'-')) {
        LanguageTag tag(language);
        if (tag.hasRegion()) text = mappings.getTranslatedString(id, tag.getPrimaryLanguage());
    }
    if (text.isNull()) {
        auto translations = mappings.getTranslations(id);
        text = translations ? translations->getFirstText() : id;
    }
    // Applies to whichever text was chosen, including an id used as its own text.
    return text.replace(u"\\n", u"\n");
}

String StringManager::getStringFormat(const String& id, const std::vector<StringFormatter::Argument>& arguments) const {
    String text = getString(id);
    // One bad sequence rejects the whole fill: "50% of %s" fails at "% ", so the caller gets that
    // text back with "%s" still in it.
    std::optional<String> formatted = StringFormatter::format(text, arguments);
    return formatted ? *std::move(formatted) : text;
}

StringList StringManager::getStrings(const String& id) const {
    StringList texts;
    auto mappings = getMappings();
    if (!mappings) return texts;
    auto translations = mappings->getTranslations(id);
    if (!translations) return texts;
    for (const auto& entry : *translations) {
        if (StringUtils::isNotBlank(entry->getText())) texts.push_back(entry->getText());
    }
    return texts;
}

bool StringManager::hasString(const String& id) const {
    auto mappings = getMappings();
    return mappings && StringUtils::isNotBlank(id) && mappings->hasTranslations(id);
}

bool StringManager::hasStringForCurrentLanguage(const String& id) const {
    auto mappings = getMappings();
    // The table is tested first because its language is read while the arguments are built.
    // hasStringForLanguage reads nothing from it and can pass null on.
    return mappings && hasNonBlankText(mappings.get(), id, mappings->getLanguage());
}

bool StringManager::hasStringForLanguage(const String& id, const String& language) const {
    auto mappings = getMappings();
    return hasNonBlankText(mappings.get(), id, language);
}

// Asks for the given language alone, so this can be false for an id that getString still answers
// through a fallback.
bool StringManager::hasNonBlankText(const TranslationMappings* mappings, const String& id, const String& language) {
    return mappings != nullptr && StringUtils::isNotBlank(id) &&
           StringUtils::isNotBlank(mappings->getTranslatedString(id, language));
}

} // namespace common
