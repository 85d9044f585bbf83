#pragma once

#include "common/appdef/Metadata.h"
#include "common/build/TomewrightProgram.h"
#include "common/config/Translations.h"
#include "common/features/Features.h"
#include "common/files/FilePathResolver.h"
#include "common/files/FileVisitResult.h"
#include "common/files/FileVisitor.h"
#include "common/media/Image.h"
#include "common/text/String.h"
#include "rizezivor/config/CallerType.h"
#include "rizezivor/library/BookTabsForCollection.h"
#include "rizezivor/library/Books.h"
#include "rizezivor/config/LayoutMode.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace common {
class AudioFileInfo;
class AudioSourceType;
class Changes;
class CharacterInventory;
class WritingSystem;
} // namespace common

namespace rizezivor {

class AudioInfo;
class Book;
class Canon;
class Chapter;
class EpubSettings;
class FontChoice;
class Footer;
class Glossary;
class ResourceConfig;
class StylesInfo;
class Versification;

/// One text collection of a publication: its books in order, its names, abbreviations and
/// descriptions per language, its text settings, features, book tabs, glossary, footer,
/// canon, image and resource settings.
///
/// The library makes every collection with an id and the edition and owns it (shared_ptr)
/// while the publication is loaded; make collections with std::make_shared. Books are
/// shared with the library and the pages. The main book list never holds tab books; those
/// live in the tab lists. Adding, inserting or removing a book through this class drops the
/// merged character inventory, which the next getCharacterInventory builds again.
///
/// Threads: the collection takes no locks. Its book list is filled once while the
/// publication loads and is not changed while a search runs; the members made on first use
/// are made without guarding, on the thread that owns the collection.
class BookCollection : public std::enable_shared_from_this<BookCollection> {
public:
    using BookPtr = std::shared_ptr<Book>;

    BookCollection(const common::String& id, common::TomewrightProgram edition);
    ~BookCollection();
    BookCollection(const BookCollection&) = delete;
    BookCollection& operator=(const BookCollection&) = delete;

    // ----- Identity, names and records -----
    /// "" when the id is blank, never null.
    common::String getId() const;
    bool hasId() const;
    void setId(const common::String& id) { mId = id; }

    common::Translations& getName() noexcept { return mName; }
    common::Translations& getAbbrev() noexcept { return mAbbrev; }
    common::Translations& getDescription() noexcept { return mDescription; }
    const common::Translations& getName() const noexcept { return mName; }
    const common::Translations& getAbbrev() const noexcept { return mAbbrev; }
    const common::Translations& getDescription() const noexcept { return mDescription; }
    /// The setters store the text as the "default" entry.
    void setName(const common::String& name);
    void setAbbrev(const common::String& abbrev);
    void setDescription(const common::String& description);
    bool hasDescription() const { return mDescription.hasText(); }

    Books& getBooks() noexcept { return mBooks; }
    const Books& getBooks() const noexcept { return mBooks; }
    BookTabsForCollection& getBookTabsForCollection() noexcept { return mBookTabsForCollection; }
    const BookTabsForCollection& getBookTabsForCollection() const noexcept { return mBookTabsForCollection; }
    Glossary& getGlossary() const noexcept { return *mGlossary; }

    /// Made with an empty language tag on first use.
    common::WritingSystem& getWritingSystem();
    bool hasWritingSystem() const noexcept { return mWritingSystem != nullptr; }
    /// The same writing system, shared; made like getWritingSystem.
    const std::shared_ptr<common::WritingSystem>& getWritingSystemPtr();

    common::Metadata& getMetadata() noexcept { return mMetadata; }
    Footer& getFooter() const noexcept { return *mFooter; }
    /// True when the footer holds at least one language entry.
    bool hasFooter() const;
    EpubSettings& getEpubSettings() const noexcept { return *mEpubSettings; }
    common::Features& getFeatures() noexcept { return mFeatures; }
    const common::Features& getFeatures() const noexcept { return mFeatures; }
    /// Made empty on first use.
    common::Changes& getChanges();
    /// True when changes exist and are not empty; never makes them.
    bool hasChanges() const;

    const std::shared_ptr<Canon>& getCanon() const noexcept { return mCanon; }
    void setCanon(std::shared_ptr<Canon> canon) { mCanon = std::move(canon); }
    bool hasCanon() const noexcept { return mCanon != nullptr; }

