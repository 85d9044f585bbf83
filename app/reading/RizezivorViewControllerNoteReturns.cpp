// What the note editor hands back: a new, changed or deleted note reloads the chapter shown (its
// page marks the notes), and the unwind that edits the page's saved note opens the editor.

#include "reading/RizezivorViewController.h"

#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "interfaces/TabVCDelegate.h"
#include "platform/core/MainQueue.h"

#include <chrono>

namespace app {

// The selected tab's page stores the note on its selection. Its panes, covered by the editor,
// stopped listening for "reloadWebPanes": the chapter is reloaded as after an edit, so the page
// shown again has the note's mark. A note the store refused changes nothing on the page.
bool RizezivorViewController::noteCreated(const common::String& noteText,
                                          const std::shared_ptr<rizezivor::SelectedTextItems>& selectedTextItems) {
    auto ctx = context();
    auto pane2 = ctx ? ctx->getBookManager().getBook_index_tab(1, 0) : nullptr;
    auto tab = selectedTab();
    if (!tab || !tab->noteCreated(noteText, selectedTextItems, book(), pane2)) return false;
    editNoteCompleted();
    return true;
}

// The page is built once, at the verse that was in view.
void RizezivorViewController::editNoteCompleted() { forceChapterReload(); }

// The tab pages reload their panes only with the chapter: the chapter is reloaded.
void RizezivorViewController::deleteNoteCompleted() { editNoteCompleted(); }

void RizezivorViewController::editNoteSelected() {
    platform::mainQueue().postDelayed(std::chrono::milliseconds(100), [weak = weakSelf()] {
        if (auto screen = weak.lock()) screen->editNoteAnnotation();
    });
}

}  // namespace app
