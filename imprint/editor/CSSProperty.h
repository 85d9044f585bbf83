#pragma once

#include "common/text/String.h"

#include <optional>

namespace imprint {

/// The CSS properties the panels may set on the editor page; each case's text is its CSS name.
enum class CSSProperty {
    textAlign, fontSize, color, fontFamily, fontStyle, fontWeight, lineHeight, letterSpacing, opacity,
    marginTop, marginLeft, marginRight, textShadow, maxWidth, dir,
};

/// The CSS name ("text-align", ... "direction").
common::String cssName(CSSProperty property);
/// The case of that CSS name, or none.
std::optional<CSSProperty> cssPropertyFromName(const common::String& name);

/// Which part of the page a style goes to.
enum class TextSection { text, reference, both, div };

/// The text block's justification, with the numbers the alignment panel's buttons carry.
enum class Alignment { left = 100, center = 101, right = 102 };
std::optional<Alignment> alignmentFromNumber(long long number);

}  // namespace imprint
