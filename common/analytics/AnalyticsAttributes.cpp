#include "common/analytics/AnalyticsAttributes.h"

namespace common {

using Code = AnalyticsFieldCode;

void AnalyticsAttributes::const_iterator::read() {
    if (mAt >= mUnits.size()) return;
    std::size_t at = mAt;
    mEntry.keyText = Code::readKey(mUnits, at).text;
    mEntry.valueText = Code::readText(mUnits, at);
    mNext = at;
}

AnalyticsAttributes::AnalyticsAttributes(std::initializer_list<std::pair<String, String>> entries) {
    for (const auto& [key, value] : entries) set(key, value);
}

std::pair<std::size_t, std::size_t> AnalyticsAttributes::locate(Key key, const String& name) const noexcept {
    std::size_t at = 0;
    while (at < mUnits.size()) {
        const std::size_t field = at;
        const Code::StoredKey stored = Code::readKey(mUnits, at);
        if (Code::sameKey(stored, key, name)) return {field, at};
        Code::readText(mUnits, at);
    }
    return {std::u16string::npos, std::u16string::npos};
}

void AnalyticsAttributes::set(const String& key, const String& value) {
    const auto [field, valueAt] = locate(Code::keyOf(key), key);
    if (field == std::u16string::npos) {
        Code::appendKey(mUnits, key);
        Code::appendText(mUnits, value);
        ++mCount;
        return;
    }
    std::size_t valueEnd = valueAt;
    Code::readText(mUnits, valueEnd);
    std::u16string packed;
    Code::appendText(packed, value);
    mUnits.replace(valueAt, valueEnd - valueAt, packed);
}

void AnalyticsAttributes::setAll(const AnalyticsAttributes& other) {
    for (const Entry& entry : other) set(entry.key(), entry.value());
}

AnalyticsAttributes::const_iterator AnalyticsAttributes::find(const String& key) const {
    const std::size_t field = locate(Code::keyOf(key), key).first;
    return field == std::u16string::npos ? end() : const_iterator(mUnits, field);
}

String AnalyticsAttributes::get(const String& key) const {
    auto found = text(key);
    return found ? String(*found) : String();
}

std::optional<std::u16string_view> AnalyticsAttributes::text(Key key) const noexcept {
    if (key == Code::TEXT_KEY) return std::nullopt;
    const std::u16string_view units = mUnits;
    std::size_t at = 0;
    while (at < units.size()) {
        const char16_t stored = units[at++];
        if (stored == Code::TEXT_KEY) Code::readText(units, at);
        const Code::Text value = Code::readText(units, at);
        if (stored == key) return value.isNull ? std::nullopt : std::optional(value.units);
    }
    return std::nullopt;
}

void AnalyticsAttributes::readKnown(KnownTexts& texts) const noexcept {
    std::uint32_t present = 0;
    const std::u16string_view units = mUnits;
    std::size_t at = 0;
    while (at < units.size()) {
        const char16_t stored = units[at++];
        if (stored == Code::TEXT_KEY) Code::readText(units, at);
        const Code::Text value = Code::readText(units, at);
        if (stored == Code::TEXT_KEY || value.isNull) {
            present &= ~(std::uint32_t{1} << stored);
        } else {
            present |= std::uint32_t{1} << stored;
            texts.mTexts[stored] = value.units;
        }
    }
    texts.mPresent = present;
}

std::optional<std::u16string_view> AnalyticsAttributes::text(const String& key) const noexcept {
    const Key number = Code::keyOf(key);
    if (number != Code::TEXT_KEY) return text(number);
    const std::size_t valueAt = locate(number, key).second;
    if (valueAt == std::u16string::npos) return std::nullopt;
    std::size_t at = valueAt;
    const Code::Text value = Code::readText(mUnits, at);
    return value.isNull ? std::nullopt : std::optional(value.units);
}

} // namespace common
