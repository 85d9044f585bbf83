#pragma once

#include "common/text/String.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace common {
class ImageMotion;
template <typename T>
class ObjectList;
}
namespace platform {
struct Color;
}
namespace ios {
class AudioFileManagerIOS;
class DisplayWriterIOS;
class RizezivorFactoryIOS;
}  // namespace ios
namespace rizezivor {
class Annotation;
class Annotations;
class AudioRepeatMode;
class Book;
class BookCollection;
class Chapter;
class ElementPositions;
class ScrollPosition;
class SelectedTextItem;
class SelectedTextItems;
class FontChoice;
class Links;
class Quiz;
class Reference;
class SongItem;
class StylesInfo;
class Timing;
}  // namespace rizezivor

namespace app {

class AudioRepeatButtonModel;
class AudioInfo;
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
    /// The pane (its serial; 0 for none) whose page the verse and heading positions were last
    /// measured on. The pager's neighbour pages show other chapters of the same book: a pane
    /// that is not this one measures its own page again before it uses the positions.
    std::uint64_t mVersePositionsPane = 0;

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
    /// The book's pages are an illustrated book's own HTML, read from its file: outside
    /// markup, shown without anything of it running.
    bool hasImportedStoryPages() const;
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
    /// The book holds a chapter of that number (above 0): its chapters may leave numbers out
    /// between its first and last one.
    bool holdsChapter(int chapterNumber) const;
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

    // Names, button colours, images, chapter audio and timings.
    // Names: read afresh from the library book each time. Lengths count characters as a
    // reader sees them (grapheme clusters). The four plain getters give "" without a book.
    common::String getName() const;
    common::String getFilename() const;
    common::String getAbbrevName() const;
    common::String getBookGroup() const;
    /// The interface string of the group ("Book_Group_" + group, spaces as "_"); "" when none.
    common::String getGroupDisplayName() const;
    /// The name in a list selector; the abbreviation (else the name) in a grid.
    common::String getButtonTitle() const;
    /// The abbreviation unless empty or longer than the longest shown name, else makeAbbrev.
    common::String getButtonAbbrev() const;
    /// The first three characters of the name (the whole name when shorter).
    common::String makeAbbrev() const;
    /// The name, cut to its first 18 characters followed by "..." when longer.
    common::String getEllipsisName() const;
    /// The name, a space and the current chapter number (the introduction's title at 0).
    common::String getFormattedBookChapter() const;

    // Button colours from the merged book-button style (book over collection over app).
    /// Grey e8e8e8 unless the value starts with "#"; grey also without a library book.
    platform::Color getBackgroundColor() const;
    /// Black when the style gives no colour.
    platform::Color getColor() const;

    // Top images and image motion of a chapter (0 = the introduction).
    struct TopImageFilename {
        common::String name{u""};
        common::String fullname{u""};
    };
    bool hasTopImage(int chapterNumber) const;
    /// Both empty when the chapter has no picture or its name could leave the folder it is
    /// looked up in (logged).
    TopImageFilename getTopImageFilename(int chapterNumber) const;
    bool hasImageMotion(int chapterNumber) const;
    /// None when there is no such chapter or no motion.
    std::shared_ptr<common::ImageMotion> getImageMotion(int chapterNumber) const;

    // Chapter audio of the page shown (the current chapter, else the introduction).
    /// False without a library book.
    bool isAudioOnly() const;
    /// Whether the page (a story book: the book) has audio, before any audio is prepared.
    bool hasAudioNoInfoCheck() const;
    /// hasAudioNoInfoCheck, and the prepared audio names an audio file.
    bool hasAudio() const;
    const std::shared_ptr<AudioInfo>& getAudio() const { return mCurrentAudioInfo; }
    /// Loads the page's timings and makes its chapter audio the current audio (none when the
    /// page has no audio info).
    std::shared_ptr<AudioInfo> setAudioForChapter();
    /// A new chapter audio over the library's audio of that chapter; changes nothing.
    std::shared_ptr<AudioInfo> getAudioInfoForChapter(int chapterNumber) const;
    struct BackgroundAudio {
        std::shared_ptr<AudioInfo> audio;
        bool continuePlaying = false;
    };
    /// The page's background audio, walking back over pages that continue the previous one.
    BackgroundAudio getBackgroundAudio() const;
    bool hasTimings() const;
    std::shared_ptr<rizezivor::Timing> getFirstTiming() const;
    /// True without timings or timing; else whether it is the very last timing object.
    bool checkLastTiming_currentTiming(const std::shared_ptr<rizezivor::Timing>& currentTiming) const;

