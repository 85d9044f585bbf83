#pragma once

#include <cstdint>

namespace app {

class BookCollectionViewController;

/// The screen that presented the book selector, as the selector and the chapter grid it pushes
/// end the reader's choice: the unwinds "unwindBook" and "unwindBookAndChapter" (the chapter 0
/// stands for the introduction, "unwindBookAndIntroduction"). The selector finds it among the
/// screens that present it. Main thread only.
class BookSelectionUnwind {
public:
    virtual ~BookSelectionUnwind() = default;

    /// A book was chosen: the selector's flat book index is the new book, opened at its start.
    virtual void selectBook(const BookCollectionViewController& source) = 0;
    /// A book and its chapter were chosen in the chapter grid.
    virtual void selectBookAndChapter(std::int64_t bookIndex, int chapter) = 0;
};

}  // namespace app
