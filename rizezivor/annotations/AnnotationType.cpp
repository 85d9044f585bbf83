/*
 * Finds the annotation type for a stored text, so that both "highlight" and "H" give HIGHLIGHT.
 */
#include "rizezivor/annotations/AnnotationType.h"

namespace rizezivor {

std::optional<AnnotationType> AnnotationType::fromString(const common::String& text) {
    if (text.isNull()) return std::nullopt;
    for (const auto& type : values()) {
        if (type.getText() == text || kShortTexts[type.ordinal()] == text.view()) return type;
    }
    return std::nullopt;
}

} // namespace rizezivor
