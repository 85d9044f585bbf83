#pragma once

#include "common/appdef/Values.h"
#include "common/files/FilePathResolver.h"
#include "common/files/FileVisitResult.h"
#include "common/files/FileVisitor.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/library/BookContentFormat.h"
#include "rizezivor/library/BookDamage.h"
#include "rizezivor/library/BookSourceType.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/StoryBookAudioMode.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace common {
class AudioClips;
class AudioFileInfo;
class AudioSource;
class AudioSourceType;
class Changes;
class CharacterInventory;
class Features;
class FileInfoList;
class Images;
class Metadata;
} // namespace common

namespace rizezivor {

class AudioInfo;
class AudioSection;
class AudioSections;
class Canon;
class Chapter;
class ChapterConfig;
class Element;
class Elements;
class EpubSettings;
class FontChoice;
class Footer;
class Introduction;
class Quiz;
class Reference;
class Sections;
class SfmMarkerTypeSet;
class SongItems;
class StylesInfo;
class VersificationBook;

/// One book of a text collection: identity and names, kind and source format, file names,
/// its text (introduction, chapters, headers, titles), its audio, its song indexes and the
/// smaller records the app definition gives per book.
///
/// Threads. The model classes (books, chapters, elements, audio infos) take no locks inside
/// their operations. Each book owns one recursive mutex, reached through getLock(). Every
/// thread that loads a book, clears it (clearForReload) or reads its chapters, elements,
/// introduction or members created on first use holds
///     std::scoped_lock lock(book.getLock());
/// for the whole operation: the factory while it loads the book, the search while it scans
/// it, the page writer while it writes a chapter. Chapters are handed out as shared
/// pointers, so a chapter a reader still holds stays alive after another thread has run
/// clearForReload. Collection-level book lists are filled once, on one thread, while the
/// publication loads, and are not changed while a search runs.
///
/// Books are shared (std::shared_ptr) with the book list of their collection or tab list;
/// make them with std::make_shared.
class Book : public std::enable_shared_from_this<Book> {
public:
    using ChapterPtr = std::shared_ptr<Chapter>;
    using ChapterList = common::ObjectList<Chapter>;
    using AudioInfoPtr = std::shared_ptr<AudioInfo>;
    using AudioInfoList = common::ObjectList<AudioInfo>;

    static const common::String CONTENT_MODIFIED;
    static const std::unordered_set<common::String> RECOGNISED_BOOK_EXTENSIONS;

    /// Largest chapter number that a chapter-range text from the data may make. A range
    /// beyond it is clipped (with a log line) so that bad data cannot make a book allocate
    /// millions of chapters.
    static constexpr std::int32_t MAX_CHAPTER_NUMBER = 2000;

    /// Orders chapters by ascending chapter number.
    class ChapterCompare {
    public:
        /// 1 when the second's number is smaller, -1 when the first's is, else 0.
        static int compare(const Chapter& first, const Chapter& second);
        bool operator()(const ChapterPtr& first, const ChapterPtr& second) const {
            return compare(*first, *second) < 0;
        }
    };

    Book();
    virtual ~Book();
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    /// The mutex that guards this book's text for threads other than its loader; see above.
    std::recursive_mutex& getLock() const noexcept { return mLock; }

    // ----- Identity and names -----
    const common::String& getBookId() const noexcept { return mBookId; }
    void setBookId(const common::String& bookId) { mBookId = bookId; }
    /// Takes the book code from the content of an "id" line unless the book already has one.
    void setBookIdFromSfm(const common::String& content);

    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& name) { mName = name; }
    bool hasName() const noexcept;
    const common::String& getLongName() const noexcept { return mLongName; }
    void setLongName(const common::String& longName) { mLongName = longName; }
    const common::String& getAbbrevName() const noexcept { return mAbbrevName; }
    void setAbbrevName(const common::String& abbrevName) { mAbbrevName = abbrevName; }
    bool hasAbbrevName() const noexcept;
    common::StringList& getAdditionalNames();
    bool hasAdditionalNames() const noexcept;

