// The book collection registry: the ordered list of collections, the lookup by id, the id
// scheme of collections without an id, and the questions asked of all collections at once.
#include "rizezivor/applibrary/AppLibrary.h"
#include <cstdio>
#include "common/config/Translations.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Reference.h"

#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

bool isLetterOrMark(UChar32 c) {
    return (U_GET_GC_MASK(c) & (U_GC_L_MASK | U_GC_M_MASK)) != 0;
}

/// Adds the UTF-16 units of every character of the name that is not a letter or a mark
/// (whole characters are judged, so a letter outside the basic plane is left out whole).
void addNonLetterChars(const common::String& name, common::StringList& set) {
    if (name.isNull()) return;
    const std::u16string_view text = name.view();
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        int32_t start = i;
        UChar32 c;
        U16_NEXT(text.data(), i, length, c);
        if (!isLetterOrMark(c)) AppLibrary::addCharsToSet(common::String(text.substr(start, i - start)), set);
    }
}

} // namespace

void AppLibrary::addCharsToSet(const common::String& text, std::vector<common::String>& set) {
    if (text.isNull()) return;
    for (char16_t c : text.view()) {
        common::String one(std::u16string_view(&c, 1));
        if (std::find(set.begin(), set.end(), one) == set.end()) set.push_back(one);
    }
}

common::String AppLibrary::getNonWordCharactersInBookNames(const BookCollection& collection) const {
    common::StringList set;
    for (const auto& book : collection.getBooks()) {
        if (!book) continue;
        addNonLetterChars(book->getName(), set);
        addNonLetterChars(book->getAbbrevName(), set);
        if (book->hasAdditionalNames()) {
            for (const auto& name : book->getAdditionalNames()) addNonLetterChars(name, set);
        }
    }
    common::String out(u"");
    for (const auto& one : set) out += one;
    return out;
}

namespace {

String idForNumber(int number) { return AppLibrary::BC_ID_PREFIX + StringUtils::padWithInitialZeros(number, 2); }

} // namespace

AppLibrary::BookCollectionPtr AppLibrary::getFirstBookCollection() const {
    return mBookCollections.isEmpty() ? nullptr : mBookCollections.get(0);
}

// The map is a cache of the list: an entry that no longer names its collection's id (a stale
// entry) is passed over, so that the answer is always the list search's.
AppLibrary::BookCollectionPtr AppLibrary::getBookCollectionFromId(const String& id) const {
    if (StringUtils::isBlank(id)) return nullptr;
    auto found = mBookCollectionsLookup.find(id.toUpperCase());
    if (found != mBookCollectionsLookup.end() && found->second->getId().equalsIgnoreCase(id)) return found->second;
    for (const auto& collection : mBookCollections) {
        if (collection->getId().equalsIgnoreCase(id)) return collection;
    }
    return nullptr;
}

bool AppLibrary::hasBookCollectionWithId(const String& id) const { return getBookCollectionFromId(id) != nullptr; }

AppLibrary::BookCollectionPtr AppLibrary::addBookCollection(const String& id) {
    auto collection =
        std::make_shared<BookCollection>(id, mConfig->getProgram().value_or(common::TomewrightProgram::QELMO));
    mBookCollections.add(collection);
    // The first collection of an id keeps the entry, as the list search finds it first.
    if (collection->hasId()) mBookCollectionsLookup.try_emplace(collection->getId().toUpperCase(), collection);
    return collection;
}

AppLibrary::BookCollectionPtr AppLibrary::addBookCollection() { return addBookCollection(getUniqueBookCollectionId()); }

String AppLibrary::getUniqueBookCollectionId() const {
    int number = mBookCollections.size() + 1;
    while (isBookCollectionIdUsed(idForNumber(number))) ++number;
    return idForNumber(number);
}

bool AppLibrary::isBookCollectionIdUsed(const String& id) const {
    if (StringUtils::isBlank(id)) return false;
    return std::any_of(mBookCollections.begin(), mBookCollections.end(), [&id](const BookCollectionPtr& collection) {
        return collection->getId().equalsIgnoreCase(id);
    });
}

// A collection without an id, or with the id of an earlier collection (ignoring case), gets a
// fresh one: two collections of one id would make lookups by id miss the second.
void AppLibrary::ensureBookCollectionsHaveUniqueIds() {
    int counter = 0;
    for (int index = 0; index < mBookCollections.size(); ++index) {
        const BookCollectionPtr& collection = mBookCollections.get(index);
        ++counter;
        if (collection->hasId() && !isIdUsedBefore(collection->getId(), index)) continue;
        while (isBookCollectionIdUsed(idForNumber(counter))) ++counter;
        collection->setId(idForNumber(counter));
    }
    rebuildBookCollectionLookup();
}

