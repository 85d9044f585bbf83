#pragma once

#include "common/text/String.h"
#include "rizezivor/annotations/AnnotationSortOrder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace rizezivor {

class Annotation;
class AppLibrary;
class BookCollection;

/// Decides which of two annotations comes first in one of the list orders: by reference
/// (book position within the annotation's own collection, chapter, first verse), by date
/// modified (newest first, undated last) or by colour number (smallest first). It is a
/// consistent order, so a stable sort keeps annotations that compare equal in their order:
/// annotations without a reference come after all others in reference order.
class AnnotationCompare {
public:
    /// What a comparison looks at of one annotation, taken once per annotation for a sort.
    struct Key {
        bool hasReference = false;
        std::int32_t bookIndex = -1;
        std::int32_t chapter = 0;
        std::int32_t fromVerse = -1;
        bool hasDate = false;
        std::int64_t dateMillis = 0;
        std::int32_t color = 0;
    };

    /// No sort order compares every annotation equal. The library is shared, not owned.
    AnnotationCompare(std::shared_ptr<AppLibrary> library, std::optional<AnnotationSortOrder> sortOrder);

    /// -1 when a goes first, 1 when b goes first, 0 when the order does not separate them.
    int compare(const Annotation& a, const Annotation& b) const;
    /// The reference order alone, with the same results.
    int compareByReference(const Annotation& a, const Annotation& b) const;
    /// The position of the book within the collection; -1 when either is not found.
    std::int32_t getBookIndex(const common::String& collectionId, const common::String& bookId) const;

    /// The fields of the annotation that this comparator's order looks at.
    Key getKey(const Annotation& annotation) const;
    /// compare over keys taken with getKey.
    int compareKeys(const Key& a, const Key& b) const;

private:
    void addReferenceKey(Key& key, const Annotation& annotation) const;
    static int compareReferenceKeys(const Key& a, const Key& b);

    std::shared_ptr<AppLibrary> mLibrary;
    std::optional<AnnotationSortOrder> mSortOrder;
    /// The book positions found in one collection, by book id.
    struct KnownCollection {
        common::String id;
        std::shared_ptr<BookCollection> collection;
        std::unordered_map<common::String, std::int32_t> bookIndexes;
    };
    /// The collections looked up so far, a few at most: a list of thousands names a few
    /// hundred books, each looked up once.
    mutable std::vector<KnownCollection> mKnownCollections;
};

} // namespace rizezivor
