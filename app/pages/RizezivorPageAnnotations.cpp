// What the reader does with a verse selection in a chapter page: highlight it, remove its
// highlighting, toggle a bookmark, save a new note. Each changes the chapter's annotations
// through its book, stores them and updates the page by scripts instead of reloading it (the
// pane is told that its page shows the change; other pages of the chapter are written again).

#include "pages/RizezivorPageViewController.h"

#include "annotations/AnnotationManager.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Vedodurod.h"
#include "pages/SelectionScripts.h"
#include "webpanes/BasePaneViewController.h"
#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <optional>

namespace app {

using common::String;

namespace {

/// The pen of its text: one decimal digit. The page's highlight removal covers the pens 0 to
/// 9, so a larger pen would leave a highlight that can never be taken off the page.
std::optional<std::int32_t> annotationPen(const String& text) {
    if (text.isNull() || text.length() != 1 || text[0] < u'0' || text[0] > u'9') return std::nullopt;
    return static_cast<std::int32_t>(text[0] - u'0');
}

bool hasAnnotations(const std::shared_ptr<rizezivor::Annotations>& annotations) {
    return annotations && !annotations->isEmpty();
}

}  // namespace

void RizezivorPageViewController::highlightSelectedText(const String& colourIndex) {
    auto pane = selectedWebPane();
    auto collection = selectedBookCollection();
    const std::optional<std::int32_t> pen = annotationPen(colourIndex);
    if (!pen) {
        KAV_LOG_WARNING(String(u"highlightSelectedText: no pen ") + (colourIndex.isNull() ? String(u"null") : colourIndex));
        return;
    }
    auto book = selectedBook(collection);
    if (!book) return;
    deselectSelectedText(pane);
    // The highlights the new ones replace leave the chapter, the page and the store too.
    auto replaced = removeHighlightStylesFromSelectedText(collection);
    auto added = book->updateHighlighting_selectedTextItems_penIndex(*selectedTextItems, colourIndex);
    if (!added) return;
    if (pane) {
        for (const auto& item : *selectedTextItems) SelectionScripts::highlight(*pane, item->getId(), *pen);
        pane->pageShowsCurrentAnnotations();
    }
    clearSelectedTextItems();
    AnnotationManager& store = AnnotationManager::sharedInstance();
    auto chapter = book->getCurrentChapterOrIntroduction();
    if (hasAnnotations(replaced)) store.deleteAnnotations(*collection, *book, chapter, *replaced);
    store.addReferenceToAnnotations(*added, *collection);
    store.saveAnnotations(*collection, *book, chapter, *added);
    store.synchronizeAnnotationsWithServerDatabase();
}

std::shared_ptr<rizezivor::Annotations> RizezivorPageViewController::removeHighlightStylesFromSelectedText(
    const std::shared_ptr<BookCollection>& collection) {
    auto pane = selectedWebPane();
    auto book = selectedBook(collection);
    auto removed = book ? book->removeHighlighting_selectedTextItems(*selectedTextItems) : nullptr;
    if (pane) {
        for (const auto& item : *selectedTextItems) SelectionScripts::removeHighlighting(*pane, item->getId());
    }
    return removed;
}

void RizezivorPageViewController::removeHighlightingFromSelectedText() {
    auto pane = selectedWebPane();
    auto collection = selectedBookCollection();
    deselectSelectedText(pane);
    if (auto book = selectedBook(collection)) {
        auto removed = removeHighlightStylesFromSelectedText(collection);
        if (pane) pane->pageShowsCurrentAnnotations();
        if (hasAnnotations(removed)) {
            AnnotationManager& store = AnnotationManager::sharedInstance();
            store.deleteAnnotations(*collection, *book, book->getCurrentChapterOrIntroduction(), *removed);
            store.synchronizeAnnotationsWithServerDatabase();
        }
    }
    clearSelectedTextItems();
}

void RizezivorPageViewController::toggleBookmarkForSelectedText() {
    auto pane = selectedWebPane();
    auto collection = selectedBookCollection();
    if (selectedTextItems->isEmpty()) return;
    deselectSelectedText(pane);
    // Only the first selected verse gets or loses a bookmark.
    auto first = selectedTextItems->get(0);
    const String sectionId = first->getId();
    auto book = selectedBook(collection);
    AnnotationManager& store = AnnotationManager::sharedInstance();
    if (!book) {
        clearSelectedTextItems();
        return;
    }
    auto bookmarks = book->getBookmarkAnnotations_sectionId(sectionId);
    if (!hasAnnotations(bookmarks)) {
        Book::AddedBookmark added = book->addBookmark_selectedItem_selectedItems(*first, *selectedTextItems);
        if (added.bookmark) {
            if (auto chapter = book->getCurrentChapterOrIntroduction()) {
                chapter->flushCachedHtml();
                store.addReferenceToAnnotation(*added.bookmark, *collection);
                store.saveAnnotation(*collection, *book, chapter, *added.bookmark);
                store.synchronizeAnnotationsWithServerDatabase();
            }
            // Named as the page writer names the marks it writes.
            auto context = Vedodurod::sharedInstance();
            const String name = context ? context->getStringFormat(rizezivor::RizezivorStringId::ANNOTATION_BOOKMARK_MARK,
                                                                   {collection->convertNumerals_book_text(book.get(), sectionId)})
                                        : String(u"");
            // The icon at once, before the selection's end gives the page back the keyboard: a
            // Tab pressed right after the bar's button reaches the mark.
            if (pane) SelectionScripts::addBookmark(*pane, sectionId, added.index, name);
        }
    } else {
        rizezivor::Links* links = book->getLinks();
        const int index = links ? store.getAnnotationIndex(*bookmarks, links->getAnnotations()) : -1;
        // The record goes at once, also when the page goes before its icon does.
        deleteBookmarkAnnotation(collection, book, sectionId);
        if (index >= 0 && pane) SelectionScripts::removeBookmark(*pane, index);
    }
    // The page shows the change by its scripts.
    if (pane) pane->pageShowsCurrentAnnotations();
    clearSelectedTextItems();
}

bool RizezivorPageViewController::selectedTextIsBookmarked() const {
    if (selectedTextItems->isEmpty()) return false;
    auto book = selectedBook(selectedBookCollection());
    return book && hasAnnotations(book->getBookmarkAnnotations_sectionId(selectedTextItems->get(0)->getId()));
}

std::shared_ptr<rizezivor::Annotation> RizezivorPageViewController::noteOfSelectedText() const {
    if (selectedTextItems->isEmpty()) return nullptr;
    auto book = selectedBook(selectedBookCollection());
    auto notes = book ? book->getNoteAnnotations_sectionId(selectedTextItems->get(0)->getId()) : nullptr;
    return hasAnnotations(notes) ? notes->get(0) : nullptr;
}

void RizezivorPageViewController::deleteBookmarkAnnotation(const std::shared_ptr<BookCollection>& collection,
                                                           const std::shared_ptr<Book>& book, const String& sectionId) {
    if (!collection || !book) return;
    auto removed = book->removeBookmark_sectionId(sectionId);
    if (!removed) return;
    // The store follows the chapter the bookmark was taken from: the book's own.
    auto chapter = book->getCurrentChapterOrIntroduction();
    if (!chapter) return;
    chapter->flushCachedHtml();
    AnnotationManager& store = AnnotationManager::sharedInstance();
    store.deleteAnnotations(*collection, *book, chapter, *removed);
    store.synchronizeAnnotationsWithServerDatabase();
}

bool RizezivorPageViewController::saveNoteForSelectedText(const String& noteText, bool newNote,
                                                          const std::shared_ptr<rizezivor::Annotation>&) {
    auto pane = selectedWebPane();
    auto collection = selectedBookCollection();
    auto book = selectedBook(collection);
    auto chapter = book ? book->getCurrentChapterOrIntroduction() : nullptr;
    // Changes to an existing note are saved by the note editor itself.
    if (!chapter || !newNote) return false;
    deselectSelectedText(pane);
    bool stored = false;
    if (!selectedTextItems->isEmpty()) {
        if (auto note = book->addNewNote_selectedItem_noteText(*selectedTextItems->get(0), noteText)) {
            AnnotationManager& store = AnnotationManager::sharedInstance();
            stored = store.saveAnnotation(*collection, *book, chapter, *note);
            store.synchronizeAnnotationsWithServerDatabase();
        }
    }
    clearSelectedTextItems();
    return stored;
}

}  // namespace app
