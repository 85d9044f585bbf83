/*
 * Holds an ordered list of books together with the names, styles, fonts and features they share.
 * Books are built from their code, then appended or inserted by standard order, and can be sorted
 * later by a canon if one is set. Adding or removing a book drops the character inventory, while
 * sorting keeps the same books and leaves it alone. Text settings are resolved per book: a book
 * that defers to the collection gets the collection's own object. The writing system and the
 * change list are created on first request; the other shared parts exist from construction.
 */
#include "rizezivor/library/BookCollection.h"

#include "common/config/Changes.h"
#include "common/config/CharacterInventory.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/config/DefaultFeatures.h"
#include "rizezivor/config/FontChoice.h"
#include "rizezivor/config/FontChoiceType.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCodes.h"
#include "rizezivor/library/Canon.h"
#include "rizezivor/library/EpubSettings.h"
#include "rizezivor/library/Footer.h"
#include "rizezivor/library/Glossary.h"
#include "rizezivor/resources/ResourceConfig.h"

#include <algorithm>
#include <vector>

namespace rizezivor {

// The parts created here are used later without a null check, for example by hasFooter and
// getStylesInfo, so they must not become null. The edition decides which default features are put
// in.
BookCollection::BookCollection(const common::String& id, common::TomewrightProgram edition)
    : mId(id),
      mGlossary(std::make_shared<Glossary>()),
      mFooter(std::make_shared<Footer>()),
      mEpubSettings(std::make_shared<EpubSettings>()),
      mStylesInfo(std::make_shared<StylesInfo>()),
      mFontChoice(std::make_shared<FontChoice>()),
      mResourceConfig(std::make_shared<ResourceConfig>()) {
    mFontChoice->setType(FontChoiceType::ALL_FONTS);
    DefaultFeatures::addDefaultBookCollectionFeatures(edition, mFeatures);
}

BookCollection::~BookCollection() = default;

// ----- Identity, names and records -----

common::String BookCollection::getId() const {
    return hasId() ? mId : common::String(u"");
}

bool BookCollection::hasId() const {
    return common::StringUtils::isNotBlank(mId);
}

void BookCollection::setName(const common::String& name) {
    mName.addOrModify(common::Translations::DEFAULT(), name);
}

void BookCollection::setAbbrev(const common::String& abbrev) {
    mAbbrev.addOrModify(common::Translations::DEFAULT(), abbrev);
}

void BookCollection::setDescription(const common::String& description) {
    mDescription.addOrModify(common::Translations::DEFAULT(), description);
}

common::WritingSystem& BookCollection::getWritingSystem() {
    if (!mWritingSystem) mWritingSystem = std::make_shared<common::WritingSystem>(common::String(u""));
    return *mWritingSystem;
}

const std::shared_ptr<common::WritingSystem>& BookCollection::getWritingSystemPtr() {
    // Called for its side effect: it fills mWritingSystem, so the pointer returned below is not
    // null.
    getWritingSystem();
    return mWritingSystem;
}

bool BookCollection::hasFooter() const {
    return !mFooter->isEmpty();
}

common::Changes& BookCollection::getChanges() {
    if (!mChanges) mChanges = std::make_shared<common::Changes>();
    return *mChanges;
}

bool BookCollection::hasChanges() const {
    // An empty change list counts as no changes, so a mere call of getChanges does not alter the
    // answer.
    return mChanges && !mChanges->isEmpty();
}

bool BookCollection::isDefaultBookshelf() const {
    return common::StringUtils::isBlank(mBookshelfId);
}

bool BookCollection::isMatchingBookshelf(const common::String& bookshelfId) const {
    bool givenBlank = common::StringUtils::isBlank(bookshelfId);
    // A blank id stands for the default bookshelf, and two blank ids match even if their texts
    // differ. One blank and one filled id do not match; two filled ids must be equal.
    if (givenBlank || isDefaultBookshelf()) return givenBlank && isDefaultBookshelf();
    return bookshelfId == mBookshelfId;
}

// ----- Books of the collection -----

BookCollection::BookPtr BookCollection::getFirstBook() const {
    return mBooks.isEmpty() ? nullptr : mBooks.get(0);
}

BookCollection::BookPtr BookCollection::getLastBook() const {
    return mBooks.isEmpty() ? nullptr : mBooks.get(mBooks.size() - 1);
}

BookCollection::BookPtr BookCollection::getFirstBibleBook() const {
    // First by place in the list, which need not be the standard order.
    for (const auto& book : mBooks) {
        if (BookCodes::isBibleBook(book->getBookId())) return book;
    }
    return nullptr;
}

BookCollection::BookPtr BookCollection::getBook(const common::String& bookId) const {
    return mBooks.getBook(bookId);
}

bool BookCollection::hasBook(const common::String& bookId) const {
    return getBook(bookId) != nullptr;
}

bool BookCollection::hasBook(const Book* book) const {
    // Also finds books that are in the collection as book tabs; the lookup by id above searches
    // the main list alone.
    return book != nullptr && (mBooks.contains(book) || mBookTabsForCollection.hasBook(book));
}

BookCollection::BookPtr BookCollection::createBook(const common::String& bookId) const {
    // The book is built but not added; addBook and insertBook do that. A null code is treated as
    // empty. The type set for "GLO" is what getGlossaryBook searches by.
    common::String code = common::StringUtils::nullToEmpty(bookId);
    auto book = std::make_shared<Book>();
    book->setBookId(code);
    if (code == u"GLO") book->setBookType(BookType::GLOSSARY);
    book->setGroup(common::StringUtils::nullToEmpty(BookCodes::getGroupFromBookCode(code)));
    book->setSubGroup(common::StringUtils::nullToEmpty(BookCodes::getSubGroupFromBookCode(code)));
    return book;
}

BookCollection::BookPtr BookCollection::addBook(BookPtr book) {
    mBooks.add(book);
    dropCharacterInventory();
    return book;
}

BookCollection::BookPtr BookCollection::addBook(const common::String& bookId) {
    return addBook(createBook(bookId));
}

// The new book goes after the last book that comes before it in the standard order. In a
// list kept in standard order that is just before the first book that is not lower (so a
// second book of one code goes before the first); in a list that is out of order the whole
// list is looked at, not only the part before the first book that is not lower.
BookCollection::BookPtr BookCollection::insertBook(const common::String& bookId) {
    BookPtr book = createBook(bookId);
    // A code that is not recognised has no standard place, so its book stays at the end.
    int position = mBooks.size();
    if (BookCodes::isRecognisedBookId(book->getBookId())) {
        int sortIndex = BookCodes::getSortIndexFromBookCode(book->getBookId());
        position = 0;
        for (int i = 0; i < mBooks.size(); ++i) {
            // Each lower book moves the position, so the last one counts. For a new index of 5,
            // the list 1, 3, 9 gives position 2, before 9; the list 1, 3, 9, 2 gives position 4,
            // the end.
            if (BookCodes::getSortIndexFromBookCode(mBooks.get(i)->getBookId()) < sortIndex) position = i + 1;
        }
    }
    mBooks.add(position, book);
    dropCharacterInventory();
    return book;
}

BookCollection::BookPtr BookCollection::insertBook(const common::String& bookId, const common::String& filename) {
    BookPtr book = insertBook(bookId);
    book->setFilename(filename);
    return book;
}

// The list may hold the last owning pointer, so the book can be destroyed here; a caller that
// still needs it must keep a shared pointer of its own.
void BookCollection::removeBook(const Book* book) {
    mBooks.remove(book);
    dropCharacterInventory();
}

std::int32_t BookCollection::getBookIndex(const Book* book) const {
    if (book == nullptr) return -1;
    // For a book tab the answer is the place of its main book, or -1 when it has none.
    if (book->isBookTab()) {
        BookPtr mainBook = getCorrespondingMainTabBook(book);
        return mainBook ? mBooks.indexOf(mainBook.get()) : -1;
    }
    return mBooks.indexOf(book);
}

std::int32_t BookCollection::getBookIndex(const common::String& bookId) const {
    BookPtr book = mBooks.getBook(bookId);
    return book ? getBookIndex(book.get()) : -1;
}

BookCollection::BookPtr BookCollection::getPreviousBook(const Book* book) const {
    int index = mBooks.indexOf(book);
    return index > 0 ? mBooks.get(index - 1) : nullptr;
}

// A book of another collection has no next book here (not this collection's first book).
BookCollection::BookPtr BookCollection::getNextBook(const Book* book) const {
    int index = mBooks.indexOf(book);
    return index >= 0 && index + 1 < mBooks.size() ? mBooks.get(index + 1) : nullptr;
}

std::int32_t BookCollection::getSortKey(const Book& book) const {
    const common::String& code = book.getBookId();
    int sortIndex = BookCodes::getSortIndexFromBookCode(code);
    // Canon places are shifted by 10, and Bible books outside the canon by 200, so with a canon
    // place 3 gives 13 while an outside Bible book of standard index 5 gives 205 and sorts later.
    // Other books keep their plain index, which is compared directly with the shifted ones.
    if (!mCanon) return sortIndex;
    int canonIndex = mCanon->getBookIndex(code);
    if (canonIndex >= 0) return canonIndex + 10;
    return BookCodes::isBibleBook(code) ? sortIndex + 200 : sortIndex;
}

void BookCollection::sort() {
    std::vector<std::pair<std::int32_t, BookPtr>> keyed;
    keyed.reserve(static_cast<std::size_t>(mBooks.size()));
    // Each key is worked out once, before sorting. The vector also shares ownership of the books,
    // so none is destroyed while the places in the list are overwritten below. Books with equal
    // keys keep their order.
    for (const auto& book : mBooks) keyed.emplace_back(getSortKey(*book), book);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& first, const auto& second) { return first.first < second.first; });
    // Same books, new places: the lookup table stays valid.
    for (int i = 0; i < mBooks.size(); ++i) mBooks.set(i, keyed[static_cast<std::size_t>(i)].second);
}