    // ----- File names and source -----
    const common::String& getFilename() const noexcept { return mFilename; }
    /// The obfuscated name when asked for, except for petal-player and html5-module books.
    const common::String& getFilename(bool obfuscated) const;
    void setFilename(const common::String& filename) { mFilename = filename; }
    void setFilename(const common::String& filename, bool obfuscated);
    bool isEncryptedBook() const;
    const common::String& getSourcePath() const noexcept { return mSourcePath; }
    void setSourcePath(const common::String& sourcePath) { mSourcePath = sourcePath; }
    void setBookSourceType(std::optional<BookSourceType> type) { mBookSourceType = type; }
    bool hasExplicitBookSourceType() const;
    BookSourceType getBookSourceType() const;
    bool isFromUserAddedYouVersion() const;

    // ----- Place in the book list -----
    const common::String& getGroup() const noexcept { return mGroup; }
    void setGroup(const common::String& group) { mGroup = group; }
    bool hasGroup() const noexcept;
    /// "Book_Group_" and the group name, spaces turned into "_"; "" for a blank group.
    static common::String getBookGroupStringId(const common::String& group);
    const common::String& getSubGroup() const noexcept { return mSubGroup; }
    void setSubGroup(const common::String& subGroup) { mSubGroup = subGroup; }

    // ----- Kind and format -----
    BookContentFormat getContentFormat() const noexcept { return mContentFormat; }
    void setContentFormat(BookContentFormat format) noexcept { mContentFormat = format; }
    bool isContentFormatSfm() const noexcept { return mContentFormat == BookContentFormat::SFM; }
    bool isContentFormatHtml() const noexcept { return mContentFormat == BookContentFormat::HTML; }
    BookType getBookType() const noexcept { return mBookType; }
    void setBookType(BookType type) noexcept { mBookType = type; }

    bool isAudioOnly() const noexcept { return mBookType == BookType::AUDIO_ONLY; }
    bool isQuizBook() const noexcept { return mBookType == BookType::QUIZ; }
    bool isGlossary() const noexcept { return mBookType == BookType::GLOSSARY; }
    bool isSongBook() const noexcept { return mBookType == BookType::SONG_BOOK; }
    bool isStoryBook() const noexcept { return mBookType == BookType::PICTURE_STORY; }
    bool isUsingPetalPlayer() const noexcept { return mBookType == BookType::PETAL_PLAYER; }
    bool isHtml5Module() const noexcept { return mBookType == BookType::HTML5_MODULE; }
    bool isPlanNotesBook() const noexcept { return mBookType == BookType::PLAN_NOTES; }
    bool isSingleAudioFileStoryBook() const noexcept;
    bool isPetalBook() const noexcept { return mPetalBook; }
    void setPetalBook(bool petalBook) noexcept { mPetalBook = petalBook; }
    bool isBibleBook() const;

    /// Null-safe forms of the type tests: false when no book is given.
    static bool isPlanNotesBook(const Book* book) noexcept { return book && book->isPlanNotesBook(); }
    static bool isAudioOnly(const Book* book) noexcept { return book && book->isAudioOnly(); }
    static bool isPetalBook(const Book* book) noexcept { return book && book->isPetalBook(); }
    static bool isEncryptedBook(const Book* book) { return book && book->isEncryptedBook(); }
    static bool isQuizBook(const Book* book) noexcept { return book && book->isQuizBook(); }
    static bool isSongBook(const Book* book) noexcept { return book && book->isSongBook(); }
    static bool isStoryBook(const Book* book) noexcept { return book && book->isStoryBook(); }
    static bool isSingleAudioFileStoryBook(const Book* book) noexcept {
        return book && book->isSingleAudioFileStoryBook();
    }
    static bool isBibleBook(const Book* book) { return book && book->isBibleBook(); }

