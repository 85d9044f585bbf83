/*
 * Decodes a language record and picks the name to show for it. The names come from displayNames, a
 * map keyed by language code, and pass through the platform's override tables before they are
 * returned. The localized name is found first; the English name is then compared with it, so that
 * a caller showing both does not repeat itself. Empty text, not null, stands for no name.
 */
#include "YVLanguageItem.h"

#include "YVJson.h"
#include "common/text/StringUtils.h"
#include "rizezivor/youversion/YouVersionPlatform.h"

#include <nlohmann/json.hpp>

namespace app {

using common::String;
using common::StringUtils;
using rizezivor::YouVersionPlatform;

String YVLanguageItem::getDisplayNameForCode(const Names& names, const String& code) {
    if (StringUtils::isBlank(code)) return String(u"");
    auto it = names.find(code);
    return it == names.end() ? String(u"") : StringUtils::nullToEmpty(it->second);
}

// With the entries de "Deutsch" and en "German", the code "de" finds "Deutsch" and "fr" gives "fr"
// itself. The English entry is reached only when the code is blank, because any other code has
// already filled the name. An entry that is present but blank counts as missing.
String YVLanguageItem::getLocalizedLanguageName(const String& uiLanguageCode) const {
    if (!displayNames) return String(u"");
    String name = getDisplayNameForCode(*displayNames, uiLanguageCode);
    if (StringUtils::isBlank(name) && StringUtils::isNotBlank(uiLanguageCode)) name = uiLanguageCode;
    if (StringUtils::isBlank(name)) name = getDisplayNameForCode(*displayNames, u"en");
    if (StringUtils::isNotBlank(name)) name = YouVersionPlatform::getLocalizedLanguageNameOverride(name);
    return name;
}

// Expects the result of getLocalizedLanguageName, so both sides are compared after their
// overrides: "German" against "german" gives the empty text.
String YVLanguageItem::getEnglishLanguageName(const String& localizedLanguageName) const {
    String name(u"");
    if (displayNames) {
        String english = getDisplayNameForCode(*displayNames, u"en");
        if (StringUtils::isNotBlank(english)) name = YouVersionPlatform::getEnglishLanguageNameOverride(english);
    }
    if (StringUtils::isNotBlank(name) && name.equalsIgnoreCase(localizedLanguageName)) return String(u"");
    return name;
}

// An absent direction counts as left to right.
bool YVLanguageItem::isRtl() const { return !textDirection.isNull() && textDirection.equalsIgnoreCase(u"rtl"); }

// A wrong type in any field throws out of here, so no partly filled record reaches the caller.
// Absent lists and numbers stay nullopt, distinct from an empty list or 0.
YVLanguageItem YVLanguageItem::fromJson(const nlohmann::json& object) {
    YVLanguageItem item;
    item.id = YVJson::text(object, "id");
    item.language = YVJson::text(object, "language");
    item.script = YVJson::text(object, "script");
    item.scriptName = YVJson::text(object, "script_name");
    item.aliases = YVJson::textList(object, "aliases");
    item.displayNames = YVJson::textMap(object, "display_names");
    item.scripts = YVJson::textList(object, "scripts");
    item.variants = YVJson::textList(object, "variants");
    item.countries = YVJson::textList(object, "countries");
    item.textDirection = YVJson::text(object, "text_direction");
    item.writingPopulation = YVJson::integer(object, "writing_population");
    item.speakingPopulation = YVJson::integer(object, "speaking_population");
    item.defaultBibleId = YVJson::integer(object, "default_bible_id");
    return item;
}

}  // namespace app
