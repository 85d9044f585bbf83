#pragma once

#include "common/text/String.h"
#include "rizezivor/config/ChapterNumberPosition.h"
#include "rizezivor/library/TimingLevel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace common {
class Images;
class Videos;
} // namespace common

namespace rizezivor {

class Book;
class BookCollection;
class Chapter;
class Timings;

/// The state of one pass of the chapter page writer over a list of elements: what is open
/// (paragraph, verse, text section, block, list), the current verse and its timings, the
/// phrase letters, and the pictures and videos still to place. Made per pass, passed as the
/// last argument of every element writer, never stored in the writer or shared between passes.
class DisplayWriterInfo {
public:
    using BookCollectionPtr = std::shared_ptr<BookCollection>;
    using BookPtr = std::shared_ptr<Book>;
    using ChapterPtr = std::shared_ptr<Chapter>;

    /// A state with no collection, book or chapter (note popups, titles, about box).
    DisplayWriterInfo();
    /// A state for writing the elements of the given chapter; each may be null.
    DisplayWriterInfo(BookCollectionPtr collection, BookPtr book, ChapterPtr chapter);

    /// Replaces the list levels, list numbers and sub-headings by new empty lists.
    void initialize();

    /// The phrase letters of a position in a verse: 0 "a", 25 "z", 26 "aa", 27 "ab", 701
    /// "zz", 702 "aaa" (letters counted without a zero digit); empty for a negative position.
    static common::String getPhraseLetters(std::int32_t index);

    // Collection, book and chapter: fixed by the constructor.
    const BookCollectionPtr& getBookCollection() const noexcept { return mBookCollection; }
    const BookPtr& getBook() const noexcept { return mBook; }
    const ChapterPtr& getChapter() const noexcept { return mChapter; }
    bool hasBookCollection() const noexcept { return mBookCollection != nullptr; }
    bool hasChapter() const noexcept { return mChapter != nullptr; }
    /// True when a chapter is present and it is the book's introduction.
    bool isIntroduction() const noexcept;

    // Content of the element being written.
    const common::String& getContent() const noexcept { return mContent; }
    void setContent(const common::String& content) { mContent = content; }
    void clearContent() noexcept { mContent = common::String(); }
    /// Present and not blank.
    bool hasContent() const noexcept;

    // Open divisions.
    bool isInParagraph() const noexcept { return mInParagraph; }
    void setInParagraph(bool value) noexcept { mInParagraph = value; }
    bool isInTextSection() const noexcept { return mInTextSection; }
    void setInTextSection(bool value) noexcept { mInTextSection = value; }
    bool isInVerse() const noexcept { return mInVerse; }
    void setInVerse(bool value) noexcept { mInVerse = value; }
    bool isInCollapsibleBlock() const noexcept { return mInCollapsibleBlock; }
    void setInCollapsibleBlock(bool value) noexcept { mInCollapsibleBlock = value; }
    bool isInBlock() const noexcept { return mInBlock; }
    void setInBlock(bool value) noexcept { mInBlock = value; }

    bool isContentWrittenAlreadyAfterChapterNumber() const noexcept { return mContentWritten; }
    void setContentWrittenAlreadyAfterChapterNumber(bool value) noexcept { mContentWritten = value; }
    bool needsTopSpacing() const noexcept { return mNeedsTopSpacing; }
    void setNeedsTopSpacing(bool value) noexcept { mNeedsTopSpacing = value; }
    std::int32_t getAlternatingStyle() const noexcept { return mAlternatingStyle; }
    void setAlternatingStyle(std::int32_t value) noexcept { mAlternatingStyle = value; }

    // Phrase letters of the current verse.
    std::int32_t getNextPhraseTimingIndex() const noexcept { return mNextPhraseTimingIndex; }
    void setNextPhraseTimingIndex(std::int32_t value) noexcept { mNextPhraseTimingIndex = value; }
    void incNextPhraseTimingIndex() noexcept { ++mNextPhraseTimingIndex; }
    /// The letters most recently handed out in the verse; empty before the first.
    common::String getCurrentPhraseTimingChar() const;
    /// The letters for the next phrase; moves the count on by one.
    common::String getNextPhraseTimingChar();
    std::int32_t getTimingIndexToSearchFrom() const noexcept { return mTimingIndexToSearchFrom; }
    void setTimingIndexToSearchFrom(std::int32_t value) noexcept { mTimingIndexToSearchFrom = value; }

    // Layout.
    bool isVerseByVerseLayout() const noexcept { return mIsVerseByVerseLayout; }
    void setVerseByVerseLayout(bool value) noexcept { mIsVerseByVerseLayout = value; }
    bool isOneVersePerLine() const noexcept { return mIsOneVersePerLine; }
    void setOneVersePerLine(bool value) noexcept { mIsOneVersePerLine = value; }

    const common::String& getAnnotationLinksWrittenForVerse() const noexcept {
        return mAnnotationLinksWrittenForVerse;
    }
    void setAnnotationLinksWrittenForVerse(const common::String& verse) { mAnnotationLinksWrittenForVerse = verse; }

