// Whether chapter audio goes on by itself, and the repeat mode a chapter starts with.
#include "rizezivor/applibrary/AppLibrary.h"

#include "common/features/Features.h"
#include "rizezivor/config/AudioRepeatMode.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"

#include <mutex>

namespace rizezivor {

// The app's setting is the starting answer, and the book can turn it either way. A null book
// leaves it as it is.
bool AppLibrary::isAudioGotoNextChapter(Book* book) {
    const common::String& name = RizezivorFeatureName::AUDIO_GOTO_NEXT_CHAPTER;
    bool gotoNext = mConfig->hasFeature(name);
    if (book != nullptr) {
        // Only the two words count; any other book value keeps the app's answer.
        const common::String value = book->getFeatures().getValue(name);
        if (value == u"yes") gotoNext = true;
        else if (value == u"no") gotoNext = false;
    }
    return gotoNext;
}

AudioRepeatMode AppLibrary::getDefaultAudioRepeatModeForChapter(Book* book, const Chapter* chapter) {
    // The next-book setting decides only at the last chapter and only when swiping between books
    // is on. With that setting off, audio stops there even if going to the next chapter is on.
    const bool continues = isLastChapterInBook(book, chapter) && mConfig->hasFeature(RizezivorFeatureName::BOOK_SWIPE_BETWEEN_BOOKS)
                               ? mConfig->hasFeature(RizezivorFeatureName::AUDIO_GOTO_NEXT_BOOK)
                               : isAudioGotoNextChapter(book);
    return continues ? AudioRepeatMode::REPEAT_OFF_CONTINUE_TO_NEXT_PAGE : AudioRepeatMode::REPEAT_OFF_STOP_AT_END_OF_PAGE;
}

bool AppLibrary::isLastChapterInBook(Book* book, const Chapter* chapter) {
    if (book == nullptr || chapter == nullptr) return false;
    // The book's lock is held until the comparison is done, so that code taking the same lock
    // cannot change the chapters meanwhile.
    std::scoped_lock lock(book->getLock());
    ChapterListPtr list = getChapterListForBook(book);
    // Chapters are compared by address, so an equal copy does not count as the last one.
    return list && !list->isEmpty() && list->get(list->size() - 1).get() == chapter;
}

} // namespace rizezivor
