#pragma once

// A library with the default configuration and markers and collections made on demand, for
// the tests of the library's app-wide questions and settings entries.

#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <memory>

namespace rizezivor::questionstest {

inline std::shared_ptr<AppLibrary> makeLibrary(common::TomewrightProgram edition = common::TomewrightProgram::QELMO) {
    auto library = common::create<AppLibrary>(edition);
    Markers& markers = library->getConfig().getMarkers();
    if (markers.size() == 0) markers.addDefaultUsfmMarkers();
    return library;
}

/// Adds a book of the type to the collection.
inline std::shared_ptr<Book> addBook(BookCollection& collection, const char16_t* bookId,
                                     BookType type = BookType::DEFAULT) {
    auto book = collection.addBook(common::String(bookId));
    book->setBookType(type);
    return book;
}

} // namespace rizezivor::questionstest