    // Timings, positions and durations (milliseconds, narrowed to 32 bits with clamping).
    /// Minutes, seconds (0 to 59) and whole seconds of a duration or position.
    struct AudioTime {
        std::int32_t minutes = 0;
        std::int32_t seconds = 0;
        std::int32_t totalSeconds = 0;
        friend bool operator==(const AudioTime&, const AudioTime&) = default;
    };
    static AudioTime audioTimeFromMilliseconds(std::int64_t milliseconds);
    /// The timing playing at the position; the last timing written without an end is first
    /// closed at the duration. Allocation-free.
    virtual std::shared_ptr<rizezivor::Timing> getTiming_msecDuration(std::int64_t position,
                                                                      std::int64_t duration) const;
    virtual std::shared_ptr<rizezivor::Timing> getTimingFromLabel(const common::String& label) const;
    /// Gives the current chapter's timings their phrase text.
    virtual void addTextToTimings() const;
    /// The verse the timing belongs to; a heading or title timing reports the verse after it.
    virtual common::String getCurrentVerse_currentTiming(const std::shared_ptr<rizezivor::Timing>& currentTiming) const;
    /// Requires the library book.
    virtual AudioTime getTotalAudioDuration() const;
    /// At least 1. Requires the library book.
    virtual std::int32_t getPageNumberFromAudioPosition_audioSeconds(std::int64_t audioSeconds) const;
    /// Requires the library book.
    virtual AudioTime getAudioPagePosition_pageNumber(std::int64_t pageNumber) const;
    virtual bool isSingleAudioFileStoryBook() const;
    /// Requires the library book and the context.
    virtual bool isAudioGoToNextChapter() const;
    // Verse and section-heading positions, audio repeat mode and annotations.
    // Verse and section-heading positions of the page shown (page coordinates, CSS pixels).
    /// How long a verse measurement may run before the book stops waiting for its end message:
    /// a safety net for a page that never answers (its pane ends a measurement whose script has
    /// answered a second after it began), long enough for a loaded machine's page to post them all.
    static constexpr std::chrono::milliseconds kVersePositionsTimeout{10000};
    /// The verse-position script with a new empty list, or "" (logged) when the page is not
    /// loaded or a measurement runs. Starts the time-out that ends a measurement whose page
    /// never reports its end.
    common::String updateVersePositions_isPageLoaded(bool isPageLoaded);
    /// The section-heading script with a new empty list.
    common::String updateSectionHeadingPositions();
    /// Clearing ends the measurement's time-out as well.
    void setUpdatingVersePositions(bool updating);
    /// None while a measurement runs or before the first one.
    std::shared_ptr<rizezivor::ScrollPosition> getCurrentScrollPosition_yPosition(std::int32_t yPosition) const;
    /// At most this many positions are kept per list; later ones are logged and dropped.
    static constexpr int kMaxElementPositions = 100000;
    /// Files a posted verse position: an id starting with a digit under its leading digits,
    /// once per verse (ids compared ignoring case); any other id always. Nothing without a list.
    void addVersePosition_id_yTop(const common::String& id, std::int32_t yTop);
    /// Files a posted heading position as it comes; nothing without a list.
    void addSectionHeadingPosition_id_yTop(const common::String& id, std::int32_t yTop);
    /// The page reported the end of a verse measurement: both flags cleared.
    void finishedUpdatingVersePositions();
    /// Runs `task` once the measurement running now has ended (by its end or its time-out); at
    /// once when none runs. A rest told before then would tell no verse.
    void whenVersePositionsMeasured(std::function<void()> task);

    // Audio repeat mode.
    bool hasAudioRepeatButton() const;
    /// The stored mode; the model's current mode when none or an unknown text is stored.
    rizezivor::AudioRepeatMode getAudioRepeatModeFromConfig(const AudioRepeatButtonModel& model) const;
    void updateAudioRepeatButton_buttonModel(AudioRepeatButtonModel& model) const;

