#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace rizezivor {

/// The searchable text of one book, taken once from its chapters: every piece of text a search
/// looks at (an element's text with its markup removed, or a chapter page's text), in the order
/// the search walks them, with the chapter and verse it is reported under.
///
/// For each way of comparing (case ignored or not, accents folded or not) the pieces are also
/// kept as one flat text, folded as the search's pre-filter folds (the typographic quotes as
/// their typed forms in every way), with the offset where each
/// piece starts: one pass over it finds the pieces that can hold a literal query, and only those
/// go through the search pattern.
class PreparedBookText {
public:
    struct Piece {
        std::int32_t chapterNumber = 0;
        common::String verse;
        common::String text;
        /// Taken from a chapter page: the hit marks are not cleaned by the page writer.
        bool fromHtml = false;
    };

    /// Folds a whole piece (accents) before it is case-folded; identity when accents count.
    using AccentFold = std::function<common::String(const common::String&)>;

    PreparedBookText(common::String bookId, common::String stamp, std::vector<Piece> pieces);

    const common::String& getBookId() const noexcept { return mBookId; }
    const common::String& getStamp() const noexcept { return mStamp; }
    const std::vector<Piece>& getPieces() const noexcept { return mPieces; }
    /// Whether the piece's text holds a backslash (the page writer's cleanings change only such a text).
    bool holdsBackslash(std::size_t piece) const noexcept { return mWithBackslash[piece]; }

    /// The pieces that may hold a needle, ascending, and where it starts in each.
    struct Candidates {
        std::vector<std::uint32_t> pieces;
        /// For pieces[i], its needle's starts (offsets in the accent-folded piece) are
        /// starts[firstStart[i]] up to starts[firstStart[i + 1]]; none for a piece whose
        /// folding is not one unit for one, which must be scanned whole.
        std::vector<std::uint32_t> firstStart;
        std::vector<std::uint32_t> starts;
        std::vector<bool> scanWhole;
    };

    /// The pieces that may hold `needle` (already folded as the flat text is): each piece that
    /// holds it, with every place where it starts, and every piece whose folding is not one unit
    /// for one. `foldKey` names the accent folding (the same key, the same fold).
    Candidates candidates(std::u16string_view needle, bool ignoreCase, const common::String& foldKey,
                          const AccentFold& foldAccents) const;

    /// Units held by the pieces and by the flat texts made so far.
    std::size_t heldUnits() const;

    /// The unit between two pieces in a flat text: no literal the pre-filter compares holds it.
    static constexpr char16_t kSeparator = 0xFFFF;

private:
    struct Flat {
        bool ignoreCase = false;
        common::String foldKey;
        std::u16string text;
        /// Where each piece starts in `text`.
        std::vector<std::uint32_t> starts;
        /// Pieces that a flat comparison cannot turn down.
        std::vector<std::uint32_t> always;
    };

    const Flat& flatFor(bool ignoreCase, const common::String& foldKey, const AccentFold& foldAccents) const;
    Flat makeFlat(bool ignoreCase, const common::String& foldKey, const AccentFold& foldAccents) const;

    common::String mBookId;
    common::String mStamp;
    std::vector<Piece> mPieces;
    std::vector<bool> mWithBackslash;
    mutable std::mutex mFlatLock;
    mutable std::vector<std::unique_ptr<Flat>> mFlats;
};

} // namespace rizezivor
