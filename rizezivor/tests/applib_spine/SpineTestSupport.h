#pragma once

// A library with collections and books made by hand for the tests of the library object.

#include "common/build/TomewrightProgram.h"
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <initializer_list>
#include <memory>

namespace rizezivor::spinetest {

inline std::shared_ptr<AppLibrary> newLibrary() { return common::create<AppLibrary>(common::TomewrightProgram::QELMO); }

/// A library with one collection per id, in order (a null id adds a collection without id).
inline std::shared_ptr<AppLibrary> libraryWith(std::initializer_list<const char16_t*> ids) {
    auto library = newLibrary();
    for (const char16_t* id : ids) library->addBookCollection(id ? common::String(id) : common::String());
    return library;
}

/// Adds a book of that id (and type) to the collection.
inline std::shared_ptr<Book> addBook(BookCollection& collection, const char16_t* bookId,
                                     BookType type = BookType::DEFAULT) {
    auto book = std::make_shared<Book>();
    book->setBookId(bookId);
    book->setBookType(type);
    collection.addBook(book);
    return book;
}

} // namespace rizezivor::spinetest