    const common::String& getBookshelfId() const noexcept { return mBookshelfId; }
    void setBookshelfId(const common::String& bookshelfId) { mBookshelfId = bookshelfId; }
    /// True when the bookshelf id is blank.
    bool isDefaultBookshelf() const;
    /// True when both ids are blank, or both are not blank and equal (letter case counts).
    bool isMatchingBookshelf(const common::String& bookshelfId) const;

    /// The collection's own text settings.
    StylesInfo& getStylesInfo() const noexcept { return *mStylesInfo; }
    /// The collection's own font choice.
    FontChoice& getFontChoice() const noexcept { return *mFontChoice; }
    common::Image& getImage() noexcept { return mImage; }
    /// True when the image has a file name.
    bool hasImage() const { return mImage.hasFilename(); }
    ResourceConfig& getResourceConfig() const noexcept { return *mResourceConfig; }

    std::int32_t getYouVersionBibleId() const noexcept { return mYouVersionBibleId; }
    void setYouVersionBibleId(std::int32_t bibleId) noexcept { mYouVersionBibleId = bibleId; }
    bool hasYouVersionBibleId() const noexcept { return mYouVersionBibleId > 0; }

    const common::String& getDisplayFontName() const noexcept { return mDisplayFontName; }
    void setDisplayFontName(const common::String& name) { mDisplayFontName = name; }
    bool canDisplayBookNamesInSystemFont() const noexcept { return mDisplayBookNamesInSystemFont; }
    void setDisplayBookNamesInSystemFont(bool display) noexcept { mDisplayBookNamesInSystemFont = display; }

    // ----- Books of the collection -----
    bool hasBooks() const noexcept { return !mBooks.isEmpty(); }
    BookPtr getFirstBook() const;
    BookPtr getLastBook() const;
    BookPtr getFirstBibleBook() const;
    /// The book whose code equals the code ignoring letter case; null for a blank code.
    BookPtr getBook(const common::String& bookId) const;
    bool hasBook(const common::String& bookId) const;
    /// True when that same book object is a main book or a tab book of the collection.
    bool hasBook(const Book* book) const;
    /// Appends the book.
    BookPtr addBook(BookPtr book);
    /// Appends a new book for the code.
    BookPtr addBook(const common::String& bookId);
    /// Makes a new book for the code and inserts it at its standard place.
    BookPtr insertBook(const common::String& bookId);
    BookPtr insertBook(const common::String& bookId, const common::String& filename);
    void removeBook(const Book* book);
    /// Position in the book list; for a tab book, the position of its main book; -1 when none.
    std::int32_t getBookIndex(const Book* book) const;
    std::int32_t getBookIndex(const common::String& bookId) const;
    /// Null for the first book and for a book that is not in the list.
    BookPtr getPreviousBook(const Book* book) const;
    /// Null for the last book and for a book that is not in the list.
    BookPtr getNextBook(const Book* book) const;
    /// Stable sort by canon position when there is a canon, else by standard order.
    void sort();
    BookPtr getBookFromPetalId(const common::String& petalId) const;
    bool hasNonPetalPlayerBooks() const;
    /// The first book of type glossary; null when none.
    BookPtr getGlossaryBook() const;
    bool hasGlossaryBook() const { return getGlossaryBook() != nullptr; }

    // ----- Questions about the books -----
    bool hasBibleBook() const;
    bool hasOldTestamentBook() const;
    bool hasNewTestamentBook() const;
    bool hasDeuterocanonicalBook() const;
    bool hasAllAudioOnlyBooks() const;
    bool hasAnyAllCapsBookNames() const;
    bool hasEncryptedBooks() const;
    bool isFromUserAddedYouVersion() const;

    // ----- Book groups -----
    common::StringList getUsedBookGroups() const;
    /// Appends each book's non-blank group that the list does not hold yet.
    void addUsedBookGroups(common::StringList& groups) const;
    common::StringList getUsedBookSubGroups() const;

    // ----- Book names -----
    /// The code of the first book with that name, abbreviation (with or without a final
    /// ".") or additional name, ignoring letter case; null when none.
    common::String getBookIdFromBookName(const common::String& name) const;
    common::StringList getBookIdsFromBookNameContainingString(const common::String& text) const;
    /// The distinct names, abbreviations and additional names that end with the suffix, in
    /// the order of the books.
    common::StringList getBookNamesEndingWith(const common::String& suffix) const;
    std::int32_t getBookNamesEndingWithCount(const common::String& suffix) const;

