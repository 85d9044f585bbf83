// What the note editor hands back: a changed or deleted note reloads the chapter shown (its
// page marks the notes), and the unwind that edits the page's saved note opens the editor.

#include "reading/RizezivorViewController.h"

#include "platform/core/MainQueue.h"

#include <chrono>

namespace app {

void RizezivorViewController::editNoteCompleted() {
    const int64_t bookNumber = mBookNumber;
    const int64_t chapterNumber = mChapterNumber;
    forceReload = true;
    // The book change is not to open the book's first chapter on the way: the page is built once.
    setInitialChapter = false;
    setBookNumber(bookNumber);
    setChapterNumber(chapterNumber);
}

// The tab pages reload their panes only with the chapter: the chapter is reloaded.
void RizezivorViewController::deleteNoteCompleted() { editNoteCompleted(); }

void RizezivorViewController::editNoteSelected() {
    platform::mainQueue().postDelayed(std::chrono::milliseconds(100), [weak = weakSelf()] {
        if (auto screen = weak.lock()) screen->editNoteAnnotation();
    });
}

}  // namespace app
