/*
 * Turns a text into its numeral system and lists the texts, both from the kEntries table.
 */
#include "common/numbers/NumeralSystem.h"

#include <unordered_map>

namespace common {

NumeralSystem NumeralSystem::fromString(const String& text) {
    // Built on the first call and then kept; the keys are views of the table's constant texts, so
    // they stay valid.
    static const std::unordered_map<std::u16string_view, NumeralSystem> byText = [] {
        std::unordered_map<std::u16string_view, NumeralSystem> map;
        for (const NumeralSystem& system : values()) map.emplace(kEntries[system.ordinal()].text, system);
        return map;
    }();
    if (text.isNull()) return DEFAULT;
    auto it = byText.find(text.view());
    return it == byText.end() ? DEFAULT : it->second;
}

StringList NumeralSystem::getStringList() {
    StringList texts;
    texts.reserve(values().size());
    for (const NumeralSystem& system : values()) texts.push_back(system.getText());
    return texts;
}

} // namespace common
