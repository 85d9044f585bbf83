#include "common/media/AudioSourceType.h"

#include <unordered_map>

namespace common {

namespace {

constexpr std::u16string_view kPrefixes[] = {u"n", u"a", u"f", u"d", u"h"};
static_assert(std::size(kPrefixes) == static_cast<std::size_t>(AudioSourceType::count()));

const std::vector<String>& prefixes() {
    static const std::vector<String> all(std::begin(kPrefixes), std::end(kPrefixes));
    return all;
}

// Texts and prefixes share one map; no prefix equals a text, so no key is entered twice.
const std::unordered_map<String, AudioSourceType>& lookup() {
    static const auto map = [] {
        std::unordered_map<String, AudioSourceType> m;
        for (const auto& type : AudioSourceType::values()) {
            m.emplace(type.getText(), type);
            m.emplace(type.getPrefix(), type);
        }
        return m;
    }();
    return map;
}

} // namespace

const String& AudioSourceType::getPrefix() const {
    return prefixes()[static_cast<std::size_t>(ordinal())];
}

std::optional<AudioSourceType> AudioSourceType::fromString(const String& text) {
    if (text.isNull()) return std::nullopt;
    auto it = lookup().find(text);
    if (it == lookup().end()) return std::nullopt;
    return it->second;
}

} // namespace common
