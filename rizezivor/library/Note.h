#pragma once

#include "common/text/String.h"

#include <memory>

namespace rizezivor {

class Book;

/// A note of the text as the page writer meets it: caller, category, text and the book it
/// belongs to. The book is referred to without being owned (the book owns its chapters,
/// which own their link lists, which own the notes), so it is held weakly and never dangles.
class Note {
public:
    Note() = default;
    virtual ~Note() = default;

    const common::String& getCaller() const noexcept { return mCaller; }
    void setCaller(const common::String& caller) { mCaller = caller; }

    const common::String& getCategory() const noexcept { return mCategory; }
    void setCategory(const common::String& category) { mCategory = category; }
    bool hasCategory() const noexcept;

    const common::String& getText() const noexcept { return mText; }
    void setText(const common::String& text) { mText = text; }

    /// The book, or empty when none was set or the book is gone.
    std::shared_ptr<Book> getBook() const noexcept { return mBook.lock(); }
    void setBook(const std::shared_ptr<Book>& book) { mBook = book; }

private:
    common::String mCaller;
    common::String mCategory;
    common::String mText;
    std::weak_ptr<Book> mBook;
};

} // namespace rizezivor
