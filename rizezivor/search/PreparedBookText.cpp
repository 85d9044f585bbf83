#include "rizezivor/search/PreparedBookText.h"

#include "rizezivor/search/SearchTextFilter.h"

#include <algorithm>

namespace rizezivor {

std::vector<std::uint32_t> PreparedBookText::candidates(std::u16string_view needle, bool ignoreCase,
                                                        const common::String& foldKey,
                                                        const AccentFold& foldAccents) const {
    std::vector<std::uint32_t> found;
    const auto count = static_cast<std::uint32_t>(mPieces.size());
    // A needle that a flat text cannot show (empty, or holding the separator) turns nothing down.
    if (needle.empty() || needle.find(kSeparator) != std::u16string_view::npos) {
        found.resize(count);
        for (std::uint32_t i = 0; i < count; ++i) found[i] = i;
        return found;
    }
    const Flat& flat = flatFor(ignoreCase, foldKey, foldAccents);
    const std::u16string_view text(flat.text);
    std::size_t at = text.find(needle);
    while (at != std::u16string_view::npos) {
        // The piece holding the hit: the last one starting at or before it.
        const auto next = std::upper_bound(flat.starts.begin(), flat.starts.end(), static_cast<std::uint32_t>(at));
        const auto piece = static_cast<std::uint32_t>(next - flat.starts.begin() - 1);
        found.push_back(piece);
        if (next == flat.starts.end()) break;
        // One hit is enough for a piece: go on from the next one.
        at = text.find(needle, *next);
    }
    if (!flat.always.empty()) {
        std::vector<std::uint32_t> merged;
        merged.reserve(found.size() + flat.always.size());
        std::set_union(found.begin(), found.end(), flat.always.begin(), flat.always.end(), std::back_inserter(merged));
        found = std::move(merged);
    }
    return found;
}

std::size_t PreparedBookText::heldUnits() const {
    std::size_t units = 0;
    for (const Piece& piece : mPieces) units += piece.text.view().size() + piece.verse.view().size();
    std::scoped_lock lock(mFlatLock);
    for (const auto& flat : mFlats) units += flat->text.size();
    return units;
}

const PreparedBookText::Flat& PreparedBookText::flatFor(bool ignoreCase, const common::String& foldKey,
                                                        const AccentFold& foldAccents) const {
    std::scoped_lock lock(mFlatLock);
    for (const auto& flat : mFlats) {
        if (flat->ignoreCase == ignoreCase && flat->foldKey == foldKey) return *flat;
    }
    mFlats.push_back(std::make_unique<Flat>(makeFlat(ignoreCase, foldKey, foldAccents)));
    return *mFlats.back();
}

PreparedBookText::Flat PreparedBookText::makeFlat(bool ignoreCase, const common::String& foldKey,
                                                  const AccentFold& foldAccents) const {
    Flat flat;
    flat.ignoreCase = ignoreCase;
    flat.foldKey = foldKey;
    std::size_t total = 0;
    for (const Piece& piece : mPieces) total += piece.text.view().size() + 1;
    flat.text.reserve(total);
    flat.starts.reserve(mPieces.size());
    const char16_t* const fold = SearchTextFilter::foldTable();
    for (std::uint32_t index = 0; index < mPieces.size(); ++index) {
        flat.starts.push_back(static_cast<std::uint32_t>(flat.text.size()));
        const common::String folded = foldAccents ? foldAccents(mPieces[index].text) : mPieces[index].text;
        const std::u16string_view units = folded.view();
        bool oneForOne = true;
        if (ignoreCase) {
            const std::size_t from = flat.text.size();
            flat.text.resize(from + units.size());
            char16_t* out = flat.text.data() + from;
            char16_t seen = 0;
            for (std::size_t i = 0; i < units.size(); ++i) {
                out[i] = fold[units[i]];
                seen |= static_cast<char16_t>(out[i] == SearchTextFilter::kNotOneForOne);
            }
            oneForOne = seen == 0;
        } else {
            flat.text.append(units);
        }
        if (!oneForOne) flat.always.push_back(index);
        flat.text.push_back(kSeparator);
    }
    return flat;
}

} // namespace rizezivor