BookCollection::BookPtr BookCollection::getBookFromPetalId(const common::String& petalId) const {
    for (const auto& book : mBooks) {
        // Books without an id are passed over before the comparison.
        if (book->hasPetalId() && book->getPetalId() == petalId) return book;
    }
    return nullptr;
}

bool BookCollection::hasNonPetalPlayerBooks() const {
    return std::any_of(mBooks.begin(), mBooks.end(), [](const BookPtr& book) { return !book->isUsingPetalPlayer(); });
}

BookCollection::BookPtr BookCollection::getGlossaryBook() const {
    return mBooks.getBookFromType(BookType::GLOSSARY);
}

// ----- Questions about the books -----

namespace {

template <typename Predicate>
bool anyBookCode(const Books& books, Predicate predicate) {
    // Stops at the first match; a collection without books gives false.
    return std::any_of(books.begin(), books.end(),
                       [&](const std::shared_ptr<Book>& book) { return predicate(book->getBookId()); });
}

} // namespace

bool BookCollection::hasBibleBook() const {
    return anyBookCode(mBooks, BookCodes::isBibleBook);
}

bool BookCollection::hasOldTestamentBook() const {
    return anyBookCode(mBooks, BookCodes::isOldTestamentBook);
}

bool BookCollection::hasNewTestamentBook() const {
    return anyBookCode(mBooks, BookCodes::isNewTestamentBook);
}