    // ----- Tabs -----
    std::shared_ptr<BookTabs> getBookTabs(const common::String& bookId) const;
    std::shared_ptr<BookTabs> getBookTabs(const Book* book) const;
    std::shared_ptr<BookTabs> getOrAddBookTabs(const common::String& bookId);
    bool hasBookTabs(const common::String& bookId) const { return getBookTabs(bookId) != nullptr; }
    std::int32_t getTabIndexFromBookTab(const Book* book) const;
    /// The main book of the tab list that holds the book; null when none.
    BookPtr getCorrespondingMainTabBook(const Book* book) const;
    /// The main book's chapter (or introduction) that matches a tab book's chapter.
    std::shared_ptr<Chapter> getCorrespondingMainTabChapter(const Chapter* chapter) const;

    // ----- Text settings and features -----
    /// The collection's settings for a null book or one that defers to them, else the book's.
    StylesInfo& getStylesInfo(const Book* book) const;
    /// The collection's font choice for a null book or one that defers to it, else the book's.
    FontChoice& getFontChoice(const Book* book) const;
    bool isTextDirectionRTL() const;
    bool isTextDirectionRTL(const Book* book) const;
    common::String convertNumerals(const Book* book, const common::String& text) const;
    common::String getSelectedTextFontFamily(const Book* book) const;
    bool isLayoutModeAllowed(const LayoutMode& layoutMode) const;
    std::optional<CallerType> getFootnoteCallerType() const;
    std::optional<CallerType> getCrossRefCallerType() const;
    common::String getFirstAbbrevOrName() const;

    // ----- Audio across books -----
    /// A new list of the books that have audio files, sharing the books.
    Books getBooksWithAudioFiles() const;
    std::int32_t getAudioFileCount() const;
    std::int32_t getAudioFilesFoundCount() const;
    bool hasAudioFiles() const;
    bool hasAudioSourceType(const common::AudioSourceType& type) const;
    bool isAudioSourceUsed(const common::String& audioSourceId) const;
    void updateAudioSourceId(const common::String& oldId, const common::String& newId);
    /// Walks the audio files of every book in order; stops at the first non-CONTINUE answer.
    common::FileVisitResult walkAudioFiles(common::FileVisitor<common::AudioFileInfo>& visitor,
                                           common::FilePathResolver& resolver);
    /// The main book, else the tab book, whose audio list holds that same record; null if none.
    BookPtr getBookFromAudioInfo(const AudioInfo* audioInfo) const;

    // ----- Characters -----
    /// The inventories of the main books merged; built once, kept until the book list changes.
    common::CharacterInventory& getCharacterInventory();

    // ----- Pages -----
    std::int32_t getPageCount() const noexcept { return mPageCount; }
    void setPageCount(std::int32_t pageCount) noexcept { mPageCount = pageCount; }
    /// Adds a count above 0; 0 and negative counts change nothing.
    void incPageCount(std::int32_t count) noexcept;
    std::int32_t getPageIndexForBook(const Book* book) const;
    BookPtr getBookFromPageIndex(std::int32_t pageIndex) const;

    // ----- Versification -----
    void addVersification(const Versification& versification);
    void clearVersification();
    bool hasVersificationMappings() const;

private:
    BookPtr createBook(const common::String& bookId) const;
    void dropCharacterInventory() noexcept { mCharacterInventory.reset(); }
    std::int32_t getSortKey(const Book& book) const;

    common::String mId;
    common::Translations mName;
    common::Translations mAbbrev;
    common::Translations mDescription;
    Books mBooks;
    BookTabsForCollection mBookTabsForCollection;
    std::shared_ptr<Glossary> mGlossary;
    std::shared_ptr<common::WritingSystem> mWritingSystem;
    common::Metadata mMetadata;
    std::shared_ptr<Footer> mFooter;
    std::shared_ptr<EpubSettings> mEpubSettings;
    common::Features mFeatures;
    std::shared_ptr<common::Changes> mChanges;
    std::shared_ptr<common::CharacterInventory> mCharacterInventory;
    std::int32_t mPageCount = 0;
    std::shared_ptr<Canon> mCanon;
    common::String mBookshelfId;
    std::shared_ptr<StylesInfo> mStylesInfo;
    std::shared_ptr<FontChoice> mFontChoice;
    common::Image mImage;
    std::shared_ptr<ResourceConfig> mResourceConfig;
    std::int32_t mYouVersionBibleId = 0;
    common::String mDisplayFontName;
    bool mDisplayBookNamesInSystemFont = false;
};

} // namespace rizezivor
