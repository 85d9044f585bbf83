/*
 * Turns an unwind's identifier and source screen into a plain decision that holds copies of the
 * grid's choice; any pair that does not match keeps the default, Kind::None.
 */
#include "reading/ReadingScreenReturn.h"

#include "bookselector/ChapterCollectionViewController.h"
#include "context/Constants.h"
#include "history/HistoryViewController.h"

namespace app {

ReadingScreenReturn ReadingScreenReturn::of(const common::String& identifier, const platform::Screen& source) {
    ReadingScreenReturn decision;
    if (identifier == Constants::HistoryReferenceReturn) {
        // The identifier alone is not enough: from a source of another type the kind stays None.
        if (dynamic_cast<const HistoryViewController*>(&source)) decision.kind = Kind::History;
        return decision;
    }
    const auto* grid = dynamic_cast<const ChapterCollectionViewController*>(&source);
    if (!grid) return decision;
    if (identifier == ChapterCollectionViewController::unwindChapter) {
        decision.kind = Kind::Chapter;
    } else if (identifier == ChapterCollectionViewController::unwindBookAndChapter) {
        decision.kind = Kind::BookAndChapter;
    } else if (identifier == ChapterCollectionViewController::unwindIntroduction) {
        decision.kind = Kind::Introduction;
    } else if (identifier == ChapterCollectionViewController::unwindBookAndIntroduction) {
        decision.kind = Kind::BookAndIntroduction;
    } else {
        return decision;
    }
    // changesBook and showsIntroduction read kind, so it must be set by now. For BookAndChapter, a
    // grid with bookIndex 4, selectedChapter 3 and selectedVerse -1 gives 4, 3 and 0. For
    // Introduction none of the three is copied and they stay 0.
    if (decision.changesBook()) decision.bookIndex = grid->bookIndex;
    if (!decision.showsIntroduction()) {
        // A negative number names no chapter or verse: none was picked.
        decision.chapter = grid->selectedChapter > 0 ? grid->selectedChapter : 0;
        decision.verse = grid->selectedVerse > 0 ? grid->selectedVerse : 0;
    }
    return decision;
}

common::String ReadingScreenReturn::verseText() const {
    return verse > 0 ? common::String::number(verse) : common::String(u"");
}

}  // namespace app