    bool isBookTab() const noexcept { return mBookTab; }
    void setBookTab(bool bookTab) noexcept { mBookTab = bookTab; }
    const common::String& getTabTypeId() const noexcept { return mTabTypeId; }
    void setTabTypeId(const common::String& tabTypeId) { mTabTypeId = tabTypeId; }
    bool hasTabTypeId() const noexcept;

    // ----- Records owned by the book -----
    common::Metadata& getMetadata();
    bool hasMetadata() const noexcept { return mMetadata != nullptr; }
    Elements& getHeaders();
    Elements& getTitles();
    Footer& getFooter();
    Footer& addFooter();
    void removeFooter() noexcept { mFooter.reset(); }
    bool hasFooter() const noexcept { return mFooter != nullptr; }
    common::Features& getFeatures();
    StylesInfo& getStylesInfo() const noexcept { return *mStylesInfo; }
    FontChoice& getFontChoice() const noexcept { return *mFontChoice; }
    common::Values& getRuntimeValues() noexcept { return mRuntimeValues; }
    common::Changes& getChanges();
    bool hasChanges() const noexcept;
    EpubSettings& getEpubSettings();
    bool hasEpubSettings() const noexcept { return mEpubSettings != nullptr; }
    common::Images& getImages();
    bool hasImages() const noexcept;
    Quiz& getQuiz();
    bool hasQuiz() const;
    /// Made for the current book id on first use.
    VersificationBook& getVersification();
    bool hasVersification() const noexcept { return mVersification != nullptr; }
    void setVersification(std::shared_ptr<VersificationBook> versification);

    const common::String& getPetalId() const noexcept { return mPetalId; }
    void setPetalId(const common::String& petalId) { mPetalId = petalId; }
    bool hasPetalId() const noexcept;
    StoryBookAudioMode getStoryBookAudioMode() const noexcept { return mStoryBookAudioMode; }
    void setStoryBookAudioMode(StoryBookAudioMode mode) noexcept { mStoryBookAudioMode = mode; }
    std::int32_t getChapterCount() const noexcept { return mChapterCount; }
    void setChapterCount(std::int32_t count) noexcept { mChapterCount = count; }
    std::int32_t getIntroCount() const noexcept { return mIntroCount; }
    void setIntroCount(std::int32_t count) noexcept { mIntroCount = count; }
    const std::shared_ptr<ChapterList>& getCurrentChapterList() const noexcept { return mCurrentChapterList; }
    void setCurrentChapterList(std::shared_ptr<ChapterList> list) { mCurrentChapterList = std::move(list); }
    const common::String& getBookDetailsConfigFilename() const noexcept { return mBookDetailsConfigFilename; }
    void setBookDetailsConfigFilename(const common::String& name) { mBookDetailsConfigFilename = name; }
    bool hasBookDetailsConfigFilename() const noexcept;
    bool isLoading() const noexcept { return mLoading; }
    void setLoading(bool loading) noexcept { mLoading = loading; }

    // ----- Book-code questions -----
    /// The OSIS code of the book id; null for a code the table does not know.
    common::String getOsisBookCode() const;
    bool hasSingleChapter();
    bool isInCanon(const Canon& canon) const;

    // ----- Loading state -----
    bool isLoaded() const;
    /// Drops the loaded text and keeps the settings (audio, chapter settings, names, records).
    void clearForReload();
    /// What reading the book's text found damaged; cleared with the text.
    BookDamage& getDamage() noexcept { return mDamage; }
    const BookDamage& getDamage() const noexcept { return mDamage; }
    void flushCachedHtml();

