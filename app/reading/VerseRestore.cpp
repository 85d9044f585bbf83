/*
 * Carries one verse from ask, through the next chapterSet, to take, which empties the slot
 * whenever the verse was bound.
 */
#include "reading/VerseRestore.h"

#include <utility>

namespace app {

void VerseRestore::ask(common::String verse) {
    mVerse = Asked{};
    mVerse->verse = std::move(verse);
}

common::String VerseRestore::chapterSet(std::int64_t book, int chapter, const common::String& goneTo) {
    if (mVerse && !mVerse->bound) {
        mVerse->bound = true;
        mVerse->book = book;
        mVerse->chapter = chapter;
    } else {
        // Also reached by a second chapterSet before take: that verse belonged to the earlier
        // chapter, so this one answers goneTo.
        mVerse.reset();
    }
    return mVerse ? mVerse->verse : goneTo;
}

std::optional<common::String> VerseRestore::take(std::int64_t book, int chapter) {
    if (!mVerse || !mVerse->bound) return std::nullopt;
    const bool here = mVerse->book == book && mVerse->chapter == chapter;
    const common::String verse = mVerse->verse;
    mVerse.reset();
    if (!here || verse.isEmpty()) return std::nullopt;
    return verse;
}

}  // namespace app
