#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace common {
template <typename T>
class ObjectList;
}
namespace ios {
class DisplayWriterIOS;
class RizezivorFactoryIOS;
}  // namespace ios
namespace rizezivor {
class Book;
class BookCollection;
class Chapter;
class ElementPositions;
class FontChoice;
class Links;
class Quiz;
class Reference;
class SongItem;
class StylesInfo;
}  // namespace rizezivor

namespace app {

class BookCollection;
class Vedodurod;

/// The app's object for one book of a collection. It wraps the library book, keeps the view
/// state of that book (chapter shown, chapter last asked for, measured positions) and is the
/// one road by which screens get a book's chapters and its chapter and introduction pages.
///
/// Chapter numbers: the introduction is chapter 0, chapters are numbered as the library
/// numbers them (gaps allowed). Page indexes of the chapter pager are positions: with an
/// introduction index 0 is the introduction and index k the k-th listed chapter, without
/// one index k is the (k+1)-th listed chapter.
///
/// Main thread only; no locks of its own.
class Book {
public:
    using ChapterPtr = std::shared_ptr<rizezivor::Chapter>;

    /// A page asked for: success false and a null html when it cannot be served.
    struct Page {
        bool success = false;
        common::String html;
    };
    /// A neighbouring page index; `boundary` is true at the end (next) or beginning (previous).
    struct PageStep {
        int index = 0;
        bool boundary = false;
    };

    /// A collection passes every argument; a tab that shows a single book only the first three.
    Book(common::String bookCollectionId, std::weak_ptr<Vedodurod> context, std::shared_ptr<rizezivor::Book> book,
         std::optional<int> index = std::nullopt, std::optional<int> group = std::nullopt,
         std::optional<int> groupIndex = std::nullopt, common::String bookGroupString = common::String());
    virtual ~Book() = default;

    // Fields open to the rest of the app.
    std::optional<int> mIndex;
    std::optional<int> mGroup;
    std::optional<int> mGroupIndex;
    common::String mBookGroupString;
    common::String mBookCollectionId;
    ChapterPtr mCurrentChapter;
    bool mUpdatingVersePositions = false;
    bool mNeedToUpdateVersePositions = false;

    // Identity and kind: read afresh from the library book each time.
    const std::shared_ptr<rizezivor::Book>& getLibBook() const { return mBook; }
    std::optional<int> getIndex() const { return mIndex; }
    const common::String& getBookCollectionId() const { return mBookCollectionId; }
    /// The context's book manager's collection of that id; none when there is none.
    std::shared_ptr<BookCollection> getBookCollection() const;
    const std::shared_ptr<rizezivor::ElementPositions>& getSectionHeadingPositions() const {
        return mSectionHeadingsPositions;
    }
    const std::shared_ptr<rizezivor::ElementPositions>& getVersePositions() const { return mVersePositions; }
    bool needToUpdateVersePositions() const { return mNeedToUpdateVersePositions; }
    /// Requires the library book.
    common::String getOsisBookCode() const;
    bool isLoaded() const;
    bool isStorybook() const;
    bool isQuizBook() const;
    bool hasAudioSection() const;
    bool isUsingPetalPlayer() const;
    /// The empty text without a library book.
    common::String getBookId() const;
    common::String getTabTypeId() const;
    /// The book's own styles unless they say "use defaults", else the collection's; none
    /// when neither exists. Requires the library book.
    rizezivor::StylesInfo* getStylesInfo() const;
    /// None without a library book.
    rizezivor::Quiz* getQuiz() const;
    common::String getLockOrientation() const;
    bool isFromUserAddedYouVersion() const;
    bool hasNonEmptyChapters_chapterNumber(std::int32_t chapterNumber) const;
    /// The links of the current chapter or the introduction; none when there is neither.
    rizezivor::Links* getLinks() const;

    // Chapters.
    /// Requires the library book.
    bool hasIntroduction() const;
    /// Asked of the library only when there is one, so that none is created.
    ChapterPtr getIntroduction() const;
    /// In library order, empty chapters left out while "hide-empty-chapters" is on; never the
    /// introduction.
    std::vector<ChapterPtr> getChapters() const;
    static std::vector<ChapterPtr> chapterUtilListToArray(const common::ObjectList<rizezivor::Chapter>* list);
    /// The chapter count stored in the library book; -1 without one.
    int numberOfChapters() const;
    /// Loads that chapter through the factory unless it is loaded; nothing when the book's
    /// collection or the factory is not known.
    void loadChapterIfNotAlready(int chapterNumber) const;
    /// Loads first; the introduction for 0 or less; none when there is no such chapter.
    ChapterPtr getChapter(int chapterNumber) const;
    ChapterPtr getOrAddChapter(int chapterNumber) const;
    int getLastChapterNumber() const;
    bool canGetChapter(int chapterNumber) const;
    bool bookHasChapters() const;
    bool showChapterSelector() const;

