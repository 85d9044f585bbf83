/*
 * Translates between page indexes and chapters by position in the book's chapter list, with an
 * introduction shifting each chapter by one. With an introduction and chapters 3, 5 and 8, index 2
 * is position 1, chapter 5; the count is 4 and the last index 3.
 */
#include "tabs/PageIndexes.h"

#include "books/Book.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"

namespace app {

namespace {

/// The chapters the book lists, reading the book first when nothing is read yet.
std::vector<Book::ChapterPtr> listedChapters(const Book& book) {
    auto chapters = book.getChapters();
    // The loaded test keeps a book that was read and really lists no chapters from being read
    // again on each call.
    if (chapters.empty() && book.getLibBook() && !book.getLibBook()->isLoaded()) {
        book.loadChapterIfNotAlready(1);
        chapters = book.getChapters();
    }
    return chapters;
}

}  // namespace

std::shared_ptr<rizezivor::Chapter> chapterAtPageIndex(const Book& book, int64_t index) {
    const bool introduction = book.hasIntroduction();
    if (index < 0) return nullptr;
    if (introduction && index == 0) return book.getChapter(0);
    const auto chapters = listedChapters(book);
    const int64_t position = introduction ? index - 1 : index;
    if (position >= static_cast<int64_t>(chapters.size()) || !chapters[static_cast<std::size_t>(position)]) {
        return nullptr;
    }
    return book.getChapter(chapters[static_cast<std::size_t>(position)]->getChapterNumber());
}

int64_t pageCountOf(const Book& book) {
    const int64_t introduction = book.hasIntroduction() ? 1 : 0;
    const auto chapters = listedChapters(book);
    if (chapters.empty()) return book.getLastChapterNumber() + introduction;
    return static_cast<int64_t>(chapters.size()) + introduction;
}

// A count of 0 gives -1, an index for which `chapterAtPageIndex` returns null.
int64_t lastPageIndexOf(const Book& book) { return pageCountOf(book) - 1; }

}  // namespace app
