#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <optional>

namespace rizezivor {

/// A decoded word id of an alignment: book (1 to 66 in canonical order), chapter, verse, word
/// and part of the word, from the fixed digit groups of an 11- or 12-digit id.
class AlignmentReference {
public:
    AlignmentReference(std::int32_t bookNumber, std::int32_t chapter, std::int32_t verse, std::int32_t word,
                       std::int32_t part)
        : mBookNumber(bookNumber), mChapter(chapter), mVerse(verse), mWord(word), mPart(part) {}

    /// The reference of an id of 11 or 12 digits (any script's digits, read by their value); none otherwise.
    static std::optional<AlignmentReference> parse(const common::String& text);
    static bool isAllDigits(const common::String& text);

    std::int32_t getBookNumber() const noexcept { return mBookNumber; }
    std::int32_t getChapter() const noexcept { return mChapter; }
    std::int32_t getVerse() const noexcept { return mVerse; }
    std::int32_t getWord() const noexcept { return mWord; }
    std::int32_t getPart() const noexcept { return mPart; }
    bool hasPart() const noexcept { return mPart > 0; }
    /// The book's code ("GEN", "MAT"); "" for a number the book table lacks.
    common::String getBookCode() const;
    /// "MAT 1:1.3", with ".part" when there is a part.
    common::String toString() const;

private:
    std::int32_t mBookNumber;
    std::int32_t mChapter;
    std::int32_t mVerse;
    std::int32_t mWord;
    std::int32_t mPart;
};

} // namespace rizezivor
