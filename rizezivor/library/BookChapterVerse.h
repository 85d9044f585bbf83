#pragma once

#include "rizezivor/library/BookChapter.h"

#include "common/text/String.h"

namespace rizezivor {

/// A book-chapter with a verse, as text (a number or a range such as 16-18).
class BookChapterVerse : public BookChapter {
public:
    BookChapterVerse() = default;

    const common::String& getVerse() const noexcept { return mVerse; }
    void setVerse(const common::String& verse) { mVerse = verse; }
    bool hasVerse() const noexcept;

    /// "JHN 3:16": the book id and a space, the chapter number, ":" and the verse, each part
    /// only when present.
    common::String description() const;

private:
    common::String mVerse;
};

} // namespace rizezivor
