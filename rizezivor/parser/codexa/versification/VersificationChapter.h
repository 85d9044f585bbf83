/*
 * A plain record of a chapter number and its last verse, where 0 stands for a last verse not
 * given; a book also answers 0 for a chapter without a record.
 */
#pragma once

#include <cstdint>

namespace rizezivor {

/// One chapter of a book's versification: its number and last verse number.
class VersificationChapter {
public:
    explicit VersificationChapter(std::int32_t chapterNumber) : mChapterNumber(chapterNumber) {}
    VersificationChapter(std::int32_t chapterNumber, std::int32_t maxVerseNumber)
        : mChapterNumber(chapterNumber), mMaxVerseNumber(maxVerseNumber) {}

    std::int32_t getChapterNumber() const noexcept { return mChapterNumber; }
    // Changes this record only: a book keeps it filed under the number it was added with.
    void setChapterNumber(std::int32_t chapterNumber) noexcept { mChapterNumber = chapterNumber; }
    std::int32_t getMaxVerseNumber() const noexcept { return mMaxVerseNumber; }
    void setMaxVerseNumber(std::int32_t maxVerseNumber) noexcept { mMaxVerseNumber = maxVerseNumber; }

private:
    std::int32_t mChapterNumber;
    std::int32_t mMaxVerseNumber = 0;
};

} // namespace rizezivor
