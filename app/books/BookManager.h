#pragma once

#include "common/text/String.h"
#include "YouVersion/YVBibleItem.h"
#include "YouVersion/YVBookItem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
class UserDefaults;
}
namespace rizezivor {
class Book;
class BookCollection;
class Links;
class Reference;
}  // namespace rizezivor

namespace app {

class Book;
class BookCollection;
class RizezivorPageDelegate;
class TabPageDelegate;
class Vedodurod;
class TextAppearanceFont;

/// The register of the app's book collections and of what the panes of the reading screen
/// show: the current collections (pane 1 first, saved for the next start), the pane and tab
/// books, loading for the panes, reference popups and Bibles added from YouVersion.
/// One per application context, which owns it. Collection ids are compared ignoring letter
/// case (full Unicode lower case); stored ids keep their case. Main thread only, except
/// addBookCollection_bibleItem_booksItem, which hands its work to the main thread.
class BookManager {
public:
    /// The run-time file-name extension of the books of an added YouVersion Bible.
    static const common::String YOUVERSION_RUNTIME_FILENAME_EXT;

    /// Empty register, no current ids, no books; the context owns the manager.
    explicit BookManager(Vedodurod& context);
    virtual ~BookManager();
    BookManager(const BookManager&) = delete;
    BookManager& operator=(const BookManager&) = delete;

    /// The reading screen; held without keeping it alive.
    std::weak_ptr<RizezivorPageDelegate> rizezivorPageDelegate;
    /// The reading screen's tab container, kept for other parts of the app.
    std::shared_ptr<TabPageDelegate> tabPageDelegate;
    /// The user-defaults store: the standard one at the time of each use.
    platform::UserDefaults& prefs() const;

    /// Empties the register, the current ids and the pane and tab books: a library load
    /// starts from here, so a second load never lists a collection twice.
    virtual void clearForLoad();

    // The register of collections.
    virtual std::vector<std::shared_ptr<BookCollection>> getBookCollections() const;
    /// Appends at the end; no test for an id already present.
    virtual void addBookCollection(const std::shared_ptr<BookCollection>& collection);
    /// Removes every collection with the id (ignoring case) and the collection's library
    /// collection from the library. The current ids are left as they are.
    virtual void removeBookCollection(const std::shared_ptr<BookCollection>& collection);
    virtual std::shared_ptr<BookCollection> getBookCollectionById(const common::String& id) const;
    /// The first registered collection whose id equals the id ignoring case; none otherwise.
    virtual std::shared_ptr<BookCollection> getBookCollectionById_id(const common::String& id) const;
    /// The id of the first collection whose abbreviation (or name) equals the text exactly.
    virtual std::optional<common::String> getBookCollectionIdByAbbrev_id(const common::String& abbrev) const;
    /// The first registered collection; none only for an empty register.
    virtual std::shared_ptr<BookCollection> getFirstBookCollection() const;
    virtual std::shared_ptr<BookCollection> getFirstBookCollectionWithBook_id(const common::String& bookId) const;
    virtual std::vector<std::shared_ptr<BookCollection>> getUnrestrictedBookCollections() const;
    /// The collection named by "verse-of-the-day-book-collection", else the first one.
    virtual std::shared_ptr<BookCollection> getBookCollectionForVerseOfTheDay() const;
    /// The font choices of the current collections; empty with fewer than two font families.
    virtual std::vector<TextAppearanceFont> getBookCollectionFonts() const;

    // The current collections.
    virtual std::vector<common::String> getCurrentBookCollectionIds() const;
    /// Pane 1's collection: that of the first current id, else the first registered one.
    virtual std::shared_ptr<BookCollection> getCurrentBookCollection() const;
    /// Pane 2's collection; none with fewer than two current ids or an unknown second id.
    virtual std::shared_ptr<BookCollection> getPane2BookCollection() const;
    virtual std::shared_ptr<Book> getCurrentBook() const;
    /// Pane 1's collection, book and chapter; none when it shows no chapter.
    virtual std::shared_ptr<rizezivor::Reference> getCurrentReference() const;
    virtual bool collectionInCurrentBookCollections_bcId(const common::String& id) const;
    /// Empties the current ids; with update also the library's list of current collections.
    virtual void clearCurrentBookCollection_update(bool update = true);
    /// Appends the id when it is not current yet; with update its library collection joins
    /// the library's list (only when a registered collection has the id).
    virtual void appendCurrentBookCollection_bcId_update(const common::String& id, bool update = true);
    /// Makes the registered collection with the id the only current one and saves it.
    virtual void setCurrentBookCollection_bcId(const common::String& id);
    /// Follows the reference's collection when it names one other than pane 1's.
    virtual void setCurrentBookCollectionFromReference_reference(const rizezivor::Reference& reference);
    /// Restores the current ids at start-up (or after the pane-1 collection was removed).
    virtual void restoreCurrentBookCollection_id1_id2_id3(const common::String& id1, const common::String& id2,
                                                          const common::String& id3);
    /// Takes the current ids from the library's list after a layout was chosen and saves them.
    virtual void syncCurrentBookCollections_layoutMode(const common::String& layoutMode);

