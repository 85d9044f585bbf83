#include "common/appdef/Values.h"

#include "common/text/FloatText.h"
#include "common/text/StringUtils.h"

namespace common {

const String* Values::find(const String& key) const {
    auto it = mValues.find(key);
    return it == mValues.end() ? nullptr : &it->second;
}

bool Values::getBoolean(const String& key, bool defaultValue) const {
    const String* text = find(key);
    if (text == nullptr || StringUtils::isBlank(*text)) return defaultValue;
    return *text == u"true";
}

float Values::getFloat(const String& key, float defaultValue) const {
    const String* text = find(key);
    return text == nullptr ? defaultValue : StringUtils::parseToFloat(*text, defaultValue);
}

std::int32_t Values::getInteger(const String& key, std::int32_t defaultValue) const {
    const String* text = find(key);
    // Text under an integer key that is not an integer (blank included) falls back to the
    // default rather than failing the caller: a stray value must not stop whoever reads the map.
    return text == nullptr ? defaultValue : StringUtils::parseToInt(*text, defaultValue);
}

String Values::getString(const String& key, const String& defaultValue) const {
    const String* text = find(key);
    return text == nullptr ? defaultValue : *text;
}

void Values::putBoolean(const String& key, bool value) {
    mValues[key] = String(value ? u"true" : u"false");
}

void Values::putFloat(const String& key, float value) {
    mValues[key] = FloatText::toText(value);
}

void Values::putInteger(const String& key, std::int32_t value) {
    mValues[key] = String::number(value);
}

void Values::putString(const String& key, const String& value) {
    mValues[key] = value;
}

} // namespace common
