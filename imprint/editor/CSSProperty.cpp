/*
 * Maps CSS properties to their names and back through one table indexed by the enum's value, and
 * checks a number before it becomes an Alignment.
 */
#include "imprint/editor/CSSProperty.h"

#include <array>

namespace imprint {

namespace {

// Must keep the order of CSSProperty: textAlign is 0 and finds the first name, dir is 14 and finds
// "direction".
constexpr std::array<const char16_t*, 15> kNames{
    u"text-align", u"font-size", u"color", u"font-family", u"font-style", u"font-weight", u"line-height",
    u"letter-spacing", u"opacity", u"margin-top", u"margin-left", u"margin-right", u"text-shadow", u"max-width",
    u"direction",
};

}  // namespace

common::String cssName(CSSProperty property) { return kNames[static_cast<std::size_t>(property)]; }

std::optional<CSSProperty> cssPropertyFromName(const common::String& name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name.view() == kNames[i]) return static_cast<CSSProperty>(i);
    }
    return std::nullopt;
}

std::optional<Alignment> alignmentFromNumber(long long number) {
    // The range test comes before the cast, which alone would also accept 103, a value with no
    // case.
    if (number < 100 || number > 102) return std::nullopt;
    return static_cast<Alignment>(number);
}

}  // namespace imprint
