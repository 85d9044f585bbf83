// The book manager's register of collections and the current collections of the panes.

#include "books/BookManager.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Constants.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/TabPageDelegate.h"
#include "ApplicationCommon/Views/TextAppearanceFont.h"
#include "interfaces/Utils.h"
#include "context/Vedodurod.h"
#include "common/config/font/Fonts.h"
#include "common/lang/Log.h"
#include "ios/AppLibraryIOS.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "books/LayoutSettings.h"
#include "platform/core/UserDefaults.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/config/LayoutMode.h"

#include <algorithm>
#include <array>

namespace app {

namespace {

/// Collection ids are equal when their full Unicode lower-case forms are.
bool sameId(const common::String& a, const common::String& b) { return a.toLowerCase() == b.toLowerCase(); }

}  // namespace

const common::String BookManager::YOUVERSION_RUNTIME_FILENAME_EXT{u".yvr"};

// Two lists carry the state: mBookCollections holds the registered collections, and
// mCurrentBookCollections the ids of the current ones, pane 1 first. The library has its own list
// of current collections, which the clear and append methods keep in step when their update flag
// is set. The context is held by reference and must outlive the manager.
BookManager::BookManager(Vedodurod& context) : mContext(context) {}

BookManager::~BookManager() = default;

platform::UserDefaults& BookManager::prefs() const { return platform::standardUserDefaults(); }

// Empties the manager's own state only; the library's list of current collections is not touched
// here.
void BookManager::clearForLoad() {
    mBookCollections.clear();
    mCurrentBookCollections.clear();
    bookPane1.reset();
    bookPane2.reset();
    tabBooks.clear();
}

// Accepts null, so the result of a lookup can be passed in directly.
void BookManager::prepare(const std::shared_ptr<BookCollection>& collection) const {
    if (collection) BookCollection::loadBookCollection_bc_writer(*collection, mContext.getDisplayWriter());
}

// This entry is what restoreCurrentBookCollection_id1_id2_id3 looks for first.
void BookManager::storePane1Id(const common::String& id) const {
    mContext.setPreference_forKey(id, Constants::BookCollectionKey);
}

void BookManager::makeSinglePaneCurrent() const {
    LayoutSettings::sharedInstance()->setCurrentLayout_layout_config(Constants::SINGLE_PANE, mContext.getConfig());
}

// The register.

std::vector<std::shared_ptr<BookCollection>> BookManager::getBookCollections() const { return mBookCollections; }

// Duplicate ids are not refused. Lookups by id then find the one added first, and
// removeBookCollection takes out all of them.
void BookManager::addBookCollection(const std::shared_ptr<BookCollection>& collection) {
    if (collection) mBookCollections.push_back(collection);
}

void BookManager::removeBookCollection(const std::shared_ptr<BookCollection>& collection) {
    if (!collection) return;
    // Kept as a copy, so the comparisons during the erase do not depend on an entry that is being
    // moved or released.
    const common::String id = collection->getBCId();
    // Taken before the register lets go of it: the library collection is found through it.
    auto libCollection = collection->getLibBookCollection();
    std::erase_if(mBookCollections, [&](const auto& registered) { return sameId(registered->getBCId(), id); });
    if (libCollection) mContext.getLibrary()->removeBookCollection(libCollection);
}

std::shared_ptr<BookCollection> BookManager::getBookCollectionById(const common::String& id) const {
    return getBookCollectionById_id(id);
}

// Ids match without regard to case, so "c01" finds "C01". The wanted id is lower-cased once,
// before the loop, and a null id is turned away before that.
std::shared_ptr<BookCollection> BookManager::getBookCollectionById_id(const common::String& id) const {
    if (id.isNull()) return nullptr;
    const common::String wanted = id.toLowerCase();
    for (const auto& collection : mBookCollections) {
        if (collection->getBCId().toLowerCase() == wanted) return collection;
    }
    return nullptr;
}

// Unlike ids, the abbreviation is compared as it stands, without lower-casing. The first match in
// register order wins, and a collection without an abbreviation can match by its name.
std::optional<common::String> BookManager::getBookCollectionIdByAbbrev_id(const common::String& abbrev) const {
    for (const auto& collection : mBookCollections) {
        if (collection->getAbbreviationOrName() == abbrev) return collection->getBCId();
    }
    return std::nullopt;
}

std::shared_ptr<BookCollection> BookManager::getFirstBookCollection() const {
    return mBookCollections.empty() ? nullptr : mBookCollections.front();
}

// Register order decides when several collections contain the book.
std::shared_ptr<BookCollection> BookManager::getFirstBookCollectionWithBook_id(const common::String& bookId) const {
    for (const auto& collection : mBookCollections) {
        if (collection->hasBook_id(bookId)) return collection;
    }
    return nullptr;
}

std::vector<std::shared_ptr<BookCollection>> BookManager::getUnrestrictedBookCollections() const {
    std::vector<std::shared_ptr<BookCollection>> result;
    for (const auto& collection : mBookCollections) {
        if (!collection->isRestricted()) result.push_back(collection);
    }
    return result;
}

// An empty setting and an id that is not registered both fall back to the first collection, so the
// result is null only when the register is empty.
std::shared_ptr<BookCollection> BookManager::getBookCollectionForVerseOfTheDay() const {
    common::String id = mContext.configGetFeature(rizezivor::RizezivorFeatureName::VERSE_OF_THE_DAY_BOOK_COLLECTION);
    if (!id.isEmpty()) {
        if (auto collection = getBookCollectionById_id(id)) return collection;
    }
    return getFirstBookCollection();
}

// Asks each current collection for its font entry and leaves out those that have nothing to offer.
// The result can therefore be shorter than the list of panes.
std::vector<TextAppearanceFont> BookManager::getBookCollectionFonts() const {
    std::vector<TextAppearanceFont> result;
    // With fewer than two configured families there is nothing to switch between.
    if (mContext.getConfig().getFonts().getFamilyCount() < 2) return result;
    // Pane 1's current book stands for every pane.
    auto currentBook = getCurrentBook();
    auto& current = mContext.getLibrary()->getCurrentBookCollections();
    for (int i = 0; i < current.size(); ++i) {
        const auto& libCollection = current.get(i);
        auto collection = libCollection ? getBookCollectionById_id(libCollection->getId()) : nullptr;
        if (!collection || !currentBook) continue;
        // The index passed on is the position in the library's list, not in the result. If entry 0
        // is skipped, entry 1 still gets index 1 and with it the colour of "div.verse-by-verse-1".
        if (auto font = collection->getFontSelectionsForBook_currentBook_bcIndex(*currentBook, i)) {
            result.push_back(std::move(*font));
        }
    }
    return result;
}

// The current collections.

std::vector<common::String> BookManager::getCurrentBookCollectionIds() const { return mCurrentBookCollections; }

// Falls back to the first registered collection when no id is current or when pane 1's id is no
// longer registered.
std::shared_ptr<BookCollection> BookManager::getCurrentBookCollection() const {
    if (!mCurrentBookCollections.empty()) {
        if (auto collection = getBookCollectionById_id(mCurrentBookCollections.front())) return collection;
    }
    return getFirstBookCollection();
}

// Has no fallback, unlike pane 1: null tells the caller that there is no second collection to
// show.
std::shared_ptr<BookCollection> BookManager::getPane2BookCollection() const {
    if (mCurrentBookCollections.size() < 2) return nullptr;
    return getBookCollectionById_id(mCurrentBookCollections[1]);
}

std::shared_ptr<Book> BookManager::getCurrentBook() const {
    auto collection = getCurrentBookCollection();
    return collection ? collection->getCurrentBook() : nullptr;
}

// Needs a current chapter or introduction; without one there is no reference. A missing book does
// not prevent it and only leaves the book id at the string's default value.
std::shared_ptr<rizezivor::Reference> BookManager::getCurrentReference() const {
    auto collection = getCurrentBookCollection();
    if (!collection) return nullptr;
    auto chapter = collection->getCurrentChapterOrIntroduction();
    if (!chapter) return nullptr;
    auto book = collection->getCurrentBook();
    common::String bookId = book ? book->getBookId() : common::String();
    return std::make_shared<rizezivor::Reference>(collection->getBCId(), bookId, chapter->getChapterNumber());
}

bool BookManager::collectionInCurrentBookCollections_bcId(const common::String& id) const {
    return std::any_of(mCurrentBookCollections.begin(), mCurrentBookCollections.end(),
                       [&](const common::String& current) { return sameId(current, id); });
}

// With update false only the manager's ids are cleared, which is what a caller needs while it is
// still reading the library's list.
void BookManager::clearCurrentBookCollection_update(bool update) {
    mCurrentBookCollections.clear();
    if (!update) return;
    // The library's list is changed through the factory when there is one, and directly otherwise.
    if (const auto& factory = mContext.getFactory()) {
        factory->clearCurrentBookCollections();
    } else {
        mContext.getLibrary()->getCurrentBookCollections().clear();
    }
}

void BookManager::appendCurrentBookCollection_bcId_update(const common::String& id, bool update) {
    // Each id is listed once, whatever its case. Appending "C01", "c01" and "C02" leaves two
    // entries, so "C02" becomes the second.
    if (collectionInCurrentBookCollections_bcId(id)) return;
    mCurrentBookCollections.push_back(id);
    if (!update) return;
    // The library's list holds only collections: an unknown id stays in the app's list alone.
    auto collection = getBookCollectionById_id(id);
    auto libCollection = collection ? collection->getLibBookCollection() : nullptr;
    if (!libCollection) return;
    if (const auto& factory = mContext.getFactory()) {
        factory->appendCurrentBookCollections(libCollection);
    } else {
        mContext.getLibrary()->getCurrentBookCollections().add(libCollection);
    }
}

// Makes one collection the only current one, loads it and remembers it for the next restore.
void BookManager::setCurrentBookCollection_bcId(const common::String& id) {
    auto collection = getBookCollectionById_id(id);
    // Checked before anything is cleared, so an unknown id leaves the current collections as they
    // were.
    if (!collection) return;
    clearCurrentBookCollection_update();
    appendCurrentBookCollection_bcId_update(id);
    prepare(collection);
    storePane1Id(id);
}

void BookManager::setCurrentBookCollectionFromReference_reference(const rizezivor::Reference& reference) {
    if (!reference.hasBookCollectionId()) return;
    const common::String& id = reference.getBookCollectionId();
    // Setting the collection again would drop the other panes, so a reference into pane 1's
    // collection changes nothing.
    if (!mCurrentBookCollections.empty() && sameId(id, mCurrentBookCollections.front())) return;
    setCurrentBookCollection_bcId(id);
}

// Chooses pane 1 from the saved id, then id1, then the first registered collection, and adds id2
// and id3 after it. Each branch clears the list before appending, because the order of appending
// is the order of the panes.
void BookManager::restoreCurrentBookCollection_id1_id2_id3(const common::String& id1, const common::String& id2,
                                                          const common::String& id3) {
    common::String pane1 = id1;
    auto saved = mContext.getPreference_forKey(Constants::BookCollectionKey);
    auto savedText = saved ? saved->text() : std::nullopt;
    // A saved id takes precedence over id1, even when id1 names a registered collection.
    if (savedText) {
        if (getBookCollectionById_id(*savedText)) {
            pane1 = *savedText;
            clearCurrentBookCollection_update();
            appendCurrentBookCollection_bcId_update(*savedText);
        } else {
            // The entry is removed so that the next restore does not run into the same unknown id.
            prefs().remove(Constants::BookCollectionKey);
            clearCurrentBookCollection_update();
            auto first = getFirstBookCollection();
            pane1 = first ? first->getBCId() : common::String(u"");
            if (first) appendCurrentBookCollection_bcId_update(pane1);
            makeSinglePaneCurrent();
            KAV_LOG_INFO("Book Collection " + savedText->toUtf8() + " not found");
        }
    } else if (id1.isEmpty()) {
        clearCurrentBookCollection_update();
        auto first = getFirstBookCollection();
        pane1 = first ? first->getBCId() : common::String(u"");
        // With an empty register there is no id to append, and the current list stays empty.
        if (first) appendCurrentBookCollection_bcId_update(pane1);
    } else if (getBookCollectionById_id(id1)) {
        clearCurrentBookCollection_update();
        appendCurrentBookCollection_bcId_update(id1);
    }
    for (const auto* id : {&id2, &id3}) {
        // An empty id means the pane is not in use; only an id that is given but not registered
        // leads to the single-pane layout.
        if (id->isEmpty()) continue;
        if (auto collection = getBookCollectionById_id(*id)) {
            appendCurrentBookCollection_bcId_update(*id);
            prepare(collection);
        } else {
            makeSinglePaneCurrent();
        }
    }
    auto settings = LayoutSettings::sharedInstance();
    // Read after the loop, because the steps above may have switched to a single pane. The ids are
    // saved under the layout now in force, and not at all if its name is not a known mode.
    if (auto mode = rizezivor::LayoutMode::fromString(settings->getCurrentLayout())) {
        settings->saveLayoutConfigBcId_layoutMode_bcID1_bcID2_bcID3(*mode, pane1, id2, id3);
    }
}

// Works in the opposite direction to setCurrentBookCollection_bcId: the manager's ids, the stored
// pane 1 id and the layout settings are brought into line with the library.
void BookManager::syncCurrentBookCollections_layoutMode(const common::String& layoutMode) {
    // The library's list is the source: nothing is written back to it.
    std::array<common::String, 3> slots{u"", u"", u""};
    // Passing true here would empty the very list the loop is about to read.
    clearCurrentBookCollection_update(false);
    auto& current = mContext.getLibrary()->getCurrentBookCollections();
    for (int i = 0; i < current.size(); ++i) {
        const auto& libCollection = current.get(i);
        // A null entry leaves its slot empty and does not move the later ones up: entries A, null,
        // B give the slots A, "", B, while the current ids are just A and B.
        if (!libCollection) continue;
        const common::String id = libCollection->getId();
        appendCurrentBookCollection_bcId_update(id, false);
        prepare(getBookCollectionById_id(id));
        // Three panes at most: later entries are current but have no pane of their own.
        if (i < static_cast<int>(slots.size())) slots[static_cast<std::size_t>(i)] = id;
    }
    // With nothing current, the stored collection and layout are left as they are.
    if (mCurrentBookCollections.empty()) return;
    // Stores the id of a registered collection: if pane 1's id is not registered,
    // getCurrentBookCollection answers with the first one that is.
    if (auto pane1 = getCurrentBookCollection()) storePane1Id(pane1->getBCId());
    Utils::setSetting(Constants::LastLayout, layoutMode);
    auto settings = LayoutSettings::sharedInstance();
    // The layout name is stored for every mode, but pane ids only for these two. Two panes use the
    // first two slots, verse by verse all three, and an unused slot is passed as empty text.
    if (layoutMode == Constants::TWO_PANE) {
        settings->setTwoPane_id1_id2(slots[0], slots[1]);
    } else if (layoutMode == Constants::VERSE_BY_VERSE) {
        settings->setVerseByVerse_id1_id2_id3(slots[0], slots[1], slots[2]);
    }
}

}  // namespace app
