#pragma once

#include "common/text/String.h"
#include "rizezivor/search/PreparedBookText.h"

#include <memory>
#include <mutex>
#include <vector>

namespace rizezivor {

class BookCollection;

/// The prepared searchable texts of the books searched so far, shared by every search of the
/// process: a text is kept while its collection lives and is used only while the stamp of its
/// book's source is the one it was made from.
class PreparedTextStore {
public:
    static PreparedTextStore& shared();

    /// The text of the collection's book made from the source with this stamp; null when
    /// there is none (never made, or made from an older source).
    std::shared_ptr<const PreparedBookText> find(const std::shared_ptr<BookCollection>& collection,
                                                 const common::String& bookId, const common::String& stamp) const;
    /// Keeps the text, in place of an older one of the same book.
    void keep(const std::shared_ptr<BookCollection>& collection, std::shared_ptr<const PreparedBookText> text);
    /// Forgets every text (a test starts afresh).
    void clear();

private:
    struct Entry {
        std::weak_ptr<BookCollection> collection;
        std::shared_ptr<const PreparedBookText> text;
    };

    mutable std::mutex mLock;
    std::vector<Entry> mEntries;
};

} // namespace rizezivor
