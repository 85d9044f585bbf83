/*
 * Fills a metadata record from a JSON tree, one static function per block of the document. The
 * parse overloads narrow text or a pointer down to an object, and the last one walks the blocks
 * and passes each function the part of the record it fills. The meta block has to be read first,
 * because its default locale decides which text the identification, language and book name blocks
 * pick. Two helpers, whenText and whenLocalized, call a setter only when there is a value, which
 * is how absent members leave fields alone.
 */
#include "rizezivor/parser/burrito/BurritoMetadataParser.h"

#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/text/StringUtils.h"

namespace rizezivor {

using common::JsonObject;
using common::String;

namespace {

/// Calls the setter with the member's text when the member is one.
template <typename Setter>
void whenText(const JsonObject& object, const char16_t* key, Setter&& set) {
    String value = object.getValueAsString(key);
    // Only null is held back. An empty text still reaches the setter, which decides what to do
    // with it: setVersion stores it, while setDefaultLocale ignores it.
    if (!value.isNull()) set(value);
}

/// Calls the setter with the member's localized text when the member is an object with a text.
template <typename Setter>
void whenLocalized(const JsonObject& object, const char16_t* key, const String& locale, Setter&& set) {
    // The object's temporary shared pointer lives until the end of this full expression, so the
    // raw pointer stays valid during the call.
    String value = BurritoMetadataParser::getLocalizedValue(object.getValueAsObject(key).get(), locale);
    if (!value.isNull()) set(value);
}

} // namespace

std::shared_ptr<BurritoMetadata> BurritoMetadataParser::parse(const String& text) const {
    if (common::StringUtils::isBlank(text)) return std::make_shared<BurritoMetadata>();
    return parse(common::JsonParser().parse(text));
}

std::shared_ptr<BurritoMetadata> BurritoMetadataParser::parse(const std::shared_ptr<JsonObject>& root) const {
    if (!root) return std::make_shared<BurritoMetadata>();
    return parse(*root);
}

std::shared_ptr<BurritoMetadata> BurritoMetadataParser::parse(const JsonObject& root) const {
    auto metadata = std::make_shared<BurritoMetadata>();
    whenText(root, u"format", [&](const String& v) { metadata->setFormat(v); });
    if (auto meta = root.getValueAsObject(u"meta")) parseMeta(*meta, metadata->getMeta());
    // Read only after parseMeta has run; taken earlier it would be "en" for every document.
    // Without a usable defaultLocale it still is "en".
    const String locale = metadata->getMeta().getDefaultLocale();
    if (auto identification = root.getValueAsObject(u"identification")) {
        parseIdentification(*identification, locale, metadata->getIdentification());
    }
    // Takes the root, not a block of its own, because "languages" is an array and not an object.
    parseLanguages(root, locale, *metadata);
    // The flavor type lies two levels deep; if either level is absent, the record's flavor type
    // stays as created.
    if (auto type = root.getValueAsObject(u"type")) {
        if (auto flavorType = type->getValueAsObject(u"flavorType")) parseFlavorType(*flavorType, metadata->getFlavorType());
    }
    if (auto names = root.getValueAsObject(u"localizedNames")) parseLocalizedNames(*names, locale, metadata->getBookNames());
    if (auto ingredients = root.getValueAsObject(u"ingredients")) parseIngredients(*ingredients, metadata->getIngredients());
    if (auto copyright = root.getValueAsObject(u"copyright")) parseCopyright(*copyright, metadata->getCopyright());
    return metadata;
}

// With locale "fr", {"en": "Ruth", "fr": "Livre de Ruth"} gives "Livre de Ruth", and {"en":
// "Ruth", "de": "Rut"} gives "Ruth", the first text. An empty text under the locale is not null,
// so it is returned and no fallback is tried.
String BurritoMetadataParser::getLocalizedValue(const JsonObject* object, const String& locale) {
    if (!object) return String();
    String exact = object->getValueAsString(locale);
    if (!exact.isNull()) return exact;
    // The reader decoded every text's escapes already, so the first text is taken as it is:
    // decoding it again would turn a written backslash into an escape.
    for (const auto& [name, value] : object->getKeyValuePairs()) {
        // Members that are not texts are passed over, so a number or object in front does not end
        // the search.
        if (value.isString()) return value.getString();
    }
    return String();
}

void BurritoMetadataParser::parseMeta(const JsonObject& object, BurritoMeta& meta) {
    whenText(object, u"version", [&](const String& v) { meta.setVersion(v); });
    whenText(object, u"defaultLocale", [&](const String& v) { meta.setDefaultLocale(v); });
    whenText(object, u"dateCreated", [&](const String& v) { meta.setDateCreated(v); });
}

void BurritoMetadataParser::parseIdentification(const JsonObject& object, const String& locale,
                                                BurritoIdentification& identification) {
    whenLocalized(object, u"name", locale, [&](const String& v) { identification.setName(v); });
    whenLocalized(object, u"description", locale, [&](const String& v) { identification.setDescription(v); });
    whenLocalized(object, u"abbreviation", locale, [&](const String& v) { identification.setAbbreviation(v); });
}

void BurritoMetadataParser::parseLanguages(const JsonObject& root, const String& locale, BurritoMetadata& metadata) {
    auto languages = root.getValueAsArray(u"languages");
    if (!languages) return;
    for (const common::JsonValue& element : *languages) {
        auto object = element.getObject();
        // Elements that are not objects leave no gap: ["en", {"tag": "fr"}] gives one language,
        // "fr", which is then the first.
        if (!object) continue;
        auto language = std::make_shared<BurritoLanguage>();
        whenText(*object, u"tag", [&](const String& v) { language->setTag(v); });
        whenLocalized(*object, u"name", locale, [&](const String& v) { language->setName(v); });
        whenText(*object, u"scriptDirection", [&](const String& v) { language->setScriptDirection(v); });
        // Added even when none of its members was found. The move empties the local pointer, so
        // the setters have to run before it.
        metadata.addLanguage(std::move(language));
    }
}

void BurritoMetadataParser::parseFlavorType(const JsonObject& object, BurritoFlavorType& flavorType) {
    whenText(object, u"name", [&](const String& v) { flavorType.setName(v); });
    if (auto flavor = object.getValueAsObject(u"flavor")) parseFlavor(*flavor, flavorType.getFlavor());
    if (auto scope = object.getValueAsObject(u"currentScope")) {
        // Only member names count: {"GEN": [], "EXO": ["1"]} passes on GEN and EXO, and the values
        // are not looked at.
        for (const auto& [code, value] : scope->getKeyValuePairs()) flavorType.addScopeBookCode(code);
    }
}

void BurritoMetadataParser::parseFlavor(const JsonObject& object, BurritoFlavor& flavor) {
    whenText(object, u"name", [&](const String& v) { flavor.setName(v); });
    whenText(object, u"usfmVersion", [&](const String& v) { flavor.setUsfmVersion(v); });
    whenText(object, u"translationType", [&](const String& v) { flavor.setTranslationType(v); });
    whenText(object, u"audience", [&](const String& v) { flavor.setAudience(v); });
    whenText(object, u"projectType", [&](const String& v) { flavor.setProjectType(v); });
}

void BurritoMetadataParser::parseLocalizedNames(const JsonObject& object, const String& locale, BurritoBookNames& names) {
    for (const auto& [key, value] : object.getKeyValuePairs()) {
        auto entry = value.getObject();
        if (!entry) continue;
        // The record is added before its texts are read, so an entry object without a single
        // usable text still gets one under its key.
        auto name = names.addBookName(key);
        whenLocalized(*entry, u"abbr", locale, [&](const String& v) { name->setAbbrev(v); });
        whenLocalized(*entry, u"short", locale, [&](const String& v) { name->setShortName(v); });
        whenLocalized(*entry, u"long", locale, [&](const String& v) { name->setLongName(v); });
    }
}

void BurritoMetadataParser::parseIngredients(const JsonObject& object, BurritoIngredients& ingredients) {
    for (const auto& [path, value] : object.getKeyValuePairs()) {
        auto entry = value.getObject();
        if (!entry) continue;
        auto ingredient = ingredients.addIngredient(path);
        whenText(*entry, u"mimeType", [&](const String& v) { ingredient->setMimeType(v); });
        // Passed on without the null test that texts get from whenText, so the setter is called
        // for every ingredient, with or without a size.
        ingredient->setSize(entry->getValueAsInteger(u"size"));
        if (auto scope = entry->getValueAsObject(u"scope")) {
            // As with the flavor type's scope, the codes are the member names and the values are
            // unused.
            for (const auto& [code, ignored] : scope->getKeyValuePairs()) ingredient->addScopeCode(code);
        }
    }
}

void BurritoMetadataParser::parseCopyright(const JsonObject& object, BurritoCopyright& copyright) {
    auto statements = object.getValueAsArray(u"shortStatements");
    if (!statements) return;
    for (const common::JsonValue& element : *statements) {
        // The statement skips whenText: each object in the array leads to one addStatement call,
        // even if it has no "statement" text.
        if (auto entry = element.getObject()) copyright.addStatement(entry->getValueAsString(u"statement"));
    }
}

} // namespace rizezivor
