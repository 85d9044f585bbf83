// Paging through a book: page indexes are positions among the book's pages (the introduction
// first when there is one, then the listed chapters), never chapter numbers, so that books
// whose chapter numbers skip or do not start at 1 page through every chapter.

#include "books/Book.h"

#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"

#include <algorithm>

namespace app {

namespace {

/// Position of the very chapter object in the list; -1 when it is not there.
int positionIn(const std::vector<Book::ChapterPtr>& chapters, const Book::ChapterPtr& chapter) {
    // The pointers are compared, not the chapter numbers. Another object for the same chapter
    // gives -1, and the paging methods then answer as if there were no neighbour.
    auto it = std::find(chapters.begin(), chapters.end(), chapter);
    return it == chapters.end() ? -1 : static_cast<int>(it - chapters.begin());
}

}  // namespace

Book::ChapterPtr Book::getCurrentChapter_index(int index) const {
    if (!mBook || index < 0) return nullptr;
    const bool introduction = hasIntroduction();
    if (introduction && index == 0) return getIntroduction();
    // With an introduction, index 3 is position 2, the third listed chapter; without one, index 3
    // is position 3. The result cannot be negative, since index 0 with an introduction has already
    // returned.
    const int position = introduction ? index - 1 : index;
    auto chapters = getChapters();
    if (chapters.empty() && !mBook->isLoaded()) {
        // Nothing read yet: loading any chapter reads the book and fills the list.
        loadChapterIfNotAlready(position + 1);
        // The list must be fetched again, as the local one was taken before the load. The number
        // passed to the load need not match the wanted page, which is picked by position
        // afterwards.
        chapters = getChapters();
    }
    if (position >= static_cast<int>(chapters.size())) return nullptr;
    const ChapterPtr& chapter = chapters[static_cast<std::size_t>(position)];
    // Loaded by the chapter's own number, not its position: in a book listing chapters 1, 2 and 5,
    // position 2 holds chapter 5.
    loadChapterIfNotAlready(chapter->getChapterNumber());
    return chapter;
}

Book::ChapterPtr Book::getPreviousChapter_chapter(const ChapterPtr& chapter) const {
    if (!chapter || chapter->isIntroduction()) return nullptr;
    const auto chapters = getChapters();
    const int position = positionIn(chapters, chapter);
    if (position < 0) return nullptr;
    // The first listed chapter steps back to the introduction, which is not part of the chapter
    // list and so cannot be reached by position.
    if (position == 0) return getIntroduction();
    return chapters[static_cast<std::size_t>(position - 1)];
}

Book::ChapterPtr Book::getNextChapter_chapter(const ChapterPtr& chapter) const {
    if (!chapter) return nullptr;
    const auto chapters = getChapters();
    if (chapter->isIntroduction()) return chapters.empty() ? nullptr : chapters.front();
    const int position = positionIn(chapters, chapter);
    if (position < 0 || position + 1 >= static_cast<int>(chapters.size())) return nullptr;
    return chapters[static_cast<std::size_t>(position + 1)];
}

// Resolving the index loads the chapter at that index; the neighbour is then taken from the list
// without a load request here.
Book::ChapterPtr Book::getPreviousChapter_index(int index) const {
    return getPreviousChapter_chapter(getCurrentChapter_index(index));
}

Book::ChapterPtr Book::getNextChapter_index(int index) const {
    return getNextChapter_chapter(getCurrentChapter_index(index));
}

// The inverse of getCurrentChapter_index, so both must shift by one for the introduction in the
// same way: position 2 is page 3 with an introduction and page 2 without.
std::optional<int> Book::getPageIndex(const ChapterPtr& chapter) const {
    if (!chapter) return std::nullopt;
    const bool introduction = hasIntroduction();
    if (chapter->isIntroduction()) return introduction ? std::optional<int>(0) : std::nullopt;
    const int position = positionIn(getChapters(), chapter);
    if (position < 0) return std::nullopt;
    return introduction ? position + 1 : position;
}

Book::PageStep Book::getNextIndex(int index) const {
    ChapterPtr next = getNextChapter_index(index);
    std::optional<int> page = getPageIndex(next);
    // A true second value means there is no such page, and the index beside it is then no page to
    // show. Here it is 0, while getPreviousIndex gives index - 1, which from page 0 is -1.
    if (!page) return {0, true};
    return {*page, false};
}

Book::PageStep Book::getPreviousIndex(int index) const {
    ChapterPtr previous = getPreviousChapter_index(index);
    std::optional<int> page = getPageIndex(previous);
    if (!page) return {index - 1, true};
    return {*page, false};
}

// Works with chapter numbers, not page indexes, because mLastChapterRequested holds a number, 0
// for the introduction. With chapters 1, 2 and 5, the answer is true after 2 and false after 5.
// The whole list is searched, so its order does not matter.
bool Book::canGetNextChapter() const {
    const int current = mLastChapterRequested;
    const auto chapters = getChapters();
    return std::any_of(chapters.begin(), chapters.end(),
                       [current](const ChapterPtr& c) { return c->getChapterNumber() > current; });
}

bool Book::canGetPreviousChapter() const {
    const int current = mLastChapterRequested;
    // At 0 the introduction is the last page requested and nothing comes before it. This test must
    // precede the next one, which would otherwise let the introduction page back to itself.
    if (current <= 0) return false;
    if (hasIntroduction()) return true;
    const auto chapters = getChapters();
    return std::any_of(chapters.begin(), chapters.end(), [current](const ChapterPtr& c) {
        return c->getChapterNumber() >= 1 && c->getChapterNumber() < current;
    });
}

}  // namespace app
