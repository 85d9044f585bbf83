#pragma once

#include "common/text/String.h"
#include "rizezivor/search/PreparedBookText.h"

#include <filesystem>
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
                                                 const common::String& bookId, const common::String& stamp);
    /// Keeps the text, in place of an older one of the same book.
    void keep(const std::shared_ptr<BookCollection>& collection, std::shared_ptr<const PreparedBookText> text);
    /// Forgets every text (a test starts afresh).
    void clear();

    /// The folder where the texts are kept between runs, one file per collection ("<id>.search");
    /// empty (the default) keeps them in memory only.
    void setFolder(const std::filesystem::path& folder);
    /// Writes the collection's file when a text of it was kept since it was read or written.
    void save(const std::shared_ptr<BookCollection>& collection);

private:
    struct Entry {
        std::weak_ptr<BookCollection> collection;
        std::shared_ptr<const PreparedBookText> text;
    };

    std::filesystem::path fileOf(const BookCollection& collection) const;
    /// Reads the collection's file once per collection object, taking its texts in.
    void readFileOnce(const std::shared_ptr<BookCollection>& collection);
    void keepLocked(const std::shared_ptr<BookCollection>& collection, std::shared_ptr<const PreparedBookText> text);

    mutable std::mutex mLock;
    std::vector<Entry> mEntries;
    std::filesystem::path mFolder;
    /// Collections whose file was read, and those with texts kept since.
    std::vector<std::weak_ptr<BookCollection>> mRead;
    std::vector<std::weak_ptr<BookCollection>> mChanged;
};

} // namespace rizezivor