    // Current chapter.
    void setCurrentChapterNumber(int chapterNumber);
    std::optional<int> getCurrentChapterNumber() const { return mLastChapterRequested; }
    void setLastChapter(int chapterNumber) { mLastChapterRequested = chapterNumber; }
    ChapterPtr getCurrentChapterOrIntroduction() const;

    // Pages.
    Page getChapterHTML(int chapterNumber) const;
    Page getIntroductionHTML();

    // Navigation between pages.
    ChapterPtr getPreviousChapter_chapter(const ChapterPtr& chapter) const;
    ChapterPtr getNextChapter_chapter(const ChapterPtr& chapter) const;
    ChapterPtr getPreviousChapter_index(int index) const;
    ChapterPtr getNextChapter_index(int index) const;
    /// The page index of the following page; (0, true) at the end of the book.
    PageStep getNextIndex(int index) const;
    /// The page index of the preceding page; (index - 1, true) at the beginning of the book.
    PageStep getPreviousIndex(int index) const;
    /// The page index of a chapter (0 for the introduction of a book that has one); none when
    /// the chapter is not among the pages.
    std::optional<int> getPageIndex(const ChapterPtr& chapter) const;
    /// Whether a page follows / precedes the chapter last asked for.
    bool canGetNextChapter() const;
    bool canGetPreviousChapter() const;

    // Page preparation.
    common::String getChapterHtmlString_writer_chapterNumber(ios::DisplayWriterIOS& writer,
                                                             std::int32_t chapterNumber) const;
    common::String prepareChapter_writer_chapter(ios::DisplayWriterIOS& writer, const ChapterPtr& chapter) const;
    common::String getIntroductionHtmlString_writer(ios::DisplayWriterIOS& writer) const;
    /// The text of the line that names an audio chapter's passage, or "".
    common::String getAudioOnlyReferenceText_chapter(const ChapterPtr& chapter) const;
    /// The number written in the book's numerals.
    common::String formatNumber(std::int32_t number) const;

    // Queries.
    bool isBookShown() const;
    bool hasBorders_chapterNumber(int chapterNumber) const;
    bool isBibleBook() const;
    int getMaxPercentScreenHeightForImages() const;
    bool hasVerseNumbers() const;
    rizezivor::FontChoice& getFontChoice() const;
    std::vector<std::shared_ptr<rizezivor::SongItem>> getSongItemsByTitle() const;
    std::vector<std::shared_ptr<rizezivor::SongItem>> getSongItemsByNumber() const;
    bool isSongbook() const;
    common::String getVerseNumberOrRange_chapterNumber_verse(int chapterNumber, const common::String& verse) const;
    bool sameBook(const std::shared_ptr<rizezivor::Book>& book) const;

    /// The viewport meta text put after every "<head>" of a chapter page that lacks the
    /// writer's own viewport settings.
    static const common::String& viewportHeadReplacement();
    /// The page unchanged when it holds the writer's viewport settings, else with the
    /// viewport meta after every "<head>".
    static common::String withViewport(const common::String& page);
    /// The page with the line inserted literally after its first opening body tag (one on a
    /// single line), or before everything when it has none.
    static common::String insertAfterBodyTag(const common::String& html, const common::String& line);

private:
    ChapterPtr getCurrentChapter_index(int index) const;
    /// The reference the audio line shows; none when the chapter has none and the collection
    /// is not known.
    std::optional<rizezivor::Reference> getAudioOnlyReference_chapter(const ChapterPtr& chapter) const;
    common::String insertAudioOnlyReferenceIntoHtml_html_chapter(const common::String& html,
                                                                 const ChapterPtr& chapter) const;

    // Reach into the application context; each gives none when the context is gone or does
    // not offer it yet.
    std::shared_ptr<Vedodurod> context() const { return mRizezivor.lock(); }
    std::shared_ptr<ios::RizezivorFactoryIOS> contextFactory() const;
    std::shared_ptr<ios::DisplayWriterIOS> contextDisplayWriter() const;
    bool configHasFeature(const common::String& name) const;
    std::shared_ptr<rizezivor::BookCollection> libCollection() const;
    std::shared_ptr<rizezivor::BookCollection> libCollectionOf(const std::shared_ptr<BookCollection>& c) const;

    std::shared_ptr<rizezivor::Book> mBook;
    /// Weak: the context owns the collections that own the books.
    std::weak_ptr<Vedodurod> mRizezivor;
    int mLastChapterRequested = 0;
    std::shared_ptr<rizezivor::ElementPositions> mSectionHeadingsPositions;
    std::shared_ptr<rizezivor::ElementPositions> mVersePositions;
};

}  // namespace app
