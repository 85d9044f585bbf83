#include "books/Book.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/features/CommonFeatureName.h"
#include "common/features/Features.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/quiz/Quiz.h"

namespace app {

using common::String;

Book::Book(String bookCollectionId, std::weak_ptr<Vedodurod> context, std::shared_ptr<rizezivor::Book> book,
           std::optional<int> index, std::optional<int> group, std::optional<int> groupIndex,
           String bookGroupString)
    : mIndex(index),
      mGroup(group),
      mGroupIndex(groupIndex),
      mBookGroupString(std::move(bookGroupString)),
      mBookCollectionId(std::move(bookCollectionId)),
      mBook(std::move(book)),
      mRizezivor(std::move(context)) {}

std::shared_ptr<BookCollection> Book::getBookCollection() const {
    auto context = mRizezivor.lock();
    return context ? context->getBookManager().getBookCollectionById_id(mBookCollectionId) : nullptr;
}

String Book::getOsisBookCode() const { return mBook ? mBook->getOsisBookCode() : String(u""); }

bool Book::isLoaded() const { return mBook && mBook->isLoaded(); }
bool Book::isStorybook() const { return mBook && mBook->isStoryBook(); }
bool Book::isQuizBook() const { return mBook && mBook->isQuizBook(); }
bool Book::hasAudioSection() const { return mBook && mBook->hasAudioSection(); }
bool Book::isUsingPetalPlayer() const { return mBook && mBook->isUsingPetalPlayer(); }
bool Book::hasImportedStoryPages() const {
    // A book the player shows may carry the format's mark too: the player is the app's page.
    return mBook && mBook->isPetalBook() && mBook->isContentFormatHtml() && !mBook->isUsingPetalPlayer();
}
bool Book::isFromUserAddedYouVersion() const { return mBook && mBook->isFromUserAddedYouVersion(); }

String Book::getBookId() const {
    if (!mBook || mBook->getBookId().isNull()) return String(u"");
    return mBook->getBookId();
}

String Book::getTabTypeId() const {
    if (!mBook || mBook->getTabTypeId().isNull()) return String(u"");
    return mBook->getTabTypeId();
}

rizezivor::StylesInfo* Book::getStylesInfo() const {
    if (mBook && !mBook->getStylesInfo().isUseDefaults()) return &mBook->getStylesInfo();
    auto collection = getBookCollection();
    return collection ? &collection->getStylesInfo() : nullptr;
}

rizezivor::Quiz* Book::getQuiz() const { return mBook ? &mBook->getQuiz() : nullptr; }

String Book::getLockOrientation() const {
    if (!mBook) return String(u"");
    String value = mBook->getFeatures().getValue(common::CommonFeatureName::LOCK_ORIENTATION);
    return value.isNull() ? String(u"") : value;
}

bool Book::hasNonEmptyChapters_chapterNumber(std::int32_t chapterNumber) const {
    if (!mBook) return false;
    std::scoped_lock lock(mBook->getLock());
    return mBook->hasNonEmptyChapterNumber(chapterNumber);
}

rizezivor::Links* Book::getLinks() const {
    ChapterPtr chapter = getCurrentChapterOrIntroduction();
    return chapter ? &chapter->getLinks() : nullptr;
}

}  // namespace app
