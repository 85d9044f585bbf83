#pragma once

#include <cstdint>
#include <memory>

namespace rizezivor {

class Book;
class BookCollection;
class Chapter;

/// One place in the texts held as the loaded objects themselves: a collection, a book of it
/// and a chapter of that book, each optional, plus an index that its user keeps with it
/// (the chapter page writer keeps an element position of the chapter there). The objects
/// are shared with the model, not copied; nothing checks that they belong together.
class BookChapter {
public:
    BookChapter() = default;
    BookChapter(std::shared_ptr<Book> book, std::shared_ptr<Chapter> chapter);
    BookChapter(std::shared_ptr<BookCollection> bookCollection, std::shared_ptr<Book> book,
                std::shared_ptr<Chapter> chapter);
    BookChapter(std::shared_ptr<BookCollection> bookCollection, std::shared_ptr<Book> book);
    virtual ~BookChapter() = default;

    const std::shared_ptr<Book>& getBook() const noexcept { return mBook; }
    void setBook(std::shared_ptr<Book> book) { mBook = std::move(book); }
    bool hasBook() const noexcept { return mBook != nullptr; }

    const std::shared_ptr<Chapter>& getChapter() const noexcept { return mChapter; }
    void setChapter(std::shared_ptr<Chapter> chapter) { mChapter = std::move(chapter); }
    bool hasChapter() const noexcept { return mChapter != nullptr; }

    const std::shared_ptr<BookCollection>& getBookCollection() const noexcept { return mBookCollection; }
    void setBookCollection(std::shared_ptr<BookCollection> bookCollection) {
        mBookCollection = std::move(bookCollection);
    }
    bool hasBookCollection() const noexcept { return mBookCollection != nullptr; }

    std::int32_t getIndex() const noexcept { return mIndex; }
    void setIndex(std::int32_t index) noexcept { mIndex = index; }

    /// True when the book-chapter is given and has a book (a chapter); false for none.
    static bool hasBook(const BookChapter* bookChapter) noexcept { return bookChapter && bookChapter->hasBook(); }
    static bool hasChapter(const BookChapter* bookChapter) noexcept {
        return bookChapter && bookChapter->hasChapter();
    }

private:
    std::shared_ptr<BookCollection> mBookCollection;
    std::shared_ptr<Book> mBook;
    std::shared_ptr<Chapter> mChapter;
    std::int32_t mIndex = 0;
};

} // namespace rizezivor
