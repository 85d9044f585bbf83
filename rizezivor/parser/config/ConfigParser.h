#pragma once

#include "common/parser/BaseConfigParser.h"

#include <memory>

namespace rizezivor {

class AppLibrary;
class Book;
class BookCollection;

/// Reader of the app definition, book-collection and book-details files of a scripture or
/// reading app. The caller sets the library (and, for a book-details file, the collection and
/// book it describes), then parses; the library is filled in place.
///
/// Failures: a document that is not well-formed, or a reader without its library, makes parse
/// return false with "Line N Column M: message" as error text; what was read before the error
/// stays in the library, and the end-of-document steps do not run (they would complete a
/// library from half a file). Wrong values inside a well-formed document (a bad number, an
/// unsafe file name) do not stop the parse: the element keeps its default, the rest loads,
/// parse returns true and getProblems lists each with its line and column.
class ConfigParser : public common::BaseConfigParser {
public:
    ConfigParser();
    ~ConfigParser() override;

    void setLibrary(const std::shared_ptr<AppLibrary>& library);
    /// The app definition as a library; a type error when it is of another class.
    std::shared_ptr<AppLibrary> getLibrary() const;
    void setBookCollection(const std::shared_ptr<BookCollection>& collection) { mBookCollection = collection; }
    void setBook(const std::shared_ptr<Book>& book) { mBook = book; }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<BookCollection> mBookCollection;
    std::shared_ptr<Book> mBook;
};

} // namespace rizezivor
