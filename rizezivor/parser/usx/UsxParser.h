#pragma once

#include "common/xml/XmlParser.h"

#include <memory>

namespace rizezivor {

class Markers;
class UsxBook;

/// The reader of one USX book: give it the book to fill (setBook) and the marker table
/// (setMarkers), then parse with parseFile or parseString. Each parse makes a fresh handler
/// and appends to what the book already holds. A document that is not well-formed, a para
/// without a style, or a parse without a table or book gives false with getErrorMessage set;
/// the book keeps what was read before the failure.
class UsxParser : public common::XmlParser {
public:
    UsxParser() = default;

    void setBook(std::shared_ptr<UsxBook> book) { mUsxBook = std::move(book); }
    const std::shared_ptr<UsxBook>& getBook() const noexcept { return mUsxBook; }
    /// The caller keeps the table alive while parsing.
    void setMarkers(Markers* markers) noexcept { mMarkers = markers; }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<UsxBook> mUsxBook;
    Markers* mMarkers = nullptr;
};

} // namespace rizezivor
