#pragma once

#include "common/text/String.h"

#include <memory>

namespace rizezivor {
class BookCollection;
class StylesInfo;
}  // namespace rizezivor

namespace app {

class Book;

/// The app's object for one book collection of the library: for now its id, the library
/// collection it wraps, its styles and numeral conversion.
class BookCollection {
public:
    explicit BookCollection(std::shared_ptr<rizezivor::BookCollection> collection);
    virtual ~BookCollection() = default;

    const std::shared_ptr<rizezivor::BookCollection>& getLibCollection() const { return mBookCollection; }
    common::String getId() const;
    /// The library collection's styles.
    rizezivor::StylesInfo& getStylesInfo() const;
    /// The text with its ASCII digits replaced by the digits of the numeral system of the
    /// book's styles (the collection's when the book has none of its own).
    common::String convertNumerals(const Book* book, const common::String& text) const;

private:
    std::shared_ptr<rizezivor::BookCollection> mBookCollection;
};

}  // namespace app
