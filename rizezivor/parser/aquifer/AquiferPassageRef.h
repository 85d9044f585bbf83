#pragma once

#include "common/text/String.h"

#include <array>
#include <cstdint>

namespace rizezivor {

/// One passage of an Aquifer article, its start and end both as eight-digit references
/// (book number, three-digit chapter, three-digit verse; verse 000 means none) and as USFM
/// references ("GEN 1:1"), with the passage as one USFM reference range: "GEN 1:1-5",
/// "GEN 1:1—2:3", "PSA 23". A range that ends in another book names that book
/// ("JHN 3:16—ACT 1:1"); a missing or unreadable end is the start.
class AquiferPassageRef {
public:
    /// Book code, chapter, verse.
    using Parts = std::array<common::String, 3>;

    const common::String& getStartRef() const noexcept { return mStartRef; }
    void setStartRef(const common::String& ref) { mStartRef = orEmpty(ref); }
    const common::String& getStartRefUsfm() const noexcept { return mStartRefUsfm; }
    void setStartRefUsfm(const common::String& ref) { mStartRefUsfm = orEmpty(ref); }
    const common::String& getEndRef() const noexcept { return mEndRef; }
    void setEndRef(const common::String& ref) { mEndRef = orEmpty(ref); }
    const common::String& getEndRefUsfm() const noexcept { return mEndRefUsfm; }
    void setEndRefUsfm(const common::String& ref) { mEndRefUsfm = orEmpty(ref); }

    /// The eight-digit start is not blank and equals the end exactly.
    bool isSingleReference() const;
    common::String getStartBookCode() const;
    std::int32_t getStartChapter() const;
    std::int32_t getStartVerse() const;
    /// The range of the USFM start and end; "" when the start names no book.
    common::String getUsfmReferenceString() const;

    /// The range of two eight-digit references; "" when the start names no book.
    static common::String formatUsfmRangeFromRawRefs(const common::String& start, const common::String& end);
    /// Exactly eight decimal digits (of any script).
    static bool isEightDigits(const common::String& text);
    static Parts decodeRawRef(const common::String& text);
    static Parts splitUsfmReference(const common::String& text);

private:
    static common::String combineRange(const Parts& start, const Parts& end);
    static common::String orEmpty(const common::String& text) { return text.isNull() ? common::String(u"") : text; }

    common::String mStartRef{u""};
    common::String mStartRefUsfm{u""};
    common::String mEndRef{u""};
    common::String mEndRefUsfm{u""};
};

} // namespace rizezivor
