/*
 * Links each provider type to its short prefix and finds a type from either its text or its
 * prefix. Both directions rest on the prefix list, which also feeds the lookup table.
 */
#include "common/config/AnalyticsProviderType.h"

#include <unordered_map>
#include <vector>

namespace common {

namespace {

// Indexed by ordinal, so the order must match kEntries: "fb" at 2 belongs to FIREBASE and "face"
// at 5 to FACEBOOK. A new type needs an entry here too, or getPrefix would read past the end.
const std::vector<String>& prefixes() {
    static const std::vector<String> all = {u"s3", u"vozo", u"fb", u"amp", u"matomo", u"face"};
    return all;
}

/// Every type under its text and under its prefix; built once, on first use.
const std::unordered_map<String, AnalyticsProviderType>& lookup() {
    static const std::unordered_map<String, AnalyticsProviderType> table = [] {
        std::unordered_map<String, AnalyticsProviderType> map;
        for (const AnalyticsProviderType& type : AnalyticsProviderType::values()) {
            // emplace keeps an existing key, so texts and prefixes must differ across all types; a
            // repeated one would stay with the earlier type.
            map.emplace(type.getText(), type);
            map.emplace(type.getPrefix(), type);
        }
        return map;
    }();
    return table;
}

} // namespace

const String& AnalyticsProviderType::getPrefix() const { return prefixes()[static_cast<std::size_t>(ordinal())]; }

std::optional<AnalyticsProviderType> AnalyticsProviderType::fromString(const String& text) {
    if (text.isNull()) return std::nullopt;
    const auto& table = lookup();
    auto found = table.find(text);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

} // namespace common
