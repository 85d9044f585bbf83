/*
 * Keeps one record per book and passes chapter and verse questions on to it. Lookups never create
 * a record; only adding a book or a mapping does.
 */
#include "rizezivor/parser/codexa/versification/Versification.h"

#include "rizezivor/library/Reference.h"

namespace rizezivor {

std::shared_ptr<VersificationBook> Versification::addBook(const common::String& bookId) {
    auto book = std::make_shared<VersificationBook>(bookId);
    // A caller still holding the replaced record keeps a valid object, but lookups no longer reach
    // it.
    mBooks[bookId] = book;
    return book;
}

std::shared_ptr<VersificationBook> Versification::getVersificationForBook(const common::String& bookId) const {
    auto it = mBooks.find(bookId);
    return it == mBooks.end() ? nullptr : it->second;
}

std::int32_t Versification::getMaxVerseNumber(const common::String& bookId, std::int32_t chapterNumber) const {
    auto book = getVersificationForBook(bookId);
    // An unknown book and an unknown chapter both give 0, so the result alone does not tell them
    // apart.
    return book ? book->getMaxVerseNumber(chapterNumber) : 0;
}

std::shared_ptr<VersificationChapter> Versification::getVersificationForChapter(const common::String& bookId,
                                                                                std::int32_t chapterNumber) const {
    auto book = getVersificationForBook(bookId);
    return book ? book->getVersificationForChapter(chapterNumber) : nullptr;
}

void Versification::addMapping(const std::shared_ptr<Reference>& reference1,
                               const std::shared_ptr<Reference>& reference2) {
    // Only the left side picks the record; a mapping into another book is not filed under that
    // other book.
    const common::String& bookId = reference1->getBookId();
    auto book = getVersificationForBook(bookId);
    if (!book) book = addBook(bookId);
    book->addMapping(reference1, reference2);
}

bool Versification::hasMappings() const {
    for (const auto& [id, book] : mBooks) {
        // A book that has only chapter records does not count.
        if (book->hasMappings()) return true;
    }
    return false;
}

} // namespace rizezivor