    // ----- Chapters -----
    ChapterList& getChapters();
    void setChapters(std::shared_ptr<ChapterList> chapters);
    /// The chapter list itself, shared (made empty on first use like getChapters), so that a
    /// list kept elsewhere follows a reload that refills it.
    const std::shared_ptr<ChapterList>& getChaptersPtr() {
        getChapters();
        return mChapters;
    }
    /// Number 0 or less gives the stored introduction (not created).
    ChapterPtr getChapter(std::int32_t number);
    /// The leading run of digits of the text; none when the text does not start with a digit.
    ChapterPtr getChapter(const common::String& number);
    ChapterPtr getOrAddChapter(std::int32_t number);
    /// The leading run of digits of the text; a text without digits gives chapter 1.
    ChapterPtr getOrAddChapter(const common::String& number);
    bool hasChapter() const noexcept;
    ChapterPtr getFirstChapter() const;
    std::int32_t getFirstChapterNumber() const;
    ChapterPtr getLastChapter() const;
    std::int32_t getLastChapterNumber() const;
    ChapterPtr getNextChapter(const Chapter* chapter) const;
    ChapterPtr getPreviousChapter(const Chapter* chapter) const;
    ChapterPtr getFirstChapterOrIntroduction();
    void sortChapters();
    AudioInfoPtr getAudioForChapter(std::int32_t number);
    std::int32_t getPageCount() const;

    std::shared_ptr<Introduction> getIntroduction();
    void removeIntroduction();
    bool hasIntroduction() const;

    /// The chapters that are shown; none without a chapter list.
    std::shared_ptr<ChapterList> getNonEmptyChapters();
    void clearNonEmptyChapters() noexcept { mNonEmptyChapters.reset(); }
    std::int32_t getNonEmptyChapterCount();
    ChapterPtr getFirstNonEmptyChapter();
    bool hasNonEmptyChapterNumber(std::int32_t number);

    /// Runs of shown chapter numbers, "1-3 5 7-8"; "" when no chapter is shown.
    common::String getChapterNumbersAsString();
    void setChapterNumbers(const common::String& chapterNumbers) { mChapterNumbers = chapterNumbers; }
    void addChaptersFromChapterNumbers();

    const common::String& getChapterLabel() const noexcept { return mChapterLabel; }
    void setChapterLabel(const common::String& label) { mChapterLabel = label; }
    bool hasChapterLabel() const noexcept;
    const common::String& getPortions() const noexcept { return mPortions; }
    void setPortions(const common::String& portions) { mPortions = portions; }
    bool hasPortions() const noexcept;

    bool hasPublishedChapterCharacter() const;
    bool hasImageMotion() const;
    bool hasVerseNumbers() const;
    ChapterPtr getChapterFromImageFilename(const common::String& filenameOrPath);

    /// Routes an element met outside the chapter text (id, header, title, introduction).
    std::shared_ptr<Element> addElement(const ChapterPtr& chapter, const common::String& marker,
                                        const SfmMarkerTypeSet& markerTypes, const common::String& content);

    std::shared_ptr<ChapterConfig> getChapterConfig(std::int32_t number) const;
    std::vector<std::shared_ptr<ChapterConfig>> getChapterConfigs() const;
    std::shared_ptr<ChapterConfig> getOrAddChapterConfig(std::int32_t number);

    /// The obfuscated name of a chapter's text file followed by the book's file name; null
    /// for a blank book file name or when a number would give a non-portable file name.
    common::String getFilenameForChapter(std::int32_t number, bool obfuscated) const;
    common::String getFilenameForChapter(std::int32_t number) const { return getFilenameForChapter(number, false); }

    // ----- Audio -----
    AudioInfoList& getAudioInfoList();
    AudioInfoPtr addAudio(std::int32_t number);
    AudioInfoPtr addAudio(std::int32_t number, const common::String& audioSourceId);
    AudioInfoPtr getAudioInfo(const Chapter* chapter) const;
    AudioInfoPtr getAudioInfoForAudioFileAndTimings(const Chapter* chapter) const;
    std::shared_ptr<common::AudioFileInfo> getAudioFileForChapter(std::int32_t number);
    AudioInfoPtr getFirstAudioInfo() const;
    void removeAudio(const AudioInfoPtr& audioInfo);
    void removeAudioFileInfoForFilename(const common::String& filename);

