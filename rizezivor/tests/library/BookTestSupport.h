#pragma once

#include "common/text/String.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"

#include <memory>
#include <vector>

namespace rizezivor::test {

/// A new shared book with the given id.
inline std::shared_ptr<Book> makeBook(const char16_t* id = u"XXA") {
    auto book = std::make_shared<Book>();
    book->setBookId(common::String(id));
    return book;
}

/// The numbers of the book's chapters in list order.
inline std::vector<int> chapterNumbers(Book& book) {
    std::vector<int> numbers;
    for (const auto& chapter : book.getChapters()) numbers.push_back(chapter->getChapterNumber());
    return numbers;
}

} // namespace rizezivor::test
