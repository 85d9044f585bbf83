#pragma once

#include "rizezivor/library/Reference.h"

namespace app {

class BookManager;

/// Whether the reading screen can show a reference that came from outside (a deep link, an
/// assistant's answer): its book in the collection it names (none when the publication lacks
/// that collection), else in the current one, and, when it names a chapter, that chapter in the
/// book (a book not loaded yet is loaded to know its chapters). Every road that turns outside
/// text into a jump asks this one check, so that none takes the reader to a book that lacks the
/// chapter. Main thread only.
class PassageCheck {
public:
    /// What a reader is told of a link that names no passage of the publication.
    static constexpr const char16_t* kNoPassageMessage =
        u"The link cannot be opened: it names no passage of this publication.";

    static bool namesPassage(BookManager& books, const rizezivor::Reference& reference);
};

}  // namespace app
