// The returns of the chapter grid and the history page to the reading screen: the unwind's
// identifier and its returning screen choose the handler, the choice is read from that screen.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingScreenReturn.h"

namespace app {

bool RizezivorViewController::canPerformUnwindSegueAction(const common::String& identifier,
                                                          const platform::Screen& source) const {
    return ReadingScreenReturn::of(identifier, source).kind != ReadingScreenReturn::Kind::None;
}

void RizezivorViewController::performUnwindSegueAction(const StoryboardSegue& segue) {
    if (!segue.source) return;
    const ReadingScreenReturn choice = ReadingScreenReturn::of(segue.identifier, *segue.source);
    using Kind = ReadingScreenReturn::Kind;
    switch (choice.kind) {
        case Kind::Chapter: selectChapter(choice.chapter, choice.verse); break;
        case Kind::BookAndChapter: selectBookAndChapterVerse(choice.bookIndex, choice.chapter, choice.verse); break;
        case Kind::Introduction: selectIntroduction(); break;
        case Kind::BookAndIntroduction: selectBookAndIntroduction(choice.bookIndex); break;
        case Kind::History: historyGoToReference(); break;
        case Kind::None: break;
    }
}

}  // namespace app
