#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// One selectable book of a book list: its id, its name and whether it is selected.
class BookSelectionItem {
public:
    /// A new item, not selected.
    BookSelectionItem(const common::String& bookId, const common::String& bookName);

    bool isSelected() const noexcept { return mSelected; }
    void setSelected(bool selected) noexcept { mSelected = selected; }

    const common::String& getBookId() const noexcept { return mBookId; }
    void setBookId(const common::String& bookId) { mBookId = bookId; }
    /// True when the book id is not blank.
    bool hasBookId() const;

    const common::String& getBookName() const noexcept { return mBookName; }
    void setBookName(const common::String& bookName) { mBookName = bookName; }

private:
    bool mSelected = false;
    common::String mBookId;
    common::String mBookName;
};

} // namespace rizezivor
