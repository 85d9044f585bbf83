#include "platform/web/ScriptDigest.h"

#include <cstdint>
#include <cstdio>

namespace platform {

std::string scriptDigest(const common::String& script) {
    // FNV-1a over the UTF-16 code units: stable across runs and builds.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char16_t unit : script.view()) {
        hash ^= static_cast<std::uint64_t>(unit);
        hash *= 0x100000001b3ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return "length " + std::to_string(script.length()) + ", hash " + text;
}

}  // namespace platform
