// The reading screen's actions on the reader's selection, passed to the chapter page shown.

#include "tabs/TabPageViewController.h"

#include "pages/RizezivorPageViewController.h"
#include "webpanes/WebPaneViewController.h"
#include "rizezivor/misc/SelectedTextItems.h"

namespace app {

namespace {

// Gives the page shown as a RizezivorPageViewController, or null when there is no page or it is of
// another kind. The actions below test for null and do nothing then, so they may be called before
// a page is up.
std::shared_ptr<RizezivorPageViewController> selectionPage(const TabPageViewController& pager) {
    return std::dynamic_pointer_cast<RizezivorPageViewController>(pager.currentPage());
}

}  // namespace

void TabPageViewController::textOnImagePressed() {
    if (auto page = selectionPage(*this)) page->verseOnSelectedText();
}

void TabPageViewController::bookmarkPressed() {
    if (auto page = selectionPage(*this)) page->toggleBookmarkForSelectedText();
}

// No page, or a page of another kind, counts as nothing selected.
bool TabPageViewController::itemsAreSelected() const {
    auto page = selectionPage(*this);
    return page && page->itemsAreSelected();
}

void TabPageViewController::noteCreated(const common::String& noteText,
                                        const std::shared_ptr<rizezivor::SelectedTextItems>& selectedTextItems) {
    auto page = selectionPage(*this);
    if (!page) return;
    // Must come before the save, which is given no selection and works from the page's own. A null
    // argument leaves the page's items as they are.
    if (selectedTextItems) page->selectedTextItems->copyFrom(*selectedTextItems);
    page->saveNoteForSelectedText(noteText, true, nullptr);
    // The note's icon comes with the page written again.
    for (const auto& pane : {page->webPaneView1.lock(), page->webPaneView2.lock()}) {
        // The cast gives null for a pane that is gone or is not a web pane, so a page with one
        // pane reloads just that one.
        if (auto web = std::dynamic_pointer_cast<WebPaneViewController>(pane)) web->reloadHtml();
    }
}

void TabPageViewController::highlightSelectedText(const common::String& colourIndex) {
    if (auto page = selectionPage(*this)) page->highlightSelectedText(colourIndex);
}

void TabPageViewController::removeHighlightingFromSelectedText() {
    if (auto page = selectionPage(*this)) page->removeHighlightingFromSelectedText();
}

// Copying, sharing and the selected reference go through currentPage() without the cast, so they
// work on a page of either kind.
void TabPageViewController::copySelectedText() {
    if (auto page = currentPage()) page->copySelectedText();
}

void TabPageViewController::shareSelectedText() {
    if (auto page = currentPage()) page->shareSelectedText();
}

// An empty result means either no page shown or a page that has no reference to give.
std::optional<rizezivor::Reference> TabPageViewController::getSelectedReference() const {
    auto page = currentPage();
    return page ? page->getSelectedReference() : std::nullopt;
}

}  // namespace app
