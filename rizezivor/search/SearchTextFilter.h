#pragma once

#include "common/text/String.h"

#include <optional>
#include <string_view>

namespace rizezivor {

/// A quick test, run before the search pattern, of whether a text can hold a literal query.
/// A text it turns down holds no match of the literal as the pattern compares it (ignoring case
/// by Unicode case folding, or exactly), the typographic apostrophes and quotation marks taken as
/// their typed forms (SearchQuotes) either way; a text it lets through is scanned by the pattern.
///
/// Folding compares one UTF-16 unit with one: characters whose case folding is longer than
/// themselves ("ß" folds to "ss") and surrogates make the test let the whole text through, and
/// a literal that holds such a character gets no filter at all. The filter never costs a hit.
class SearchTextFilter {
public:
    /// The filter for the literal; none for a null or empty literal, or one it cannot compare.
    static std::optional<SearchTextFilter> forLiteral(const common::String& literal, bool ignoreCase);

    /// False only when the text cannot hold the literal.
    bool mayHold(std::u16string_view text) const noexcept;
    /// False only when no text made from this one by cutting pieces out of it, each piece
    /// starting at one of `cutStarts`, can hold the literal: the text holds neither the literal
    /// nor a non-empty part of its beginning directly before such a character.
    bool mayHoldAfterCuts(std::u16string_view text, std::u16string_view cutStarts) const noexcept;

    /// The literal as the filter compares it (quotes folded; case-folded when case is ignored).
    const std::u16string& getNeedle() const noexcept { return mNeedle; }
    bool ignoresCase() const noexcept { return mIgnoreCase; }
    /// The unit as case-insensitive comparison folds it (with its quotes folded), or
    /// kNotOneForOne for a surrogate, U+FFFF and a character whose folding is longer than one unit.
    static char16_t foldUnit(char16_t unit) noexcept;
    /// The whole table of foldUnit, indexed by unit, for loops over long texts.
    static const char16_t* foldTable() noexcept;
    static constexpr char16_t kNotOneForOne = 0xFFFF;

private:
    SearchTextFilter(std::u16string needle, bool ignoreCase);

    /// The literal, case-folded when case is ignored.
    std::u16string mNeedle;
    bool mIgnoreCase;
    /// The needle holds a typed apostrophe or quotation mark: an exact comparison folds the text.
    bool mFoldsQuotes = false;
};

} // namespace rizezivor
