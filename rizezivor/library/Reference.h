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
/// A chapter of -1 means "no chapter". The from-verse is the first verse range's start (-1
/// without one). The to-verse is mToVerse when the reference spans chapters, else the first
/// verse range's end (-1 without one).
///
/// The string form (`getUsfmReferenceString`, read back by the constructor that takes one
/// text) is the reference format of the whole system: COLLECTION|BOOK.c.v-w, v1, v2 or
/// BOOK.c.v-d.w for a span of chapters. The reader is lenient: it also takes "JHN 3:16",
/// "%20" for spaces, typographic dashes, and "/" or a leading dotted part for the collection.
/// Whatever the writer writes reads back as an equal reference, every verse range kept.
class Reference {
public:
    /// A reference to the book and chapter (from and to chapter both the given number; a
    /// negative number is kept as "no chapter"), with the verse ranges of the verse text.
    Reference(const common::String& bookId, std::int32_t chapter, const common::String& verses);
    /// As the form with chapter text, with the chapter's decimal text and no verses.
    Reference(const common::String& bookCollectionId, const common::String& bookId, std::int32_t chapter);
    /// A non-blank chapter text gives its first run of ASCII digits as the chapter (0 when it
    /// has none); a blank one or a negative number gives no chapter (-1).
    Reference(const common::String& bookCollectionId, const common::String& bookId, const common::String& chapter,
              const common::String& verses);
    Reference(const common::String& bookCollectionId, const common::String& bookId, std::int32_t chapter,
              const common::String& verses);
    Reference(const common::String& bookId, const common::String& chapter, const common::String& verses);
    /// Reads a reference text; never fails (a text without a word character gives no book).
    explicit Reference(const common::String& text);

    const common::String& getBookCollectionId() const noexcept { return mBookCollectionId; }
    void setBookCollectionId(const common::String& bookCollectionId) { mBookCollectionId = bookCollectionId; }
    bool hasBookCollectionId() const noexcept;

    const common::String& getBookId() const noexcept { return mBookId; }
    void setBookId(const common::String& bookId) { mBookId = bookId; }
    bool hasBookId() const noexcept;

    /// The from chapter.
    std::int32_t getChapterNumber() const noexcept { return mFromChapter; }
    void setFromChapter(std::int32_t chapter) noexcept { mFromChapter = chapter; }
    common::String getChapterNumberAsString() const { return common::String::number(mFromChapter); }
    std::int32_t getToChapter() const noexcept { return mToChapter; }
    void setToChapter(std::int32_t chapter) noexcept { mToChapter = chapter; }
    /// All ASCII digits of the text taken together (0 when there are none).
    void setToChapter(const common::String& chapter);
    /// True when the from chapter is below the to chapter.
    bool hasChapterRange() const noexcept { return mFromChapter < mToChapter; }
    bool isMultipleChapters() const noexcept { return hasChapterRange(); }
    /// To chapter - from chapter + 1, not clamped.
    std::int32_t getChapterCount() const noexcept { return mToChapter - mFromChapter + 1; }
    bool containsChapter(std::int32_t chapter) const noexcept;

    /// Replaces all verse ranges by those read from the text, cut at commas.
    void setVerseRange(const common::String& verses);
    /// The verse list, created empty on first use.
    std::vector<VerseRange>& getVerseRanges();
    /// The first (last) verse range; none when the list is absent or empty.
    const VerseRange* getFirstVerseRange() const noexcept;
    const VerseRange* getLastVerseRange() const noexcept;
    /// True when the verse list exists and is not empty.
    bool hasVerse() const noexcept;
    /// True when some verse range has a to-verse.
    bool hasVerseRange() const noexcept;
    /// True when there is more than one verse range.
    bool hasVerseList() const noexcept;

    std::int32_t getFromVerse() const noexcept;
    /// True when there is a first verse range and its start number is 0 or more.
    bool hasFromVerse() const noexcept;
    std::int32_t getToVerse() const noexcept;
    bool hasToVerse() const noexcept;
    bool containsVerse(std::int32_t verse) const;

    /// Sets the first verse range's start, making that range when there is none.
    void setFromVerse(const common::String& verse);
    /// For a reference that spans chapters, sets the to-verse number (0 for a text that is no
    /// number); otherwise sets the first verse range's end, making the range when there is none.
    /// So a caller building a span sets the to chapter first.
    void setToVerse(const common::String& verse);
    void setToVerse(std::int32_t verse);

    /// The string form; empty when there is no book id.
    common::String getUsfmReferenceString() const;
    /// "John 3:16" from the standard book table's English name; no collection id.
    common::String getDisplayStringInEnglish() const;
    /// The verse part: the from-verse of a span of chapters, else every verse range, ", "
    /// between them.
    common::String getVerseRange() const;

    /// Same collection and book (blank taken as empty), same chapters (the to chapter counts
    /// only for a span) and same verses: from-verse, to-verse and, within one chapter, every
    /// verse range.
    bool isEqual(const Reference& other) const;
    friend bool operator==(const Reference& a, const Reference& b) { return a.isEqual(b); }
    /// Order by the books' sort index, then from chapter, then from-verse when both have one;
    /// -1, 0 or 1.
    int compareTo(const Reference& other) const;

private:
    /// The common form of the constructors that take separate values.
    void init(const common::String& chapter, const common::String& verses);
    void readText(const common::String& text);
    void appendChapterRange(common::String& out) const;
    void appendSingleChapter(common::String& out) const;

    common::String mBookCollectionId;
    common::String mBookId;
    std::int32_t mFromChapter = -1;
    std::int32_t mToChapter = -1;
    std::optional<std::vector<VerseRange>> mVerseRanges;
    std::int32_t mToVerse = -1;
};

} // namespace rizezivor
