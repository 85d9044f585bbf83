#pragma once

#include "common/text/String.h"
#include "ios/PopupHandlerResult.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace common {
class Features;
}
namespace ios {
class PopupHandler;
}
namespace rizezivor {
class Book;
class BookCollection;
class BookTabs;
class Chapter;
class DisplayWriter;
class FontChoice;
class Links;
class Reference;
class SearchResult;
class StylesInfo;
}  // namespace rizezivor

namespace app {

class Book;
class OnScreenKeyboard;
class TextAppearanceFont;
class Vedodurod;

/// The app's object for one book collection of the library. It keeps the app books of the
/// collection grouped as the book selectors show them, finds books by id, place, reference
/// or search result, loads library books on demand, holds the collection's current book and
/// its link handler, parses the glossary once, and forwards questions about names, styles,
/// numerals, keyboard and fonts to the library collection.
///
/// The library collection is looked up afresh by id on every use. Main thread only.
class BookCollection {
public:
    using BookPtr = std::shared_ptr<Book>;
    using LibBookPtr = std::shared_ptr<rizezivor::Book>;
    using BookArray = std::vector<std::vector<BookPtr>>;
    using WriterPtr = std::shared_ptr<rizezivor::DisplayWriter>;

    /// Group and place of a book among the shown books of its group; (-1, -1) for a hidden
    /// book or one the collection does not hold.
    struct BookIndices {
        int section = -1;
        int index = -1;
    };
    /// Whether a book starts a new group, and the heading text of the current group.
    struct GroupString {
        bool newGroup = false;
        common::String bookGroupString;
    };
    /// What a link tapped in a chapter page gives, with the links of the popup's own page.
    struct AnnotationResult {
        ios::PopupHandlerResult results;
        std::shared_ptr<rizezivor::Links> popupLinks;
    };

    /// Nothing is built yet: no book array, no link handler, no current book.
    BookCollection(common::String id, std::weak_ptr<Vedodurod> context);
    /// Over a fixed library collection, with the shared context of the moment (kept for callers
    /// that hold a library collection but no context): the collection is not looked up by id.
    explicit BookCollection(std::shared_ptr<rizezivor::BookCollection> collection);
    virtual ~BookCollection();
    BookCollection(const BookCollection&) = delete;
    BookCollection& operator=(const BookCollection&) = delete;

    /// Makes a new link handler, builds the book array and parses the glossary (first time only).
    static void loadBookCollection_bc_writer(BookCollection& bc, const WriterPtr& writer);

    // Headings of the "OT" and "NT" groups, the start book and the book manager's last search.
    common::String OTName{u"Old Testament"};
    common::String NTName{u"New Testament"};
    int firstBookIndex = 0;
    std::optional<int> firstChapterNumber;
    bool currentBookFound = true;

    // Identity and the wrapped library collection.
    /// The library's collection of this id; none when the library has none (or the context is gone).
    virtual std::shared_ptr<rizezivor::BookCollection> getLibBookCollection() const;
    virtual const common::String& getBCId() const { return mId; }
    virtual int numberOfBooks() const;
    std::shared_ptr<Vedodurod> getContext() const { return mRizezivor.lock(); }

    // The book array.
    /// Builds the array from the library list. App books of the previous array (and of the
    /// lookup cache) are reused by book id while they wrap the same library book, so their
    /// view state survives; the cache then points only at books of the new array.
    virtual void createBookArray();
    /// Builds the array first when it is absent.
    virtual const BookArray& getBookArray();
    virtual void clearBookArray();
    bool hasBookArray() const { return mBookArray.has_value(); }
    /// Every book of the array, group after group (hidden ones included); empty without an array.
    virtual std::vector<BookPtr> getBooks() const;
    virtual bool isBookShown_libBook(rizezivor::Book& book) const;
    virtual GroupString getBookGroupString_firstBook(const rizezivor::Book& book, bool firstBook);

    // Loading library books.
    virtual std::pair<bool, BookPtr> loadBook(const BookPtr& book);
    virtual std::pair<bool, LibBookPtr> loadBook(const LibBookPtr& book);
    virtual void loadBookIfNotAlready(const BookPtr& book);
    virtual std::pair<bool, LibBookPtr> loadBookAndAllChapters(const LibBookPtr& book);

    // Current book and chapter.
    virtual BookPtr getCurrentBook() const { return mCurrentBook; }
    virtual void updateCurrentBook(const BookPtr& book) { mCurrentBook = book; }
    virtual bool hasCurrentChapter() const;
    virtual std::shared_ptr<rizezivor::Chapter> getCurrentChapterOrIntroduction() const;

