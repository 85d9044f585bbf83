#include "rizezivor/search/SearchTextFilter.h"

#include "rizezivor/search/SearchQuotes.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <array>
#include <memory>

namespace rizezivor {

namespace {

constexpr char16_t kNotOneForOne = SearchTextFilter::kNotOneForOne;

/// The case folding of every UTF-16 unit, as the pattern's case-insensitive matching folds it
/// (Unicode default folding), or kNotOneForOne. Made once, on first use.
const std::array<char16_t, 0x10000>& searchFoldTable() {
    static const std::unique_ptr<const std::array<char16_t, 0x10000>> table = [] {
        auto folds = std::make_unique<std::array<char16_t, 0x10000>>();
        for (std::uint32_t unit = 0; unit < 0x10000; ++unit) {
            const auto code = static_cast<UChar>(unit);
            if (U16_IS_SURROGATE(code) || unit == 0xFFFF) {
                (*folds)[unit] = kNotOneForOne;
                continue;
            }
            // The typographic quotes compare as their typed forms, which fold to themselves.
            const auto quoted = static_cast<UChar>(SearchQuotes::fold(code));
            UChar folded[8];
            UErrorCode status = U_ZERO_ERROR;
            const int32_t length = u_strFoldCase(folded, 8, &quoted, 1, U_FOLD_CASE_DEFAULT, &status);
            const bool oneForOne = U_SUCCESS(status) && length == 1 && !U16_IS_SURROGATE(folded[0]);
            (*folds)[unit] = oneForOne ? static_cast<char16_t>(folded[0]) : kNotOneForOne;
        }
        return std::unique_ptr<const std::array<char16_t, 0x10000>>(std::move(folds));
    }();
    return *table;
}

} // namespace

char16_t SearchTextFilter::foldUnit(char16_t unit) noexcept { return searchFoldTable()[unit]; }

const char16_t* SearchTextFilter::foldTable() noexcept { return searchFoldTable().data(); }

SearchTextFilter::SearchTextFilter(std::u16string needle, bool ignoreCase)
    : mNeedle(std::move(needle)), mIgnoreCase(ignoreCase), mFoldsQuotes(!ignoreCase && SearchQuotes::holdsTyped(mNeedle)) {}

std::optional<SearchTextFilter> SearchTextFilter::forLiteral(const common::String& literal, bool ignoreCase) {
    if (literal.isNull() || literal.isEmpty()) return std::nullopt;
    if (!ignoreCase) return SearchTextFilter(std::u16string(SearchQuotes::fold(literal).view()), false);
    const auto& fold = searchFoldTable();
    std::u16string needle;
    needle.reserve(literal.view().size());
    for (const char16_t unit : literal.view()) {
        const char16_t folded = fold[unit];
        if (folded == kNotOneForOne) return std::nullopt;
        needle.push_back(folded);
    }
    return SearchTextFilter(std::move(needle), true);
}

bool SearchTextFilter::mayHold(std::u16string_view text) const noexcept {
    // A needle without ' or " cannot meet a folded quote: the text is compared as it is.
    if (!mIgnoreCase && !mFoldsQuotes) return text.find(mNeedle) != std::u16string_view::npos;
    if (!mIgnoreCase) {
        const auto same = [](char16_t unit, char16_t wanted) { return SearchQuotes::fold(unit) == wanted; };
        return std::search(text.begin(), text.end(), mNeedle.begin(), mNeedle.end(), same) != text.end();
    }
    const auto& fold = searchFoldTable();
    const std::size_t length = text.size();
    const std::size_t needed = mNeedle.size();
    const char16_t first = mNeedle.front();
    for (std::size_t at = 0; at < length; ++at) {
        const char16_t folded = fold[text[at]];
        // A unit that folds to more than itself may stand for several of the literal's.
        if (folded == kNotOneForOne) return true;
        if (folded != first || length - at < needed) continue;
        std::size_t matched = 1;
        for (; matched < needed; ++matched) {
            const char16_t next = fold[text[at + matched]];
            if (next == kNotOneForOne) return true;
            if (next != mNeedle[matched]) break;
        }
        if (matched == needed) return true;
    }
    return false;
}

bool SearchTextFilter::mayHoldAfterCuts(std::u16string_view text, std::u16string_view cutStarts) const noexcept {
    // A hit that survives the cuts either stood whole in the text, or its first part stood
    // directly before the first piece cut out of it. mayHold has also seen every unit that is
    // not compared one for one, so those below fold plainly.
    if (mayHold(text)) return true;
    const auto& fold = searchFoldTable();
    const auto folded = [this, &fold](char16_t unit) { return mIgnoreCase ? fold[unit] : SearchQuotes::fold(unit); };
    for (std::size_t cut = 1; cut < text.size(); ++cut) {
        if (cutStarts.find(text[cut]) == std::u16string_view::npos) continue;
        for (std::size_t length = 1; length < mNeedle.size() && length <= cut; ++length) {
            std::size_t matched = 0;
            while (matched < length && folded(text[cut - length + matched]) == mNeedle[matched]) ++matched;
            if (matched == length) return true;
        }
    }
    return false;
}

} // namespace rizezivor
