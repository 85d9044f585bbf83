/*
 * Keeps metrics in one string of units, each field a key followed by two units of number, and
 * finds them by walking from the front. The set method looks the key up with locate and either
 * overwrites the two units or appends a field, so a key occurs once and mCount is the number of
 * fields. Setting "chapter" to 5 in an empty list gives the units 4, 0, 5, and locate then answers
 * {0, 1} for it.
 */
#include "common/analytics/AnalyticsMetrics.h"

namespace common {

using Code = AnalyticsFieldCode;

namespace {

/// The number's two units: the high half, then the low half.
void appendNumber(std::u16string& units, std::int32_t value) {
    // Unsigned first, so the shift brings in no sign bits: -1 becomes 0xFFFF, 0xFFFF and 70000
    // becomes 0x0001, 0x1170.
    const auto bits = static_cast<std::uint32_t>(value);
    units.push_back(static_cast<char16_t>(bits >> 16));
    units.push_back(static_cast<char16_t>(bits & 0xFFFF));
}

} // namespace

std::size_t AnalyticsMetrics::Entry::read(std::u16string_view units, std::size_t at) {
    keyText = Code::readKey(units, at).text;
    value = readNumber(units, at);
    return at + 2;
}

AnalyticsMetrics::AnalyticsMetrics(std::initializer_list<std::pair<String, std::int32_t>> entries) {
    for (const auto& [key, value] : entries) set(key, value);
}

std::int32_t AnalyticsMetrics::readNumber(std::u16string_view units, std::size_t at) noexcept {
    const std::uint32_t bits = (static_cast<std::uint32_t>(units[at]) << 16) | units[at + 1];
    return static_cast<std::int32_t>(bits);
}

std::pair<std::size_t, std::size_t> AnalyticsMetrics::locate(Key key, const String& name) const noexcept {
    std::size_t at = 0;
    while (at < mUnits.size()) {
        const std::size_t field = at;
        const Code::StoredKey stored = Code::readKey(mUnits, at);
        // readKey has moved the position past the key, so it now points at the number.
        if (Code::sameKey(stored, key, name)) return {field, at};
        at += 2;
    }
    return {std::u16string::npos, std::u16string::npos};
}

void AnalyticsMetrics::set(const String& key, std::int32_t value) {
    const std::size_t valueAt = locate(Code::keyOf(key), key).second;
    if (valueAt == std::u16string::npos) {
        Code::appendKey(mUnits, key);
        appendNumber(mUnits, value);
        ++mCount;
        return;
    }
    std::u16string packed;
    appendNumber(packed, value);
    mUnits.replace(valueAt, 2, packed);
}

void AnalyticsMetrics::setAll(const AnalyticsMetrics& other) {
    // Keys that both lists hold take the other list's number and keep their place here.
    for (const Entry& entry : other) set(entry.key(), entry.value);
}

AnalyticsMetrics::const_iterator AnalyticsMetrics::find(const String& key) const {
    const std::size_t field = locate(Code::keyOf(key), key).first;
    return field == std::u16string::npos ? end() : const_iterator(mUnits, field);
}

std::optional<std::int32_t> AnalyticsMetrics::get(Key key) const noexcept {
    // Zero is shared by all keys kept as text, so it cannot name one of them.
    if (key == Code::TEXT_KEY) return std::nullopt;
    const std::u16string_view units = mUnits;
    std::size_t at = 0;
    while (at < units.size()) {
        const char16_t stored = units[at++];
        // The key's text must be stepped over, though unused here, or its units would be taken for
        // the number and the next key.
        if (stored == Code::TEXT_KEY) Code::readText(units, at);
        if (stored == key) return readNumber(units, at);
        at += 2;
    }
    return std::nullopt;
}

std::optional<std::int32_t> AnalyticsMetrics::get(const String& key) const noexcept {
    const Key number = Code::keyOf(key);
    if (number != Code::TEXT_KEY) return get(number);
    const std::size_t valueAt = locate(number, key).second;
    if (valueAt == std::u16string::npos) return std::nullopt;
    return readNumber(mUnits, valueAt);
}

} // namespace common
