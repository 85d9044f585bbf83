// Highlights, bookmarks and notes the reader applies to selected text of the chapter shown.

#include "books/Book.h"

#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "common/dates/DateUtils.h"
#include "common/text/Exceptions.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/AnnotationType.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/writer/AnnotationsDisplayWriter.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <charconv>
#include <mutex>
#include <optional>
#include <string>

namespace app {

using common::String;

namespace {

/// The pen number of its decimal text: an optional sign and ASCII digits that fit 32 bits.
std::optional<std::int32_t> parsePen(const String& text) {
    if (text.isNull() || text.isEmpty()) return std::nullopt;
    std::string ascii;
    for (char16_t c : text.view()) {
        if (c > 0x7F) return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    const char* begin = ascii.data();
    const char* end = begin + ascii.size();
    if (*begin == '+' && ascii.size() > 1 && begin[1] != '-') ++begin;
    std::int32_t value = 0;
    auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || ptr != end) return std::nullopt;
    return value;
}

/// The lock of the library book, when there is one: chapters are shared with the loaders.
std::unique_lock<std::recursive_mutex> lockOf(const std::shared_ptr<rizezivor::Book>& book) {
    return book ? std::unique_lock<std::recursive_mutex>(book->getLock()) : std::unique_lock<std::recursive_mutex>();
}

rizezivor::AnnotationType bookmarkType() {
    // The annotation store names its types by these texts; "bookmark" always names one.
    return rizezivor::AnnotationType::fromString(Constants::ANNOTATION_BOOKMARK).value_or(
        rizezivor::AnnotationType::BOOKMARK);
}

}  // namespace

std::shared_ptr<rizezivor::Annotations> Book::updateHighlighting_selectedTextItems_penIndex(
    rizezivor::SelectedTextItems& items, const String& penIndex) {
    ChapterPtr chapter = getCurrentChapterOrIntroduction();
    if (!chapter) return nullptr;
    // Read the pen first, so that a bad one changes neither the items nor the chapter.
    const std::optional<std::int32_t> pen = parsePen(penIndex);
    if (!pen) {
        throw common::NumberFormatException("Book::updateHighlighting: pen is not a decimal 32-bit number: " +
                                            (penIndex.isNull() ? std::string("null") : penIndex.toUtf8()));
    }
    auto ctx = context();
    rizezivor::AnnotationsDisplayWriter writer(ctx ? ctx->getLibrary() : nullptr);
    auto lock = lockOf(mBook);
    writer.addTextToSelectedItems(*chapter, items);
    return chapter->addHighlighting(items, *pen, common::DateUtils::getCurrentDateToNearestSecond());
}

std::shared_ptr<rizezivor::Annotations> Book::removeHighlighting_selectedTextItems(
    const rizezivor::SelectedTextItems& items) {
    ChapterPtr chapter = getCurrentChapterOrIntroduction();
    if (!chapter) return nullptr;
    auto lock = lockOf(mBook);
    return chapter->removeHighlighting(items);
}

std::shared_ptr<rizezivor::Annotations> Book::getBookmarkAnnotations_sectionId(const String& sectionId) const {
    ChapterPtr chapter = getCurrentChapterOrIntroduction();
    if (!chapter) return nullptr;
    auto lock = lockOf(mBook);
    // The list's lookups give none for no match; callers count and walk the result.
    auto bookmarks = chapter->getAnnotations()->getBookmarks(sectionId);
    return bookmarks ? bookmarks : std::make_shared<rizezivor::Annotations>();
}

std::shared_ptr<rizezivor::Annotations> Book::getNoteAnnotations_sectionId(const String& sectionId) const {
    ChapterPtr chapter = getCurrentChapterOrIntroduction();
    if (!chapter) return nullptr;
    auto lock = lockOf(mBook);
    auto notes = chapter->getAnnotations()->getNotes(sectionId);
    return notes ? notes : std::make_shared<rizezivor::Annotations>();
}

Book::AddedBookmark Book::addBookmark_selectedItem_selectedItems(rizezivor::SelectedTextItem& item,
                                                                 rizezivor::SelectedTextItems& items) {
    ChapterPtr chapter = getCurrentChapterOrIntroduction();
    if (!chapter) return {};
    auto ctx = context();
    rizezivor::AnnotationsDisplayWriter writer(ctx ? ctx->getLibrary() : nullptr);
    auto lock = lockOf(mBook);
    writer.addTextToSelectedItems(*chapter, items);
    AddedBookmark added;
    added.bookmark = chapter->addBookmark(item, String(), common::DateUtils::getCurrentDateToNearestSecond());
    // The page shown gets the bookmark's link code at the end of its link annotations.
    added.index = chapter->getLinks().addAnnotation(added.bookmark);
    return added;
}

std::shared_ptr<rizezivor::Annotations> Book::removeBookmark_sectionId(const String& sectionId) {
    ChapterPtr chapter = getCurrentChapterOrIntroduction();
    if (!chapter) return nullptr;
    const rizezivor::AnnotationType type = bookmarkType();
    auto lock = lockOf(mBook);
    auto fromLinks = chapter->getLinks().getAnnotations().remove(type, sectionId);
    auto removed = chapter->getAnnotations()->remove(type, sectionId);
    // Link codes of the page are indexes into the link annotations: removing entries moves
    // the ones after them, so the cached page must be written afresh with new codes.
    if (removed && !removed->isEmpty()) {
        chapter->annotationsChanged();
    } else if (fromLinks && !fromLinks->isEmpty()) {
        chapter->flushCachedHtml();
    }
    return removed;
}

std::shared_ptr<rizezivor::Annotation> Book::addNewNote_selectedItem_noteText(const rizezivor::SelectedTextItem& item,
                                                                              const String& noteText) {
    ChapterPtr chapter = getCurrentChapterOrIntroduction();
    if (!chapter) return nullptr;
    auto lock = lockOf(mBook);
    auto reference = std::make_shared<rizezivor::Reference>(getBookCollectionId(), getBookId(),
                                                            chapter->getChapterNumberAsString(), item.getId());
    return chapter->addNote(reference, item, noteText, common::DateUtils::getCurrentDateToNearestSecond());
}

}  // namespace app
