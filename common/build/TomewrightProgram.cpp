/*
 * Gives each edition its display name and finds an edition from either its abbreviation or that
 * name.
 */
#include "common/build/TomewrightProgram.h"

#include <vector>

namespace common {

namespace {

// Indexed by ordinal, so the order must follow kEntries: MIWEN, ordinal 2, takes the third name.
const std::vector<String>& programNames() {
    static const std::vector<String> names = {
        u"Tomewright Scripture Edition",
        u"Tomewright Reading Edition",
        u"Tomewright Dictionary Edition",
        u"Tomewright Keyboard Edition",
    };
    return names;
}

} // namespace

const String& TomewrightProgram::getProgramName() const {
    return programNames()[static_cast<std::size_t>(ordinal())];
}

std::optional<TomewrightProgram> TomewrightProgram::fromString(const String& text) {
    // The qualified call reaches the base class lookup by abbreviation; unqualified, it would call
    // this function again without end.
    if (auto byAbbrev = TextEnum<TomewrightProgram>::fromString(text)) return byAbbrev;
    for (const TomewrightProgram& program : values()) {
        if (program.getProgramName() == text) return program;
    }
    return std::nullopt;
}

} // namespace common