    bool hasAudio() const;
    bool hasAudioTimings() const;
    bool hasAudioTimingFilename() const;
    bool hasAudioFiles() const;
    bool hasBackgroundAudioFiles() const;
    bool hasAudioSourceType(const common::AudioSourceType& type) const;
    std::int32_t getAudioFileCount() const;
    std::int32_t getAudioFilesFoundCount() const;

    /// Visits the audio files of the infos, then of the sections; stops at once when a
    /// visit answers anything but CONTINUE.
    common::FileVisitResult walkAudioFiles(common::FileVisitor<common::AudioFileInfo>& visitor,
                                           common::FilePathResolver& resolver);
    bool isAudioSourceUsed(const common::String& audioSourceId) const;
    void updateAudioSourceId(const common::String& oldId, const common::String& newId);

    common::AudioClips& getAudioClips();
    bool hasAudioClips() const noexcept;

    /// Milliseconds, 64-bit; cached in the runtime values once computed.
    std::int64_t getTotalAudioDuration();
    std::int64_t getAudioPagePosition(std::int32_t pageNumber);
    std::int32_t getPageNumberFromAudioPosition(std::int64_t position);

    const common::String& getAudioOnlyChapters();
    void updateAudioOnlyChapterRange();
    void setAudioOnlyChapters(const common::String& chapters);
    void loadChaptersForAudioOnlyBook();
    const common::String& getAudioOnlyImageFilename() const noexcept { return mAudioOnlyImageFilename; }
    void setAudioOnlyImageFilename(const common::String& filename) { mAudioOnlyImageFilename = filename; }
    bool hasAudioOnlyImage() const noexcept;

    AudioSections& getAudioSections();
    bool hasAudioSection() const;
    std::shared_ptr<AudioSection> addAudioSection(const std::shared_ptr<Reference>& reference);

    // ----- Songs -----
    const common::String& getSongIndexByNumberFilename() const noexcept { return mSongIndexByNumberFilename; }
    const common::String& getSongIndexByNumberFilename(bool obfuscated) const noexcept {
        return obfuscated ? mSongIndexByNumberObfFilename : mSongIndexByNumberFilename;
    }
    void setSongIndexByNumberFilename(const common::String& filename);
    void setSongIndexByNumberFilename(const common::String& filename, bool obfuscated);
    const common::String& getSongIndexByTitleFilename() const noexcept { return mSongIndexByTitleFilename; }
    const common::String& getSongIndexByTitleFilename(bool obfuscated) const noexcept {
        return obfuscated ? mSongIndexByTitleObfFilename : mSongIndexByTitleFilename;
    }
    void setSongIndexByTitleFilename(const common::String& filename);
    void setSongIndexByTitleFilename(const common::String& filename, bool obfuscated);

    /// A new song list from the song headings of the chapters.
    std::shared_ptr<SongItems> getSongItems(bool allHeadings) const;
    std::shared_ptr<SongItems> getSongItemsByNumber();
    void setSongItemsByNumber(std::shared_ptr<SongItems> items) { mSongItemsByNumber = std::move(items); }
    void setSongItemsByTitle(std::shared_ptr<SongItems> items) { mSongItemsByTitle = std::move(items); }
    const std::shared_ptr<SongItems>& getSongItemsByTitle() const noexcept { return mSongItemsByTitle; }
    bool hasSongItemsByTitle() const;
    void clearSongItems();

    // ----- Sections, characters, front matter -----
    /// Built from the chapters when missing (a reload drops the list, so it is built again).
    Sections& getSections();
    void addSectionsFromChapter(Sections& sections, Chapter& chapter, bool startAtFirstVerse) const;
    common::CharacterInventory& getCharacterInventory();
    common::StringList getHeaderTitleAndIntroElementsAsSfm();
    /// A picture file name for the contents screen, never the licence picture; null when none.
    common::String getDefaultContentsImage();

