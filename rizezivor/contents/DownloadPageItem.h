#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <memory>

namespace rizezivor {

class Book;

/// One row of the audio downloads page: a chapter (its id, the chapter number as text) of a
/// library book. Only what matching a row to a running download needs.
class DownloadPageItem {
public:
    DownloadPageItem(std::shared_ptr<Book> book, common::String id) : mBook(std::move(book)), mId(std::move(id)) {}

    const std::shared_ptr<Book>& getBook() const noexcept { return mBook; }
    const common::String& getId() const noexcept { return mId; }
    /// The id read as a whole number; 0 when it is not one.
    std::int32_t getIdAsInt() const;

private:
    std::shared_ptr<Book> mBook;
    common::String mId;
};

}  // namespace rizezivor
