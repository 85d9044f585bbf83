#include "rizezivor/parser/codexa/settings/CodexaProjectSettings.h"

namespace rizezivor {

using common::String;

const String CodexaProjectSettings::SETTING_NAME = u"Name";
const String CodexaProjectSettings::SETTING_FULL_NAME = u"FullName";
const String CodexaProjectSettings::SETTING_LANGUAGE = u"Language";
const String CodexaProjectSettings::SETTING_LANGUAGE_ISO_CODE = u"LanguageIsoCode";
const String CodexaProjectSettings::SETTING_VERSIFICATION = u"Versification";

void CodexaProjectSettings::setValue(const String& name, const String& value) {
    mCodxSettings.insert_or_assign(name.toLowerCase(), value);
}

String CodexaProjectSettings::getValue(const String& name) const {
    auto found = mCodxSettings.find(name.toLowerCase());
    return found == mCodxSettings.end() ? String::null() : found->second;
}

String CodexaProjectSettings::getLanguageIsoCode() const {
    return removeTrailingColons(getValue(SETTING_LANGUAGE_ISO_CODE));
}

String CodexaProjectSettings::removeTrailingColons(const String& text) {
    if (text.isNull()) return text;
    int end = text.length();
    while (end > 0 && text[static_cast<std::size_t>(end - 1)] == u':') --end;
    return text.substring(0, end);
}

} // namespace rizezivor