bool BookCollection::hasDeuterocanonicalBook() const {
    return anyBookCode(mBooks, BookCodes::isDeuterocanonicalBook);
}

bool BookCollection::hasAllAudioOnlyBooks() const {
    return mBooks.isAudioOnlyBooks();
}

bool BookCollection::hasAnyAllCapsBookNames() const {
    return std::any_of(mBooks.begin(), mBooks.end(),
                       [](const BookPtr& book) { return common::StringUtils::isAllCaps(book->getName()); });
}

bool BookCollection::hasEncryptedBooks() const {
    return mBooks.hasEncryptedBooks();
}

bool BookCollection::isFromUserAddedYouVersion() const {
    // The order matters: the first book may be used only after hasBooks has said that there is
    // one. The other books are not asked.
    return hasYouVersionBibleId() && hasBooks() && getFirstBook()->isFromUserAddedYouVersion();
}

// ----- Book groups -----

common::StringList BookCollection::getUsedBookGroups() const {
    common::StringList groups;
    addUsedBookGroups(groups);
    return groups;
}

void BookCollection::addUsedBookGroups(common::StringList& groups) const {
    // Adds to what the caller's list already holds, so one list can be passed through several
    // collections without repeats. Groups stay in order of first appearance: A, B, A and a blank
    // one give A, B.
    for (const auto& book : mBooks) {
        const common::String& group = book->getGroup();
        if (common::StringUtils::isNotBlank(group) && std::find(groups.begin(), groups.end(), group) == groups.end()) {
            groups.push_back(group);
        }
    }
}