    // Lookups.
    /// Cached once found; a missing id is searched again on the next call.
    virtual BookPtr getBookById(const common::String& id);
    virtual BookPtr getBook_tab(int index, int tab = 0) const;
    virtual BookPtr getFirstBook();
    virtual BookPtr getNextBook(const BookPtr& book);
    virtual bool hasBook_id(const common::String& id) const;
    virtual BookPtr findBookInArray(const LibBookPtr& book);
    virtual BookIndices findBookIndicesInArray(const LibBookPtr& book);
    virtual BookPtr findBookFromResult(const rizezivor::SearchResult& result);
    virtual BookPtr findBookFromReference(const rizezivor::Reference& reference);
    virtual int getBookIndex_id(const common::String& id) const;

    // Link handler and glossary.
    virtual void initPopupHandler();
    const std::shared_ptr<ios::PopupHandler>& getPopupHandler() const { return mPopupHandler; }
    virtual void replaceDisplayWriter_writer(const WriterPtr& writer);
    /// A link tapped in the contents screen shown at present.
    virtual ios::PopupHandlerResult handleContentsURL(const common::String& url);
    /// A link tapped in a chapter page; links are the page's own (none: an empty list).
    virtual AnnotationResult getHtmlForAnnotation_links(const common::String& url, rizezivor::Links* links);
    /// False only when popups are told to show references in the viewer.
    static bool showIcon();
    virtual LibBookPtr getGlossaryBook() const;
    virtual void parseGlossary_writer(const WriterPtr& writer);
    bool isGlossaryParsed() const { return mGlossaryParsed; }

    // Answers forwarded to the library collection.
    virtual common::String getDisplayFontName() const;
    virtual common::String getIntroductionTitle() const;
    virtual common::String getIntroductionSymbol() const;
    virtual bool isTextDirectionRTL() const;
    virtual bool isTextDirectionRTL(const Book* book) const;
    virtual common::String getAbbreviationOrName() const;
    virtual common::String getName() const;
    virtual std::vector<LibBookPtr> getLibBooks() const;
    virtual bool isRestricted() const;
    virtual common::String convertNumerals_with(const common::String& text) const;
    virtual common::String convertNumerals_book_text(const Book* book, const common::String& text) const;
    /// The earlier name of convertNumerals_book_text, kept for its callers.
    common::String convertNumerals(const Book* book, const common::String& text) const {
        return convertNumerals_book_text(book, text);
    }
    virtual rizezivor::StylesInfo& getStylesInfo() const;
    virtual bool hasKeyboardId() const;
    virtual common::String getKeyboardId() const;
    virtual std::shared_ptr<OnScreenKeyboard> getKeyboard() const;
    virtual std::int32_t getYouVersionBibleId() const;
    virtual bool hasYouVersionBibleId() const;
    virtual bool isFromUserAddedYouVersion() const;
    virtual common::Features& getFeatures() const;
    virtual std::shared_ptr<rizezivor::BookTabs> getBookTabs(const Book& book) const;
    /// The tab books of the book; an empty list when it has none.
    virtual std::vector<LibBookPtr> getBookTabArray_book(const Book& book) const;

    // Font selections.
    virtual rizezivor::FontChoice& getFontChoice_book(const Book* book) const;
    virtual rizezivor::FontChoice& getFontChoice() const;
    virtual common::String getSelectedTextFontFamily_book(const Book* book) const;
    /// Stores the chosen families under "font-<collection>" and "font-<collection>-<book>".
    virtual void saveFontSelectionPreferences_fontFamily(const TextAppearanceFont& fontFamily);
    virtual void readFontSelectionPreferences();
    virtual void updateFont_fontChoices(const TextAppearanceFont& fontChoices);
    virtual bool isSameChoice_fontChoice1_fontChoice2(const rizezivor::FontChoice& fontChoice1,
                                                      const rizezivor::FontChoice& fontChoice2) const;
    virtual std::optional<TextAppearanceFont> getFontSelectionsForBook_currentBook_bcIndex(const Book& currentBook,
                                                                                             int bcIndex);

private:
    LibBookPtr getLibBookFromCollection(int index) const;
    /// The library collection; throws std::logic_error naming the operation when it is gone.
    rizezivor::BookCollection& libCollection(const char* operation) const;
    std::shared_ptr<Vedodurod> context(const char* operation) const;
    /// Reuses the app book of that id from the previous array, so its view state survives.
    BookPtr makeBook(const LibBookPtr& libBook, int index, int group, int groupIndex, const common::String& groupString,
                     std::unordered_map<common::String, BookPtr>& previous);
    void loadAnnotationsForBook(const LibBookPtr& book);
    void refreshLookupTable();
    static common::String fontKey(const common::String& bcId);
    static common::String fontKey(const common::String& bcId, const common::String& bookId);

    std::optional<BookArray> mBookArray;
    /// Weak: the context owns the book manager that owns this object.
    std::weak_ptr<Vedodurod> mRizezivor;
    common::String mId;
    std::shared_ptr<ios::PopupHandler> mPopupHandler;
    BookPtr mCurrentBook;
    bool mGlossaryParsed = false;
    std::unordered_map<common::String, BookPtr> lookupTable;
    /// Set only by the constructor over a fixed library collection.
    std::shared_ptr<rizezivor::BookCollection> mFixedCollection;
};

}  // namespace app
