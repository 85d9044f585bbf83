// What the chapter pager and the tab container need of the audio player, the reading history
// and analytics that those services do not offer yet: the least that keeps the calls' meaning.

#include "analytics/AnalyticsSupport.h"
#include "audio/AudioManager.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "history/History.h"
#include "ApplicationCommon/AnalyticsManager.h"
#include "common/analytics/AnalyticsEventScreenView.h"
#include "common/dates/DateUtils.h"
#include "common/lang/Log.h"
#include "rizezivor/history/History.h"
#include "rizezivor/library/Reference.h"

#include <chrono>
#include <limits>

namespace app {

void AudioManager::downloadAndPlayAudio(bool) { KAV_LOG_DEBUG(u"AudioManager: no chapter audio plays yet"); }

void AudioManager::pauseItem() {}

void AudioManager::repeatAudioSelectionAfterDelay() {}

void History::addItem_book_chapter_verse(const std::shared_ptr<Book>& book, int64_t chapter,
                                         const common::String& verse) {
    if (!book || !mLibraryHistory || chapter < 0 || chapter > std::numeric_limits<std::int32_t>::max()) return;
    auto reference = std::make_shared<rizezivor::Reference>(book->getBookCollectionId(), book->getBookId(),
                                                            static_cast<std::int32_t>(chapter), verse);
    mLibraryHistory->addItem(std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now()),
                             reference);
}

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