common::StringList BookCollection::getUsedBookSubGroups() const {
    common::StringList subGroups;
    for (const auto& book : mBooks) {
        const common::String& subGroup = book->getSubGroup();
        if (common::StringUtils::isNotBlank(subGroup) &&
            std::find(subGroups.begin(), subGroups.end(), subGroup) == subGroups.end()) {
            subGroups.push_back(subGroup);
        }
    }
    return subGroups;
}

// ----- Text settings and features -----

StylesInfo& BookCollection::getStylesInfo(const Book* book) const {
    // The result can be changed although the method is const. When it is the collection's object,
    // a change reaches all books that use the defaults.
    if (book == nullptr || book->getStylesInfo().isUseDefaults()) return *mStylesInfo;
    return book->getStylesInfo();
}

FontChoice& BookCollection::getFontChoice(const Book* book) const {
    if (book == nullptr || book->getFontChoice().getType() == FontChoiceType::BOOK_COLLECTION_FONTS) return *mFontChoice;
    return book->getFontChoice();
}

bool BookCollection::isTextDirectionRTL() const {
    return mStylesInfo->isTextDirectionRTL();
}

bool BookCollection::isTextDirectionRTL(const Book* book) const {
    return getStylesInfo(book).isTextDirectionRTL();
}

common::String BookCollection::convertNumerals(const Book* book, const common::String& text) const {
    return getStylesInfo(book).convertNumerals(text);
}

common::String BookCollection::getSelectedTextFontFamily(const Book* book) const {
    // Font and styles are resolved separately, so one may come from the book and the other from
    // the collection. A chosen font wins over the family in the styles.
    const FontChoice& fontChoice = getFontChoice(book);
    if (fontChoice.hasFontChosen()) return fontChoice.getFontChosen();
    return getStylesInfo(book).getTextFontFamily();
}

bool BookCollection::isLayoutModeAllowed(const LayoutMode& layoutMode) const {
    if (layoutMode == LayoutMode::SINGLE_PANE) return mFeatures.hasFeature(RizezivorFeatureName::BC_LAYOUT_ALLOW_SINGLE_PANE);
    if (layoutMode == LayoutMode::TWO_PANE) return mFeatures.hasFeature(RizezivorFeatureName::BC_LAYOUT_ALLOW_TWO_PANE);
    if (layoutMode == LayoutMode::VERSE_BY_VERSE) {
        return mFeatures.hasFeature(RizezivorFeatureName::BC_LAYOUT_ALLOW_VERSE_BY_VERSE);
    }
    // A layout mode without a feature of its own is not allowed.
    return false;
}

std::optional<CallerType> BookCollection::getFootnoteCallerType() const {
    return CallerType::fromString(mFeatures.getValue(RizezivorFeatureName::FOOTNOTE_CALLER_TYPE));
}

std::optional<CallerType> BookCollection::getCrossRefCallerType() const {
    return CallerType::fromString(mFeatures.getValue(RizezivorFeatureName::CROSSREF_CALLER_TYPE));
}

common::String BookCollection::getFirstAbbrevOrName() const {
    // An abbreviation of nothing but blanks counts as missing, and the name is used. The result is
    // still blank if the name is.
    common::String abbrev = mAbbrev.getFirstText();
    return common::StringUtils::isNotBlank(abbrev) ? abbrev : mName.getFirstText();
}

} // namespace rizezivor
