// The app book collection: link handler, glossary and the answers forwarded to the library.

#include "books/BookCollection.h"

#include "books/Book.h"
#include "context/Vedodurod.h"
#include "contents/Contents.h"
#include "keyboards/OnScreenKeyboard.h"
#include "keyboards/KeyboardRegistry.h"
#include "common/config/Translations.h"
#include "common/features/Features.h"
#include "ios/AppLibraryIOS.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/PopupHandler.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/BookTabs.h"
#include "rizezivor/library/Glossary.h"
#include "rizezivor/library/Links.h"

namespace app {

// ---- Link handler ----

void BookCollection::initPopupHandler() {
    // The handler is tied to the library, writer and factory the context holds at this moment, and
    // to this collection's id. Each call builds a new handler in place of the old one, which is
    // why the callers below test mPopupHandler first.
    auto ctx = context("initPopupHandler");
    mPopupHandler = std::make_shared<ios::PopupHandler>(ctx->getLibrary(), ctx->getDisplayWriter(), ctx->getFactory(),
                                                        mId);
    mPopupHandler->initBookPopup();
}

// Only an existing handler needs the new writer; one created later takes its writer from the
// context. A null writer is ignored, so the handler keeps the one it has.
void BookCollection::replaceDisplayWriter_writer(const WriterPtr& writer) {
    if (mPopupHandler && writer) mPopupHandler->replaceDisplayWriter(writer);
}

ios::PopupHandlerResult BookCollection::handleContentsURL(const common::String& url) {
    // The handler is made on first use, so a link can be followed without an earlier call to
    // initPopupHandler.
    if (!mPopupHandler) initPopupHandler();
    return mPopupHandler->contentsLinkUrl(url, Contents::sharedInstance()->getCurrentScreen());
}

// Answers a tapped link with the handler's result together with the link set given to the handler
// for the pop-up. That set is shared, so it outlives this call along with the result. A null links
// argument is replaced by an empty set that exists only during the call.
BookCollection::AnnotationResult BookCollection::getHtmlForAnnotation_links(const common::String& url,
                                                                           rizezivor::Links* links) {
    if (!mPopupHandler) initPopupHandler();
    const bool icon = showIcon();
    auto popupLinks = std::make_shared<rizezivor::Links>();
    rizezivor::Links noLinks;
    return AnnotationResult{mPopupHandler->shouldOverrideUrlLoading(url, links ? *links : noLinks, *popupLinks, icon),
                            popupLinks};
}

// Without a shared context the icon is shown. Otherwise the feature's value decides: "viewer"
// hides the icon, and any other value shows it.
bool BookCollection::showIcon() {
    auto shared = Vedodurod::sharedInstance();
    if (!shared) return true;
    return shared->configGetFeature(rizezivor::RizezivorFeatureName::RIZEZIVOR_REFS_DISPLAY_FROM_POPUP) != u"viewer";
}

// ---- Glossary ----

BookCollection::LibBookPtr BookCollection::getGlossaryBook() const {
    auto collection = getLibBookCollection();
    return collection ? collection->getGlossaryBook() : nullptr;
}

// Splits the work in two: the glossary book is loaded now, while its entries are left to a builder
// that runs later.
void BookCollection::parseGlossary_writer(const WriterPtr& writer) {
    if (mGlossaryParsed) return;
    // Marked first: a collection parses its glossary once, with its first writer.
    mGlossaryParsed = true;
    LibBookPtr glossary = getGlossaryBook();
    if (!glossary) return;
    // The builder below does not load anything itself, so the chapters have to be in place before
    // it is installed.
    loadBookAndAllChapters(glossary);
    auto collection = getLibBookCollection();
    if (!collection || !writer) return;
    // The entries come from writing the glossary book's pages, tens of milliseconds that the
    // first page need not wait for: they are written when a page, a pop-up or a search first
    // looks a word up, by a writer of their own, so that the page being written at that moment
    // keeps its writer's state.
    std::weak_ptr<rizezivor::BookCollection> weakCollection = collection;
    std::weak_ptr<rizezivor::Book> weakGlossary = glossary;
    // The builder is kept by the collection's own glossary. A strong pointer to the collection in
    // its captures would form a cycle and keep the collection alive for good, so it holds weak
    // ones and locks them when it runs.
    collection->getGlossary().setPendingBuilder([weakCollection, weakGlossary, weakContext = mRizezivor] {
        auto collection = weakCollection.lock();
        auto glossary = weakGlossary.lock();
        auto context = weakContext.lock();
        // The lookup may come after a collection or context has been released; in that case no
        // entries are built.
        if (!collection || !glossary || !context || !context->getLibrary()) return;
        ios::DisplayWriterIOS entriesWriter(context->getLibrary(), common::ExportType::APP);
        rizezivor::FactoryCommon::parseGlossary(collection, glossary, &entriesWriter);
    });
}

// ---- Answers forwarded to the library ----

common::String BookCollection::getIntroductionTitle() const {
    // A lapsed context gives an empty title here, and an empty symbol in the method below, instead
    // of failing.
    auto ctx = mRizezivor.lock();
    return ctx ? ctx->getString(rizezivor::RizezivorStringId::CHAPTER_INTRODUCTION_TITLE) : common::String(u"");
}

common::String BookCollection::getIntroductionSymbol() const {
    auto ctx = mRizezivor.lock();
    return ctx ? ctx->getString(rizezivor::RizezivorStringId::CHAPTER_INTRODUCTION_SYMBOL) : common::String(u"");
}

bool BookCollection::isTextDirectionRTL() const { return libCollection("isTextDirectionRTL").isTextDirectionRTL(); }

// A book's own styles can set a direction that differs from the collection's. Without a library
// book to ask about, the collection's answer is used.
bool BookCollection::isTextDirectionRTL(const Book* book) const {
    if (!book || !book->getLibBook()) return isTextDirectionRTL();
    return libCollection("isTextDirectionRTL").getStylesInfo(book->getLibBook().get()).isTextDirectionRTL();
}

common::String BookCollection::getAbbreviationOrName() const {
    return libCollection("getAbbreviationOrName").getFirstAbbrevOrName();
}

common::String BookCollection::getName() const { return libCollection("getName").getName().getFirstText(); }

// Without a library collection the list is empty, so callers can loop over it without a check of
// their own. The vector is new but its pointers are shared: changes made to a book through it
// reach the library.
std::vector<BookCollection::LibBookPtr> BookCollection::getLibBooks() const {
    auto collection = getLibBookCollection();
    return collection ? collection->getBooks().items() : std::vector<LibBookPtr>{};
}

// Decided by a feature of the collection itself; BookManager::getUnrestrictedBookCollections
// filters on this answer.
bool BookCollection::isRestricted() const {
    return getFeatures().hasFeature(rizezivor::RizezivorFeatureName::BC_LAYOUT_RESTRICTED);
}

// Uses the collection's styles alone; the overload-like method below also hands the book to the
// library, or null when there is none.
common::String BookCollection::convertNumerals_with(const common::String& text) const {
    return getStylesInfo().convertNumerals(text);
}

common::String BookCollection::convertNumerals_book_text(const Book* book, const common::String& text) const {
    const rizezivor::Book* libBook = book && book->getLibBook() ? book->getLibBook().get() : nullptr;
    return libCollection("convertNumerals").convertNumerals(libBook, text);
}

rizezivor::StylesInfo& BookCollection::getStylesInfo() const { return libCollection("getStylesInfo").getStylesInfo(); }

bool BookCollection::hasKeyboardId() const { return getStylesInfo().hasKeyboardId(); }

common::String BookCollection::getKeyboardId() const { return getStylesInfo().getKeyboardId(); }

std::shared_ptr<OnScreenKeyboard> BookCollection::getKeyboard() const {
    // The id is asked for only once the styles say there is one. Null therefore means no keyboard
    // is configured, the context is gone, or the registry gave none for the id.
    if (!hasKeyboardId()) return nullptr;
    auto ctx = mRizezivor.lock();
    return ctx ? ctx->getKeyboards().getKeyboardById(getKeyboardId()) : nullptr;
}

std::int32_t BookCollection::getYouVersionBibleId() const {
    return libCollection("getYouVersionBibleId").getYouVersionBibleId();
}

bool BookCollection::hasYouVersionBibleId() const {
    return libCollection("hasYouVersionBibleId").hasYouVersionBibleId();
}

bool BookCollection::isFromUserAddedYouVersion() const {
    return libCollection("isFromUserAddedYouVersion").isFromUserAddedYouVersion();
}

common::Features& BookCollection::getFeatures() const { return libCollection("getFeatures").getFeatures(); }

// Null for a book without a library book; getBookTabArray_book turns that, and a library answer of
// null, into an empty list.
std::shared_ptr<rizezivor::BookTabs> BookCollection::getBookTabs(const Book& book) const {
    if (!book.getLibBook()) return nullptr;
    return libCollection("getBookTabs").getBookTabs(book.getLibBook().get());
}

std::vector<BookCollection::LibBookPtr> BookCollection::getBookTabArray_book(const Book& book) const {
    auto tabs = getBookTabs(book);
    return tabs ? tabs->items() : std::vector<LibBookPtr>{};
}

}  // namespace app
