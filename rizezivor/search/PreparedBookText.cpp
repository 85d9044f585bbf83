#include "rizezivor/search/PreparedBookText.h"

#include "rizezivor/search/SearchQuotes.h"
#include "rizezivor/search/SearchTextFilter.h"

#include <algorithm>

namespace rizezivor {

namespace {

constexpr std::size_t kNone = std::u16string_view::npos;

/// The first place at or after `from` where `needle` (not empty) stands in `text`, or kNone.
/// Blocks of places are tested for the needle's first and last units without a branch per place,
/// so that the test is vectorised; only a place where both stand is compared in full.
std::size_t findNeedle(std::u16string_view text, std::u16string_view needle, std::size_t from) noexcept {
    const std::size_t length = needle.size();
    if (text.size() < length) return kNone;
    const std::size_t places = text.size() - length + 1;
    const char16_t* const units = text.data();
    const char16_t first = needle.front();
    const char16_t last = needle.back();
    const auto standsAt = [&](std::size_t at) {
        return units[at] == first && units[at + length - 1] == last &&
               std::equal(needle.begin(), needle.end(), units + at);
    };
    constexpr std::size_t kBlock = 16;
    std::size_t at = from;
    for (; at + kBlock <= places; at += kBlock) {
        bool any = false;
        for (std::size_t i = 0; i < kBlock; ++i) any |= (units[at + i] == first) & (units[at + i + length - 1] == last);
        if (!any) continue;
        for (std::size_t i = 0; i < kBlock; ++i) {
            if (standsAt(at + i)) return at + i;
        }
    }
    for (; at < places; ++at) {
        if (standsAt(at)) return at;
    }
    return kNone;
}

} // namespace

PreparedBookText::PreparedBookText(common::String bookId, common::String stamp, std::vector<Piece> pieces)
    : mBookId(std::move(bookId)), mStamp(std::move(stamp)), mPieces(std::move(pieces)) {
    mWithBackslash.reserve(mPieces.size());
    for (const Piece& piece : mPieces) mWithBackslash.push_back(piece.text.contains(u'\\'));
}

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
    std::uint32_t piece = 0;
    std::size_t at = findNeedle(text, needle, 0);
    while (at != kNone) {
        // The piece holding the hit: the last one starting at or before it (hits come in order).
        while (piece + 1 < count && flat.starts[piece + 1] <= at) ++piece;
        for (; always != flat.always.end() && *always < piece; ++always) addPiece(*always, true);
        const bool whole = always != flat.always.end() && *always == piece;
        if (whole) ++always;
        addPiece(piece, whole);
        const std::uint32_t pieceStart = flat.starts[piece];
        const std::size_t pieceEnd = piece + 1 < count ? flat.starts[piece + 1] : text.size();
        // Every start in this piece (hits may overlap: the pattern decides), then the next piece.
        for (; at != kNone && at < pieceEnd; at = findNeedle(text, needle, at + 1)) {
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
        // The piece's own text unless accents are folded: no copy of every piece.
        common::String folded;
        if (foldAccents) folded = foldAccents(mPieces[index].text);
        const std::u16string_view units = foldAccents ? folded.view() : mPieces[index].text.view();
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
            // Compared exactly but for the quotes, which the filter's needle has folded too.
            const std::size_t from = flat.text.size();
            flat.text.append(units);
            for (std::size_t i = from; i < flat.text.size(); ++i) flat.text[i] = SearchQuotes::fold(flat.text[i]);
        }
        if (!oneForOne) flat.always.push_back(index);
        flat.text.push_back(kSeparator);
    }
    return flat;
}

} // namespace rizezivor