    // ----- HTML books -----
    common::FileInfoList& getAssociatedHtmlFiles();
    bool hasAssociatedHtmlFiles() const noexcept;
    void assignContentToChapters();
    void assignContentToChapters(const std::shared_ptr<common::AudioSource>& audioSource);

private:
    ChapterPtr createNewChapter(std::int32_t number, std::int32_t index);
    ChapterPtr findChapter(std::int32_t number);
    void updateChapterConfigs();
    bool hasSongItemsByNumber() const;
    std::int64_t calculateTotalAudioDuration();
    std::int64_t calculateAudioPagePosition(std::int32_t pageNumber);
    std::vector<std::int32_t> getAudioOnlyChapterNumbers() const;
    void loadChaptersForAudioSections();
    std::optional<std::int64_t> getCachedMilliseconds(const common::String& name) const;
    void putCachedMilliseconds(const common::String& name, std::int64_t value);
    void clearAudioPositionCache();

    mutable std::recursive_mutex mLock;

    common::String mBookId{u""};
    common::String mName{u""};
    common::String mLongName{u""};
    common::String mAbbrevName{u""};
    std::unique_ptr<common::StringList> mAdditionalNames;
    common::String mFilename{u""};
    common::String mObfFilename{u""};
    common::String mSourcePath{u""};
    std::optional<BookSourceType> mBookSourceType;
    common::String mGroup{u""};
    common::String mSubGroup{u""};
    BookContentFormat mContentFormat = BookContentFormat::SFM;
    BookType mBookType = BookType::UNDEFINED;
    bool mPetalBook = false;
    bool mBookTab = false;
    common::String mTabTypeId;
    std::shared_ptr<common::Metadata> mMetadata;
    std::shared_ptr<Elements> mHeaders;
    std::shared_ptr<Elements> mTitles;
    std::shared_ptr<Introduction> mIntroduction;
    std::shared_ptr<ChapterList> mChapters;
    std::shared_ptr<ChapterList> mNonEmptyChapters;
    std::unordered_map<std::int32_t, ChapterPtr> mChapterLookup;
    std::unordered_map<std::int32_t, AudioInfoPtr> mAudioLookup;
    common::String mChapterNumbers;
    common::String mChapterLabel;
    common::String mPortions;
    std::shared_ptr<AudioInfoList> mAudio;
    std::shared_ptr<AudioSections> mAudioSections;
    std::shared_ptr<common::Images> mImages;
    std::shared_ptr<Footer> mFooter;
    std::map<std::int32_t, std::shared_ptr<ChapterConfig>> mChapterConfigs;
    std::shared_ptr<Sections> mSections;
    std::shared_ptr<common::Features> mFeatures;
    std::shared_ptr<StylesInfo> mStylesInfo;
    std::shared_ptr<FontChoice> mFontChoice;
    std::shared_ptr<common::Changes> mChanges;
    std::shared_ptr<common::CharacterInventory> mCharacterInventory;
    std::shared_ptr<EpubSettings> mEpubSettings;
    std::shared_ptr<common::FileInfoList> mAssociatedHtmlFiles;
    StoryBookAudioMode mStoryBookAudioMode = StoryBookAudioMode::NONE;
    common::String mAudioOnlyChapters;
    common::String mAudioOnlyImageFilename;
    common::String mPetalId;
    std::int32_t mChapterCount = -1;
    std::int32_t mIntroCount = -1;
    BookDamage mDamage;
    common::Values mRuntimeValues;
    std::shared_ptr<Quiz> mQuiz;
    std::shared_ptr<common::AudioClips> mAudioClips;
    std::shared_ptr<VersificationBook> mVersification;
    std::shared_ptr<ChapterList> mCurrentChapterList;
    std::shared_ptr<SongItems> mSongItemsByNumber;
    std::shared_ptr<SongItems> mSongItemsByTitle;
    common::String mSongIndexByNumberFilename;
    common::String mSongIndexByNumberObfFilename;
    common::String mSongIndexByTitleFilename;
    common::String mSongIndexByTitleObfFilename;
    common::String mBookDetailsConfigFilename;
    bool mLoading = false;
};

} // namespace rizezivor
