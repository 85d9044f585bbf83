#include "bookselector/ChapterCollectionViewController.h"

#include "bookselector/BookCollectionViewController.h"
#include "bookselector/BookSelectionUnwind.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/lang/Log.h"
#include "rizezivor/library/Chapter.h"

namespace app {

ChapterCollectionViewController::ChapterCollectionViewController() = default;
ChapterCollectionViewController::~ChapterCollectionViewController() = default;

std::shared_ptr<Book> ChapterCollectionViewController::book() const {
    auto collection = rizezivor->getBookManager().getCurrentBookCollection();
    if (!collection || bookIndex < 0) return nullptr;
    const auto all = collection->getBooks();
    return bookIndex < static_cast<std::int64_t>(all.size()) ? all[static_cast<std::size_t>(bookIndex)] : nullptr;
}

void ChapterCollectionViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    mItems.clear();
    auto shown = book();
    if (!shown || !shown->getLibBook()) return;
    navigationItem().title = shown->getName();
    if (shown->hasIntroduction()) {
        auto collection = shown->getBookCollection();
        common::String title = collection ? collection->getIntroductionTitle() : common::String(u"");
        mItems.push_back({title.isEmpty() ? common::String(u"Introduction") : title, 0});
    }
    for (const auto& chapter : shown->getChapters()) {
        if (!chapter || chapter->getChapterNumber() <= 0) continue;
        mItems.push_back({shown->formatNumber(chapter->getChapterNumber()), chapter->getChapterNumber()});
    }
}

bool ChapterCollectionViewController::chooseItem(std::size_t index) {
    if (index >= mItems.size()) return false;
    const std::int32_t chapter = mItems[index].chapter;
    if (auto receiver = BookCollectionViewController::unwindReceiver(*this)) {
        receiver->selectBookAndChapter(bookIndex, chapter);
    } else {
        KAV_LOG_WARNING("ChapterCollectionViewController: no screen takes the chosen chapter");
    }
    dismiss(true);
    return true;
}

}  // namespace app
