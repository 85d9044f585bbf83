#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace rizezivor {

class Book;
class BookType;
class Canon;

/// The ordered book list of a collection, with a lookup table from the upper-cased book id
/// to the book, so that a book is found by its id without walking the list.
///
/// Every book added through add is entered under its upper-cased id at that moment; a later
/// book with the same upper-cased id takes over the entry while the list keeps both.
/// getBook enters a book found by the slower search in the table. The list is filled on one
/// thread, but lookups also come from the search thread, so the table has its own lock.
class Books : public common::ObjectList<Book> {
public:
    using BookPtr = std::shared_ptr<Book>;

    Books() = default;

    /// Appends the book and enters it in the lookup table.
    void add(BookPtr book) override;
    /// Inserts the book at the index and enters it in the lookup table.
    void add(int index, BookPtr book) override;
    /// Removes the book at the index and its entry under its upper-cased id.
    BookPtr removeAt(int index) override;
    void clear() override;

    /// Null for a blank id; else the table's book for the upper-cased id; else the first book
    /// whose id equals the id ignoring case, which is then entered in the table.
    BookPtr getBook(const common::String& bookId) const;
    void addBookToLookupTable(const common::String& bookId, BookPtr book) const;
    BookPtr getBookFromLookupTable(const common::String& bookId) const;
    /// The first book of that type; null when none.
    BookPtr getBookFromType(const BookType& bookType) const;

    /// True when the list is not empty and every book is audio-only.
    bool isAudioOnlyBooks() const;
    /// True when some book is encrypted.
    bool hasEncryptedBooks() const;

    /// The number of a book in page scripts and exported file names: its position in the
    /// canon plus one (0 when the canon does not list it). A canon without books (one named
    /// by the app definition only) would number every book 0, so then, as without a canon,
    /// the number is the book's position in this list plus one (0 when not in it).
    int getBookNumber(const Book* book, const Canon* canon) const;

private:
    /// A mutex that a copied list does not share: each list guards its own table.
    struct TableMutex {
        std::mutex mutex;
        TableMutex() = default;
        TableMutex(const TableMutex&) {}
        TableMutex& operator=(const TableMutex&) { return *this; }
    };

    mutable std::unordered_map<common::String, BookPtr> mBookLookup;
    mutable TableMutex mLookupMutex;
};

} // namespace rizezivor
