#pragma once

#include <cstdint>
#include <memory>

namespace rizezivor {
class Chapter;
}

namespace app {

class Book;

// A chapter pager's page index is a place among the book's pages: the introduction first when
// the book has one, then the chapters as the book lists them. In most books that is the chapter
// number (one less without an introduction); these answer also for books whose chapter numbers
// skip, start past 1 or leave out hidden empty chapters.

/// The chapter at the page index; none outside the book's pages.
std::shared_ptr<rizezivor::Chapter> chapterAtPageIndex(const Book& book, int64_t index);
/// The number of pages: the listed chapters and the introduction; the last chapter number (and
/// the introduction) while the book lists no chapters yet.
int64_t pageCountOf(const Book& book);
/// The page index of the book's last page.
int64_t lastPageIndexOf(const Book& book);

}  // namespace app
