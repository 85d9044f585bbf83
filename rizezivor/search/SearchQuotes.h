#pragma once

#include "common/text/String.h"

#include <string_view>

namespace rizezivor {

/// The typographic forms of apostrophes and quotation marks as one with their typed forms, as
/// a search compares them: ’ ‘ ʼ as ', “ ” as ". One unit for one, so a text folded this way
/// keeps every position of the text it was made from.
class SearchQuotes {
public:
    /// The unit as a search compares it.
    static constexpr char16_t fold(char16_t unit) noexcept {
        switch (unit) {
            case u'\u2018':
            case u'\u2019':
            case u'\u02BC': return u'\'';
            case u'\u201C':
            case u'\u201D': return u'"';
            default: return unit;
        }
    }
    /// Whether folding changes the text: it holds a typographic form.
    static bool touches(std::u16string_view text) noexcept;
    /// Whether the text holds a unit that a typographic form folds to (' or ").
    static bool holdsTyped(std::u16string_view text) noexcept;
    /// The text with every typographic form folded; the text itself when it holds none.
    static common::String fold(const common::String& text);
};

} // namespace rizezivor
