#include "rizezivor/search/PreparedBookText.h"

#include "rizezivor/search/SearchTextFilter.h"

#include <algorithm>

namespace rizezivor {

PreparedBookText::Candidates PreparedBookText::candidates(std::u16string_view needle, bool ignoreCase,
                                                         const common::String& foldKey,
                                                         const AccentFold& foldAccents) const {
    Candidates found;
    const auto count = static_cast<std::uint32_t>(mPieces.size());
    const auto addPiece = [&found](std::uint32_t piece, bool whole) {
        found.pieces.push_back(piece);
        found.firstStart.push_back(static_cast<std::uint32_t>(found.starts.size()));
        found.scanWhole.push_back(whole);
    };
    // A needle that a flat text cannot show (empty, or holding the separator) turns nothing down.
    if (needle.empty() || needle.find(kSeparator) != std::u16string_view::npos) {
        for (std::uint32_t i = 0; i < count; ++i) addPiece(i, true);
        found.firstStart.push_back(0);
        return found;
    }
    const Flat& flat = flatFor(ignoreCase, foldKey, foldAccents);
    const std::u16string_view text(flat.text);
    auto always = flat.always.begin();
    std::size_t at = text.find(needle);
    while (at != std::u16string_view::npos) {
        // The piece holding the hit: the last one starting at or before it.
        const auto next = std::upper_bound(flat.starts.begin(), flat.starts.end(), static_cast<std::uint32_t>(at));
        const auto piece = static_cast<std::uint32_t>(next - flat.starts.begin() - 1);
        for (; always != flat.always.end() && *always < piece; ++always) addPiece(*always, true);
        const bool whole = always != flat.always.end() && *always == piece;
        if (whole) ++always;
        addPiece(piece, whole);
        const std::uint32_t pieceStart = flat.starts[piece];
        const std::size_t pieceEnd = next == flat.starts.end() ? text.size() : *next;
        // Every start in this piece (hits may overlap: the pattern decides), then the next piece.
        for (; at != std::u16string_view::npos && at < pieceEnd; at = text.find(needle, at + 1)) {
            if (!whole) found.starts.push_back(static_cast<std::uint32_t>(at - pieceStart));
        }
    }
    for (; always != flat.always.end(); ++always) addPiece(*always, true);
    found.firstStart.push_back(static_cast<std::uint32_t>(found.starts.size()));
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
