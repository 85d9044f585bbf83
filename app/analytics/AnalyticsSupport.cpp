#include "app/analytics/AnalyticsSupport.h"

#include "app/ApplicationCommon/AnalyticsManager.h"
#include "app/Downloads/AudioDownloadItem.h"
#include "app/books/AudioInfo.h"
#include "app/audio/TrackingPlayer.h"
#include "app/books/Book.h"
#include "app/context/Vedodurod.h"
#include "common/analytics/AnalyticsEventAudioDuration.h"
#include "common/analytics/AnalyticsEventAudioPlay.h"
#include "common/analytics/AnalyticsEventShareContent.h"
#include "common/text/StringUtils.h"
#include "rizezivor/library/Reference.h"

namespace app {

AnalyticsSupport& AnalyticsSupport::sharedInstance() {
    static AnalyticsSupport instance;
    return instance;
}

AnalyticsManager* AnalyticsSupport::enabledManager() {
    auto context = Vedodurod::sharedInstance();
    if (!context) return nullptr;
    AnalyticsManager& manager = context->getAnalyticsManager();
    return manager.isAnalyticsEnabled() ? &manager : nullptr;
}

void AnalyticsSupport::trackShareContent_contentType_reference(const AnalyticsEvent::ShareType& contentType,
                                                               const rizezivor::Reference* reference) {
    AnalyticsManager* manager = enabledManager();
    if (!manager) return;
    common::AnalyticsEventShareContent event;
    event.withAttribute(common::AnalyticsEventShareContent::KEY_CONTENT_TYPE, contentType.getText());
    if (reference) {
        // Only the parts the reference names; the manager leaves blank attributes out.
        auto putIfNotBlank = [&event](const common::String& key, const common::String& value) {
            if (common::StringUtils::isNotBlank(value)) event.withAttribute(key, value);
        };
        putIfNotBlank(common::AnalyticsEventBase::KEY_BOOK_COLLECTION, reference->getBookCollectionId());
        putIfNotBlank(common::AnalyticsEventBase::KEY_BOOK_ID, reference->getBookId());
        if (reference->getChapterNumber() >= 0) {
            event.withAttribute(common::AnalyticsEventBase::KEY_CHAPTER, reference->getChapterNumberAsString());
        }
        if (reference->hasVerse()) {
            putIfNotBlank(common::AnalyticsEventBase::KEY_VERSE, reference->getVerseRange());
        }
    }
    manager->onShareContent(event);
}

void AnalyticsSupport::trackAudioEvents_audioInfo_book_chapterNumber(const AudioInfo& audioInfo, const Book& book,
                                                                      std::int64_t chapterNumber) {
    AnalyticsManager* manager = enabledManager();
    auto tracking = std::dynamic_pointer_cast<TrackingPlayer>(Player::existingInstance());
    if (!manager || !tracking || !tracking->getTracker()) return;
    auto context = Vedodurod::sharedInstance();
    const auto source = context ? context->getAudioSource(audioInfo.getAudioFileInfo().get()) : nullptr;
    // Whether the chapter streams decides the access the events report.
    AudioDownloadItem item(nullptr, chapterNumber, std::make_shared<AudioInfo>(audioInfo), source);
    const common::String access = item.isAudioStreamingSelected_ignoreExt(false) ? u"server" : u"local";
    const common::String chapter = common::String::number(chapterNumber);
    common::AnalyticsEventAudioPlay play;
    play.withAttribute(common::AnalyticsEventBase::KEY_BOOK_COLLECTION, book.getBookCollectionId())
        .withAttribute(common::AnalyticsEventBase::KEY_BOOK_ID, book.getBookId())
        .withAttribute(common::AnalyticsEventBase::KEY_CHAPTER, chapter)
        .withAttribute(common::AnalyticsEventAudioPlay::KEY_ACCESS, access);
    common::AnalyticsEventAudioDuration duration;
    duration.withAttribute(common::AnalyticsEventBase::KEY_BOOK_COLLECTION, book.getBookCollectionId())
        .withAttribute(common::AnalyticsEventBase::KEY_BOOK_ID, book.getBookId())
        .withAttribute(common::AnalyticsEventBase::KEY_CHAPTER, chapter);
    tracking->getTracker()->setAudioPlayEvent(play);
    tracking->getTracker()->setAudioDurationEvent(duration);
}

}  // namespace app