    // Pane and tab books.
    virtual std::shared_ptr<Book> getBook_index_tab(int index, int tab) const;
    virtual void setBook_index_value(int index, const std::shared_ptr<Book>& value);
    virtual void clearTabBooks();
    virtual void addTabBook_book(const std::shared_ptr<Book>& book);
    virtual std::shared_ptr<Book> getBookForTab_tabNumber(int tabNumber) const;
    virtual std::shared_ptr<Book> getBook_bcId_bookId(const common::String& bcId, const common::String& bookId) const;

    // Loading.
    /// Loads the book at that position of the collection (pane 1's when none is given) and
    /// the same book in the other current collections; answers the pane-1 and pane-2 books.
    virtual std::pair<std::shared_ptr<Book>, std::shared_ptr<Book>> loadBook_bookCollection_bookNumber_setAll_reload(
        const std::shared_ptr<BookCollection>& collection, int bookNumber, bool setAll, bool reload);
    virtual std::shared_ptr<Book> loadCorrespondingBook_book_bcId_setAll(const std::shared_ptr<Book>& book,
                                                                         const common::String& bcId, bool setAll);
    /// Runs on the main queue once every chapter fetch a call started has answered: true when
    /// one of them was fetched, so a page built from the chapters may be built again.
    using ChaptersFetched = std::function<void(bool anyFetched)>;
    /// Reads the chapter in every collection that has the book. A chapter of an added Bible
    /// that is neither loaded nor cached is fetched off the main thread (a failure is shown in
    /// the error banner); answers whether any fetch started, and only then does fetched run.
    virtual bool loadChaptersIfNeeded_bookId_chapterNumber(const common::String& bookId, std::int32_t chapterNumber,
                                                           ChaptersFetched fetched = {});
    /// Reads the book in every collection that has it and has not read it yet, and nothing
    /// more (no annotations again, no chapter's text, no server): enough to know which chapters
    /// each collection has.
    void loadBooksIfNeeded_bookId(const common::String& bookId);
    virtual std::shared_ptr<Book> getBookFromReference_reference(const rizezivor::Reference& reference) const;
    /// The whole page of a reference popup; the empty text when it cannot be shown. A chapter
    /// of an added Bible that must first be fetched is asked for off the main thread, the empty
    /// text is answered at once and fetched runs when the fetch has answered.
    virtual common::String getHtmlForRizezivorReference_reference_links_currentBc(
        const rizezivor::Reference& reference, rizezivor::Links& links, const std::shared_ptr<BookCollection>& currentBc,
        ChaptersFetched fetched = {});

    // Bibles added from YouVersion.
    /// Adds the Bible as a new library collection and a registered app collection. Called on
    /// the main thread it answers that collection (none when none was made); called on
    /// another thread the whole addition is posted to the main queue as one piece and the
    /// answer is none.
    /// The completion, when given, gets the answer on the main thread either way.
    virtual std::shared_ptr<BookCollection> addBookCollection_bibleItem_booksItem(
        const YVBibleItem& bibleItem, const YVBookItems& booksItem,
        std::function<void(std::shared_ptr<BookCollection>)> completion = {});
    virtual void setBookCollectionNameAndAbbreviation_bc_bibleId_bibleItem(rizezivor::BookCollection& bc,
                                                                           std::int64_t bibleId,
                                                                           const YVBibleItem& bibleItem);
    virtual common::String getBibleCopyrightInfo_bibleItem(const YVBibleItem& bibleItem) const;
    virtual void addMetadataText_to_text(common::String& text, const common::String& addition) const;
    virtual void addBook_bc_bookItem(rizezivor::BookCollection& bc, const YVBookItem& bookItem);
    /// Gives a book without a file name the file name "<id>.yvr".
    static void markBookAsFromYouVersion_book(const std::shared_ptr<rizezivor::Book>& book);
    virtual std::int32_t getChapterNumber_chapterItem_chapterIndex(const YVChapterItem& chapterItem,
                                                                   std::int32_t chapterIndex) const;
    virtual common::String getChapterNumbersAsString_chapterNumbers(const std::vector<std::int32_t>& numbers) const;
    virtual void appendChapterRange_to_from_to(common::String& text, std::int32_t from, std::int32_t to) const;

private:
    /// The collection is prepared with the context's page writer.
    void prepare(const std::shared_ptr<BookCollection>& collection) const;
    void storePane1Id(const common::String& id) const;
    void makeSinglePaneCurrent() const;
    std::shared_ptr<BookCollection> addBibleOnMainThread(const YVBibleItem& bibleItem, const YVBookItems& booksItem);

    Vedodurod& mContext;
    std::vector<std::shared_ptr<BookCollection>> mBookCollections;
    std::vector<common::String> mCurrentBookCollections;
    std::shared_ptr<Book> bookPane1;
    std::shared_ptr<Book> bookPane2;
    std::vector<std::shared_ptr<Book>> tabBooks;
};

}  // namespace app
