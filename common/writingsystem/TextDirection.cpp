/*
 * Reads a direction leniently: "Rtl" misses the exact match yet still gives RIGHT_TO_LEFT, while
 * "ltr" reaches the default.
 */
#include "common/writingsystem/TextDirection.h"

namespace common {

TextDirection TextDirection::fromString(const String& text) {
    if (auto exact = TextEnum<TextDirection>::fromString(text)) return *exact;
    static const String rtl(u"rtl");
    return text.equalsIgnoreCase(rtl) ? RIGHT_TO_LEFT : LEFT_TO_RIGHT;
}

} // namespace common
