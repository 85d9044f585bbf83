#pragma once

#include "rizezivor/library/VerseRange.h"

#include "common/text/String.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace rizezivor {

/// A place in the texts of an app: optionally a book collection, then a book, a chapter or a
/// span of chapters, and verses. References are plain values; no operation takes a lock.
///
/// The from-verse is the first verse range's start (-1 without one). The to-verse is
/// mToVerse when the reference spans chapters, else the first verse range's end (-1 without
/// one). Verse ranges after the first take no part in either.
class Reference {
public:
    /// A reference to the book and chapter (from and to chapter both the given number, also
    /// when negative), with the verse ranges of the verse text (none for a blank text).
    Reference(const common::String& bookId, std::int32_t chapter, const common::String& verses);

    const common::String& getBookCollectionId() const noexcept { return mBookCollectionId; }
    void setBookCollectionId(const common::String& bookCollectionId) { mBookCollectionId = bookCollectionId; }
    bool hasBookCollectionId() const noexcept;

    const common::String& getBookId() const noexcept { return mBookId; }
    void setBookId(const common::String& bookId) { mBookId = bookId; }
    bool hasBookId() const noexcept;

    /// The from chapter.
    std::int32_t getChapterNumber() const noexcept { return mFromChapter; }
    void setFromChapter(std::int32_t chapter) noexcept { mFromChapter = chapter; }
    std::int32_t getToChapter() const noexcept { return mToChapter; }
    void setToChapter(std::int32_t chapter) noexcept { mToChapter = chapter; }
    /// True when the from chapter is below the to chapter.
    bool hasChapterRange() const noexcept { return mFromChapter < mToChapter; }
    bool isMultipleChapters() const noexcept { return hasChapterRange(); }

    /// Replaces all verse ranges by those read from the text, split at commas.
    void setVerseRange(const common::String& verses);
    /// The verse list, created empty on first use.
    std::vector<VerseRange>& getVerseRanges();
    /// The first verse range; none when the list is absent or empty.
    const VerseRange* getFirstVerseRange() const noexcept;
    /// True when the verse list exists and is not empty.
    bool hasVerse() const noexcept;

    std::int32_t getFromVerse() const noexcept;
    /// True when there is a first verse range and its start number is 0 or more.
    bool hasFromVerse() const noexcept;
    std::int32_t getToVerse() const noexcept;
    bool hasToVerse() const noexcept;

    /// Sets the first verse range's start, making that range when there is none.
    void setFromVerse(const common::String& verse);
    /// For a reference that spans chapters, sets the to-verse number (0 for a text that is no
    /// number); otherwise sets the first verse range's end, making the range when there is none.
    void setToVerse(const common::String& verse);
    void setToVerse(std::int32_t verse);

private:
    common::String mBookCollectionId;
    common::String mBookId;
    std::int32_t mFromChapter = -1;
    std::int32_t mToChapter = -1;
    std::optional<std::vector<VerseRange>> mVerseRanges;
    std::int32_t mToVerse = -1;
};

} // namespace rizezivor
