#include "common/analytics/AnalyticsAttributes.h"

#include <algorithm>

namespace common {

using Code = AnalyticsFieldCode;

std::size_t AnalyticsAttributes::Entry::read(std::u16string_view units, std::size_t at) {
    keyText = Code::readKey(units, at).text;
    valueText = Code::readText(units, at);
    return at;
}

AnalyticsAttributes::AnalyticsAttributes(std::initializer_list<std::pair<String, String>> entries) {
    for (const auto& [key, value] : entries) set(key, value);
}

std::pair<std::size_t, std::size_t> AnalyticsAttributes::locate(Key key, const String& name) const noexcept {
    const std::u16string_view units = this->units();
    std::size_t at = 0;
    while (at < units.size()) {
        const std::size_t field = at;
        const Code::StoredKey stored = Code::readKey(units, at);
        if (Code::sameKey(stored, key, name)) return {field, at};
        Code::readText(units, at);
    }
    return {std::u16string::npos, std::u16string::npos};
}

void AnalyticsAttributes::set(const String& key, const String& value) {
    const Key number = Code::keyOf(key);
    const std::u16string_view held = units();
    const auto [field, valueAt] = locate(number, key);
    if (field != std::u16string::npos) {
        // Another value in the key's place.
        std::size_t valueEnd = valueAt;
        Code::readText(held, valueEnd);
        std::u16string next(held.substr(0, valueAt));
        Code::appendText(next, value);
        next.append(held.substr(valueEnd));
        store(next);
        return;
    }
    const std::size_t heldSize = held.size();
    const std::size_t added = Code::keySize(number, key) + Code::textSize(value);
    char16_t* at;
    if (!mSpilled && heldSize + added <= kInlineUnits) {
        at = mInline.data() + heldSize;
        mInlineSize = static_cast<std::uint16_t>(heldSize + added);
    } else {
        if (!mSpilled) mHeap.assign(held);
        mSpilled = true;
        mHeap.resize(heldSize + added);
        at = mHeap.data() + heldSize;
    }
    Code::putText(Code::putKey(at, number, key), value);
    ++mCount;
}

void AnalyticsAttributes::store(std::u16string_view units) {
    if (units.size() <= kInlineUnits) {
        std::copy(units.begin(), units.end(), mInline.begin());
        mInlineSize = static_cast<std::uint16_t>(units.size());
        mSpilled = false;
        mHeap.clear();
        mHeap.shrink_to_fit();
    } else {
        mHeap.assign(units);
        mSpilled = true;
    }
}

void AnalyticsAttributes::setAll(const AnalyticsAttributes& other) {
    for (const Entry& entry : other) set(entry.key(), entry.value());
}

AnalyticsAttributes::const_iterator AnalyticsAttributes::find(const String& key) const {
    const std::size_t field = locate(Code::keyOf(key), key).first;
    return field == std::u16string::npos ? end() : const_iterator(units(), field);
}

String AnalyticsAttributes::get(const String& key) const {
    auto found = text(key);
    return found ? String(*found) : String();
}

std::optional<std::u16string_view> AnalyticsAttributes::text(Key key) const noexcept {
    if (key == Code::TEXT_KEY) return std::nullopt;
    const std::u16string_view units = this->units();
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
    const std::u16string_view units = this->units();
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
    const Code::Text value = Code::readText(units(), at);
    return value.isNull ? std::nullopt : std::optional(value.units);
}

} // namespace common
