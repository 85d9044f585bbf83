#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace platform {
class Screen;
}

namespace app {

/// What the reading screen does with a screen's return to it (an unwind): the chapter grid's
/// four choices and the history page's return. The returning screen leaves its choice in its
/// own fields; this reads them, so that the reading screen only carries the decision out.
/// Plain data, main thread only.
struct ReadingScreenReturn {
    enum class Kind {
        /// Not a return the reading screen takes (another identifier, or another source).
        None,
        /// A chapter (and a verse) of the book shown ("unwindChapter").
        Chapter,
        /// A book and its chapter (and verse) picked through the book selector ("unwindBookAndChapter").
        BookAndChapter,
        /// The introduction of the book shown ("unwindIntroduction").
        Introduction,
        /// A book's introduction picked through the book selector ("unwindBookAndIntroduction").
        BookAndIntroduction,
        /// The history page went to its reference itself ("historyReferenceReturn").
        History,
    };

    Kind kind = Kind::None;
    /// The grid's book (its place among the current collection's books); only for the kinds
    /// with a book change.
    std::int64_t bookIndex = 0;
    /// The chapter picked; 0 keeps the chapter shown.
    int chapter = 0;
    /// The verse picked; 0 for none.
    std::int64_t verse = 0;

    /// The decision for the unwind `identifier` from `source`; None for any other pair.
    static ReadingScreenReturn of(const common::String& identifier, const platform::Screen& source);

    /// The return moves to another book (it came through the book selector).
    bool changesBook() const { return kind == Kind::BookAndChapter || kind == Kind::BookAndIntroduction; }
    bool showsIntroduction() const { return kind == Kind::Introduction || kind == Kind::BookAndIntroduction; }
    /// The chapter to load when `shown` is the chapter shown now.
    int chapterToLoad(int shown) const { return chapter != 0 ? chapter : shown; }
    /// The verse as the page goes to it (decimal text); empty without one.
    common::String verseText() const;
};

}  // namespace app