bool AppLibrary::isIdUsedBefore(const String& id, int index) const {
    for (int i = 0; i < index; ++i) {
        if (mBookCollections.get(i)->getId().equalsIgnoreCase(id)) return true;
    }
    return false;
}

void AppLibrary::rebuildBookCollectionLookup() {
    mBookCollectionsLookup.clear();
    for (const auto& collection : mBookCollections) {
        if (collection && collection->hasId()) {
            mBookCollectionsLookup.try_emplace(collection->getId().toUpperCase(), collection);
        }
    }
}

AppLibrary::BookCollectionPtr AppLibrary::getBookCollectionFromYouVersionBibleId(std::int32_t bibleId) const {
    if (bibleId <= 0) return nullptr;
    for (const auto& collection : mBookCollections) {
        if (collection->getYouVersionBibleId() == bibleId) return collection;
    }
    return nullptr;
}

// Each collection is tried with its abbreviations first, then its names; an entry without a
// text never matches.
AppLibrary::BookCollectionPtr AppLibrary::getBookCollectionFromAbbrevOrName(const String& text) const {
    auto hasText = [&text](const common::Translations& texts) {
        return std::any_of(texts.begin(), texts.end(),
                           [&text](const auto& entry) { return !entry->getText().isNull() && entry->getText() == text; });
    };
    for (const auto& collection : mBookCollections) {
        if (hasText(collection->getAbbrev()) || hasText(collection->getName())) return collection;
    }
    return nullptr;
}

std::shared_ptr<Book> AppLibrary::getBook(const String& collectionId, const String& bookId) const {
    auto collection = getBookCollectionFromId(collectionId);
    if (!collection || StringUtils::isBlank(bookId)) return nullptr;
    return collection->getBook(bookId);
}

AppLibrary::BookCollectionPtr AppLibrary::getFirstBookCollectionWithBook(const String& bookId) const {
    if (StringUtils::isBlank(bookId)) return nullptr;
    for (const auto& collection : mBookCollections) {
        if (collection->hasBook(bookId)) return collection;
    }
    return nullptr;
}

AppLibrary::BookCollectionPtr AppLibrary::getBookCollectionFromBook(const Book* book) const {
    if (!book) return nullptr;
    for (const auto& collection : mBookCollections) {
        if (collection->hasBook(book)) return collection;
    }
    return nullptr;
}

// A reference that names its collection is answered from that collection alone.
std::shared_ptr<Book> AppLibrary::getBookFromReference(const Reference& reference) {
    const String& bookId = reference.getBookId();
    if (StringUtils::isBlank(bookId)) return nullptr;
    if (reference.hasBookCollectionId()) return getBook(reference.getBookCollectionId(), bookId);
    if (auto current = getCurrentBookCollection()) {
        if (auto book = current->getBook(bookId)) return book;
    }
    auto collection = getFirstBookCollectionWithBook(bookId);
    return collection ? collection->getBook(bookId) : nullptr;
}

bool AppLibrary::hasBook() const {
    return std::any_of(mBookCollections.begin(), mBookCollections.end(),
                       [](const BookCollectionPtr& collection) { return collection->hasBooks(); });
}

bool AppLibrary::hasBook(const String& bookId) const { return getFirstBookCollectionWithBook(bookId) != nullptr; }

bool AppLibrary::hasGlossaryBook() const {
    return std::any_of(mBookCollections.begin(), mBookCollections.end(),
                       [](const BookCollectionPtr& collection) { return collection->hasGlossaryBook(); });
}

int AppLibrary::getBooksForBookSelectorCount(const BookCollection& collection) {
    const bool showGlossary = getConfig().hasFeature(RizezivorFeatureName::BOOK_SHOW_GLOSSARY);
    int count = 0;
    for (const auto& book : collection.getBooks()) {
        const bool shown = book->isGlossary() ? showGlossary : true;
        const String value = book->getFeatures().getValue(RizezivorFeatureName::SHOW_IN_BOOK_SELECTOR);
        if (StringUtils::getBooleanFromString(value, shown)) ++count;
    }
    return count;
}

bool AppLibrary::isUsingPetalPlayer() const {
    for (const auto& collection : mBookCollections) {
        for (const auto& book : collection->getBooks()) {
            if (book->isUsingPetalPlayer()) return true;
        }
    }
    return false;
}

bool AppLibrary::hasOnlyPetalPlayerBooks() const {
    if (!hasBook()) return false;
    for (const auto& collection : mBookCollections) {
        for (const auto& book : collection->getBooks()) {
            if (!book->isUsingPetalPlayer()) return false;
        }
    }
    return true;
}

} // namespace rizezivor
