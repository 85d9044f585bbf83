/*
 * Orders annotations by first reducing each one to a key and then comparing keys. The sort order
 * decides both which key fields are filled and which are compared, so the two steps must use the
 * same order. Book positions come from the library and are remembered per collection, which makes
 * repeated comparisons cheap. That memory is filled from const methods without a lock, so one
 * comparator must not be used by several threads at once.
 */
#include "rizezivor/annotations/AnnotationCompare.h"

#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

#include <algorithm>
#include <utility>

namespace rizezivor {

namespace {

constexpr std::size_t kKnownCollectionsAtMost = 16;

template <typename T>
int annotationOrderOf(const T& a, const T& b) {
    // Uses only the less-than operator; a subtraction could overflow for values far apart.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

AnnotationCompare::AnnotationCompare(std::shared_ptr<AppLibrary> library, std::optional<AnnotationSortOrder> sortOrder)
    : mLibrary(std::move(library)), mSortOrder(sortOrder) {}

int AnnotationCompare::compare(const Annotation& a, const Annotation& b) const {
    return compareKeys(getKey(a), getKey(b));
}

// Fills the reference fields directly, because getKey would leave them out under another sort
// order.
int AnnotationCompare::compareByReference(const Annotation& a, const Annotation& b) const {
    Key keyA;
    Key keyB;
    addReferenceKey(keyA, a);
    addReferenceKey(keyB, b);
    return compareReferenceKeys(keyA, keyB);
}

std::int32_t AnnotationCompare::getBookIndex(const common::String& collectionId, const common::String& bookId) const {
    if (!mLibrary) return -1;
    auto known = std::find_if(mKnownCollections.begin(), mKnownCollections.end(),
                              [&collectionId](const KnownCollection& c) { return c.id == collectionId; });
    if (known == mKnownCollections.end()) {
        auto collection = mLibrary->getBookCollectionFromId(collectionId);
        // Past a few collections the list is not searched any longer: each is looked up again.
        if (mKnownCollections.size() >= kKnownCollectionsAtMost) {
            return collection ? collection->getBookIndex(bookId) : -1;
        }
        // A collection that was not found is stored as well, so its id is not looked up again.
        // Positions stay as first found: after the library's books change, a new comparator is
        // needed.
        known = mKnownCollections.insert(mKnownCollections.end(), KnownCollection{collectionId, std::move(collection), {}});
    }
    if (!known->collection) return -1;
    // The -1 is a placeholder that is replaced at once when the book is new, so one search of the
    // map serves both cases.
    auto [found, added] = known->bookIndexes.try_emplace(bookId, -1);
    if (added) found->second = known->collection->getBookIndex(bookId);
    return found->second;
}

AnnotationCompare::Key AnnotationCompare::getKey(const Annotation& annotation) const {
    Key key;
    if (!mSortOrder) return key;
    if (*mSortOrder == AnnotationSortOrder::REFERENCE) {
        addReferenceKey(key, annotation);
    } else if (*mSortOrder == AnnotationSortOrder::DATE_MODIFIED && annotation.hasDateModified()) {
        key.hasDate = true;
        key.dateMillis = annotation.getDateModified()->time_since_epoch().count();
    } else if (*mSortOrder == AnnotationSortOrder::COLOR) {
        key.color = annotation.getColorAsInt();
    }
    return key;
}

void AnnotationCompare::addReferenceKey(Key& key, const Annotation& annotation) const {
    if (!annotation.hasReference()) return;
    const Reference& reference = *annotation.getReference();
    key.hasReference = true;
    // A book that is not found has position -1 and so comes before the books that are found.
    key.bookIndex = getBookIndex(reference.getBookCollectionId(), reference.getBookId());
    key.chapter = reference.getChapterNumber();
    key.fromVerse = reference.getFromVerse();
}

int AnnotationCompare::compareKeys(const Key& a, const Key& b) const {
    if (!mSortOrder) return 0;
    if (*mSortOrder == AnnotationSortOrder::REFERENCE) return compareReferenceKeys(a, b);
    if (*mSortOrder == AnnotationSortOrder::DATE_MODIFIED) {
        // Dated ones first, the newest of them first.
        if (a.hasDate != b.hasDate) return a.hasDate ? -1 : 1;
        // The arguments are swapped to put the newest first: for dates 100 and 200 the result is
        // 1, so the second goes first. Two undated annotations both hold 0 and compare equal.
        return annotationOrderOf(b.dateMillis, a.dateMillis);
    }
    if (*mSortOrder == AnnotationSortOrder::COLOR) return annotationOrderOf(a.color, b.color);
    return 0;
}

int AnnotationCompare::compareReferenceKeys(const Key& a, const Key& b) {
    // Annotations without a reference cannot be placed: they go after all others, so that the
    // order stays consistent (a sort over an inconsistent order is undefined).
    if (a.hasReference != b.hasReference) return a.hasReference ? -1 : 1;
    // The first difference decides: chapter 3 verse 1 comes after chapter 2 verse 9 of the same
    // book, and the verses are never compared.
    if (int order = annotationOrderOf(a.bookIndex, b.bookIndex)) return order;
    if (int order = annotationOrderOf(a.chapter, b.chapter)) return order;
    return annotationOrderOf(a.fromVerse, b.fromVerse);
}

} // namespace rizezivor