    // Annotations of the current chapter or introduction. Without one, each gives none and
    // changes nothing.
    /// One highlight per item; throws common::NumberFormatException (nothing changed) when the
    /// pen is not a decimal 32-bit number.
    std::shared_ptr<rizezivor::Annotations> updateHighlighting_selectedTextItems_penIndex(
        rizezivor::SelectedTextItems& items, const common::String& penIndex);
    std::shared_ptr<rizezivor::Annotations> removeHighlighting_selectedTextItems(
        const rizezivor::SelectedTextItems& items);
    /// An empty list when the section has none.
    std::shared_ptr<rizezivor::Annotations> getBookmarkAnnotations_sectionId(const common::String& sectionId) const;
    /// The section's notes; an empty list when it has none.
    std::shared_ptr<rizezivor::Annotations> getNoteAnnotations_sectionId(const common::String& sectionId) const;
    /// A bookmark added: its index among the page's link annotations (-1 and no bookmark
    /// without a chapter).
    struct AddedBookmark {
        int index = -1;
        std::shared_ptr<rizezivor::Annotation> bookmark;
    };
    AddedBookmark addBookmark_selectedItem_selectedItems(rizezivor::SelectedTextItem& item,
                                                         rizezivor::SelectedTextItems& items);
    /// The bookmarks removed from the chapter. When the page links lose entries, the cached
    /// page is dropped so that its link codes are written afresh.
    std::shared_ptr<rizezivor::Annotations> removeBookmark_sectionId(const common::String& sectionId);
    std::shared_ptr<rizezivor::Annotation> addNewNote_selectedItem_noteText(const rizezivor::SelectedTextItem& item,
                                                                            const common::String& noteText);

private:
    /// The audio prepared for the page by setAudioForChapter; none before.
    std::shared_ptr<AudioInfo> mCurrentAudioInfo;
    /// The context's audio-file manager (the factory's when the context made none).
    std::shared_ptr<ios::AudioFileManagerIOS> contextAudioManager() const;
    /// The chapter of that number, the introduction for 0 (only when the book has one).
    ChapterPtr chapterForImage(int chapterNumber) const;
    void startVersePositionsTimeout();
    void cancelVersePositionsTimeout();
    /// The verse ids filed in mVersePositions (lower case), rebuilt when the list changed
    /// behind the book's back.
    /// Brings the index of mVersePositions up to date (rebuilt when the list was replaced or
    /// changed behind the book's back).
    void syncVersePositionIndex() const;
    /// Index of mVersePositions: its ids in lower case, whether its positions never decrease
    /// (so lookups may search by halves) and which list and length it describes.
    mutable std::unordered_set<std::u16string> mVersePositionIds;
    mutable bool mVersePositionsSorted = true;
    mutable const rizezivor::ElementPositions* mVersePositionIdsList = nullptr;
    mutable int mVersePositionIdsCount = 0;
    /// Numbers measurements so that a late time-out leaves a newer one alone.
    std::uint64_t mVersePositionsGeneration = 0;
    std::uint64_t mVersePositionsTimeoutTask = 0;
    /// What waits for the end of the measurement running (whenVersePositionsMeasured).
    std::vector<std::function<void()>> mAfterVersePositions;
    void runAfterVersePositions();
    /// Lives exactly as long as this book (a copy gets its own): a pending time-out checks it
    /// before touching the book.
    struct AliveToken {
        AliveToken() = default;
        AliveToken(const AliveToken&) {}
        AliveToken& operator=(const AliveToken&) { return *this; }
        std::shared_ptr<char> alive = std::make_shared<char>();
    };
    AliveToken mAliveToken;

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
    /// The message page that stands for a chapter of more than the characters one page shows.
    common::String tooLargePage(ios::DisplayWriterIOS& writer, std::int32_t chapterNumber, std::size_t chars) const;

    std::shared_ptr<rizezivor::Book> mBook;
    /// Weak: the context owns the collections that own the books.
    std::weak_ptr<Vedodurod> mRizezivor;
    int mLastChapterRequested = 0;
    std::shared_ptr<rizezivor::ElementPositions> mSectionHeadingsPositions;
    std::shared_ptr<rizezivor::ElementPositions> mVersePositions;
};

}  // namespace app
