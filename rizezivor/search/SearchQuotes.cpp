/*
 * Detects quote characters in UTF-16 text and folds the typographic ones in a copy, unit by unit.
 */
#include "rizezivor/search/SearchQuotes.h"

#include <algorithm>

namespace rizezivor {

namespace {

/// Bitwise, so that the loops over long texts vectorise.
bool isTypographic(char16_t unit) noexcept {
    // These units must match the cases of fold(char16_t): with one missing here, fold(String)
    // would return its text unfolded.
    return (unit == u'\u2018') | (unit == u'\u2019') | (unit == u'\u02BC') | (unit == u'\u201C') | (unit == u'\u201D');
}

} // namespace

bool SearchQuotes::touches(std::u16string_view text) noexcept {
    return std::any_of(text.begin(), text.end(), isTypographic);
}

bool SearchQuotes::holdsTyped(std::u16string_view text) noexcept {
    return text.find_first_of(u"'\"") != std::u16string_view::npos;
}

common::String SearchQuotes::fold(const common::String& text) {
    // Null text leaves here, before any view of it is taken.
    if (text.isNull() || !touches(text.view())) return text;
    std::u16string folded(text.view());
    for (char16_t& unit : folded) unit = fold(unit);
    return common::String(std::move(folded));
}

} // namespace rizezivor