    // Timings, pictures and videos of the chapter.
    const std::shared_ptr<Timings>& getTimings() const noexcept { return mTimings; }
    void setTimings(std::shared_ptr<Timings> timings) noexcept { mTimings = std::move(timings); }
    /// Present and not empty.
    bool hasTimings() const noexcept;
    const std::shared_ptr<common::Images>& getImagesToPlace() const noexcept { return mImagesToPlace; }
    void setImagesToPlace(std::shared_ptr<common::Images> images) noexcept { mImagesToPlace = std::move(images); }
    bool hasImagesToPlace() const noexcept;
    const std::shared_ptr<common::Videos>& getVideosToPlace() const noexcept { return mVideosToPlace; }
    void setVideosToPlace(std::shared_ptr<common::Videos> videos) noexcept { mVideosToPlace = std::move(videos); }
    bool hasVideosToPlace() const noexcept;

    // Lists and headings: changed in place by the callers.
    common::StringList& getListLevels() noexcept { return mListLevels; }
    std::vector<std::int32_t>& getListNumbering() noexcept { return mListNumbering; }
    common::StringList& getSubHeadings() noexcept { return mSubHeadings; }

    // Chapter number.
    const common::String& getChapterNumberStr() const noexcept { return mChapterNumberStr; }
    void setChapterNumberStr(const common::String& text) { mChapterNumberStr = text; }
    bool hasChapterNumberStr() const noexcept;
    const std::optional<ChapterNumberPosition>& getChapterNumPos() const noexcept { return mChapterNumPos; }
    void setChapterNumPos(std::optional<ChapterNumberPosition> position) noexcept { mChapterNumPos = position; }

    // Current verse and page.
    const common::String& getCurrentVerseNumber() const noexcept { return mCurrentVerseNumber; }
    void setCurrentVerseNumber(const common::String& verse) { mCurrentVerseNumber = verse; }
    bool hasCurrentVerseNumber() const noexcept;
    const common::String& getPageNumber() const noexcept { return mPageNumber; }
    void setPageNumber(const common::String& page) { mPageNumber = page; }

    // Paragraph openings held back until content comes.
    const common::String& getBufferedParagraphMarkers() const noexcept { return mBufferedParagraphMarkers; }
    void setBufferedParagraphMarkers(const common::String& markers) { mBufferedParagraphMarkers = markers; }
    void clearBufferedParagraphMarkers() { mBufferedParagraphMarkers = common::String(u""); }
    void addToBufferedParagraphMarkers(const common::String& markers) { mBufferedParagraphMarkers += markers; }
    bool hasBufferedParagraphMarkers() const noexcept;

    std::int32_t getParasWithinVerseCount() const noexcept { return mParasWithinVerseCount; }
    void setParasWithinVerseCount(std::int32_t count) noexcept { mParasWithinVerseCount = count; }
    void incParasWithinVerseCount() noexcept { ++mParasWithinVerseCount; }

    // Timing of the current verse.
    TimingLevel getCurrentTimingLevel() const noexcept { return mCurrentTimingLevel; }
    void setCurrentTimingLevel(TimingLevel level) noexcept { mCurrentTimingLevel = level; }
    bool hasWordLevelTimings() const noexcept { return mHasWordLevelTimings; }
    void setHasWordLevelTimings(bool value) noexcept { mHasWordLevelTimings = value; }
    const common::String& getExtraPhraseEndChars() const noexcept { return mExtraPhraseEndChars; }
    void setExtraPhraseEndChars(const common::String& chars) { mExtraPhraseEndChars = chars; }

    bool isPlanProgressAlreadyWritten() const noexcept { return mPlanProgressAlreadyWritten; }
    void setPlanProgressAlreadyWritten(bool value) noexcept { mPlanProgressAlreadyWritten = value; }

private:
    BookCollectionPtr mBookCollection;
    BookPtr mBook;
    ChapterPtr mChapter;
    common::String mContent;
    bool mInParagraph = false;
    bool mInTextSection = false;
    bool mInVerse = false;
    bool mInCollapsibleBlock = false;
    bool mInBlock = false;
    bool mContentWritten = false;
    bool mNeedsTopSpacing = true;
    std::int32_t mAlternatingStyle = 1;
    std::int32_t mNextPhraseTimingIndex = 0;
    std::int32_t mTimingIndexToSearchFrom = 0;
    bool mIsVerseByVerseLayout = false;
    bool mIsOneVersePerLine = false;
    common::String mAnnotationLinksWrittenForVerse{u""};
    std::shared_ptr<Timings> mTimings;
    std::shared_ptr<common::Images> mImagesToPlace;
    std::shared_ptr<common::Videos> mVideosToPlace;
    common::StringList mListLevels;
    std::vector<std::int32_t> mListNumbering;
    common::String mChapterNumberStr{u""};
    std::optional<ChapterNumberPosition> mChapterNumPos;
    common::String mCurrentVerseNumber{u""};
    common::String mPageNumber{u""};
    common::StringList mSubHeadings;
    common::String mBufferedParagraphMarkers{u""};
    std::int32_t mParasWithinVerseCount = 0;
    TimingLevel mCurrentTimingLevel = TimingLevel::NONE;
    bool mHasWordLevelTimings = false;
    common::String mExtraPhraseEndChars{u""};
    bool mPlanProgressAlreadyWritten = false;
};

} // namespace rizezivor
