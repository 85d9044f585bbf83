// What the chapter pager needs of analytics that the analytics service does not offer yet: the
// least that keeps the call's meaning.

#include "analytics/AnalyticsSupport.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "ApplicationCommon/AnalyticsManager.h"
#include "common/analytics/AnalyticsEventScreenView.h"

namespace app {

void AnalyticsSupport::trackScreenView(const std::shared_ptr<Book>& book, int64_t chapterNumber) {
    AnalyticsManager* manager = enabledManager();
    if (!manager || !book) return;
    common::AnalyticsEventScreenView event;
    event.setScreenName(book->getBookId());
    if (auto collection = book->getBookCollection()) {
        event.withAttribute(common::AnalyticsEventBase::KEY_BOOK_COLLECTION, collection->getBCId());
    }
    event.withAttribute(common::AnalyticsEventBase::KEY_BOOK_ID, book->getBookId());
    event.withAttribute(common::AnalyticsEventBase::KEY_CHAPTER, common::String::number(static_cast<long long>(chapterNumber)));
    manager->onScreenView(event);
}

}  // namespace app
