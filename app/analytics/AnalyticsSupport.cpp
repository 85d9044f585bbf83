#include "app/analytics/AnalyticsSupport.h"

#include "app/ApplicationCommon/AnalyticsManager.h"
#include "app/Downloads/AudioDownloadItem.h"
#include "app/audio/TrackingPlayer.h"
#include "app/books/AudioInfo.h"
#include "app/books/Book.h"
#include "app/books/BookCollection.h"
#include "app/container/ContainerAppSupport.h"
#include "app/context/Vedodurod.h"
#include "common/analytics/AnalyticsEventAudioDuration.h"
#include "common/analytics/AnalyticsEventAudioPlay.h"
#include "common/analytics/AnalyticsEventScreenView.h"
#include "common/analytics/AnalyticsEventShareApp.h"
#include "common/analytics/AnalyticsEventShareContent.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/library/Reference.h"

namespace app {

AnalyticsSupport& AnalyticsSupport::sharedInstance() {
    static AnalyticsSupport instance;
    return instance;
}

AnalyticsManager* AnalyticsSupport::gateManager() {
    auto context = ContainerAppSupport::sharedInstance().getRizezivorInstance();
    if (!context) return nullptr;
    AnalyticsManager& manager = context->getAnalyticsManager();
    return manager.isAnalyticsEnabled() ? &manager : nullptr;
}

AnalyticsManager* AnalyticsSupport::appManager() {
    auto context = Vedodurod::sharedInstance();
    return context ? &context->getAnalyticsManager() : nullptr;
}

void AnalyticsSupport::updateEventBase(common::AnalyticsEventBase& event, const Book& book, int chapterNumber) {
    auto collection = book.getBookCollection();
    event.withAttribute(common::AnalyticsEventBase::KEY_BOOK_COLLECTION,
                        collection ? collection->getBCId() : common::String());
    event.withAttribute(common::AnalyticsEventBase::KEY_BOOK_ID, book.getBookId());
    const common::String abbreviation = book.getAbbrevName();
    event.withAttribute(common::AnalyticsEventBase::KEY_BOOK_ABBREV,
                        abbreviation.isEmpty() ? book.getName() : abbreviation);
    event.withAttribute(common::AnalyticsEventBase::KEY_CHAPTER, common::String::number(chapterNumber));
    if (!ContainerAppSupport::sharedInstance().isContainerApp()) return;
    auto context = Vedodurod::sharedInstance();
    const auto& library = context ? context->getLibrary() : nullptr;
    event.withAttribute(common::AnalyticsEventBase::KEY_PROJECT,
                        library ? library->getProjectName() : common::String());
}

void AnalyticsSupport::trackScreenView(const std::shared_ptr<Book>& book, int chapterNumber) {
    if (!gateManager() || !book) return;
    const std::int64_t count = ++mScreenCounts;
    platform::mainQueue().postDelayed(kScreenViewDelay, [this, count, book, chapterNumber] {
        if (mScreenCounts != count) return;  // a newer view reports
        sendScreenView(*book, chapterNumber);
    });
}

void AnalyticsSupport::sendScreenView(const Book& book, int chapterNumber) {
    AnalyticsManager* manager = appManager();
    if (!manager) return;
    common::AnalyticsEventScreenView event;
    event.setScreenName(book.getBookId());
    updateEventBase(event, book, chapterNumber);
    manager->onScreenView(event);
}

void AnalyticsSupport::trackShareContent_contentType_reference(const AnalyticsEvent::ShareType& contentType,
                                                               const rizezivor::Reference* reference) {
    AnalyticsManager* manager = gateManager() ? appManager() : nullptr;
    if (!manager) return;
    common::AnalyticsEventShareContent event;
    event.withAttribute(common::AnalyticsEventShareContent::KEY_CONTENT_TYPE, contentType.getText());
    if (reference) {
        // Only the parts the reference names; the manager leaves blank attributes out.
        auto putIfNotBlank = [&event](const common::String& key, const common::String& value) {
            if (common::StringUtils::isNotBlank(value)) event.withAttribute(key, value);
        };
        putIfNotBlank(common::AnalyticsEventBase::KEY_BOOK_COLLECTION, reference->getBookCollectionId());
        if (common::StringUtils::isNotBlank(reference->getBookId())) {
            event.withAttribute(common::AnalyticsEventBase::KEY_BOOK_ID, reference->getBookId());
            event.withAttribute(common::AnalyticsEventBase::KEY_CHAPTER, reference->getChapterNumberAsString());
        }
        if (reference->hasVerse()) {
            putIfNotBlank(common::AnalyticsEventBase::KEY_VERSE, reference->getVerseRange());
        }
    }
    manager->onShareContent(event);
}

void AnalyticsSupport::trackAudioEvents_audioInfo_book_chapterNumber(const AudioInfo& audioInfo, const Book& book,
                                                                      int chapterNumber) {
    auto tracking = std::dynamic_pointer_cast<TrackingPlayer>(Player::existingInstance());
    if (!gateManager() || !tracking || !tracking->getTracker()) return;
    auto context = Vedodurod::sharedInstance();
    const auto& file = audioInfo.getAudioFileInfo();
    const auto source = context ? context->getAudioSource(file.get()) : nullptr;
    common::String damId;
    if (source && !source->getDamId().isEmpty()) {
        damId = source->getDamId();
    } else if (file) {
        damId = file->getDamId();
    }
    // Whether the chapter streams decides the access the events report.
    AudioDownloadItem item(nullptr, chapterNumber, std::make_shared<AudioInfo>(audioInfo), source);
    const common::String access = item.isAudioStreamingSelected_ignoreExt(false) ? u"server" : u"local";
    common::AnalyticsEventAudioPlay play;
    play.withAttribute(common::AnalyticsEventBase::KEY_DAMID, damId)
        .withAttribute(common::AnalyticsEventAudioPlay::KEY_ACCESS, access);
    updateEventBase(play, book, chapterNumber);
    common::AnalyticsEventAudioDuration duration;
    duration.withAttribute(common::AnalyticsEventBase::KEY_DAMID, damId);
    updateEventBase(duration, book, chapterNumber);
    tracking->getTracker()->setEvents(play, duration);
}

void AnalyticsSupport::trackShare() {
    AnalyticsManager* manager = gateManager() ? appManager() : nullptr;
    if (!manager) return;
    auto context = Vedodurod::sharedInstance();
    const auto& library = context ? context->getLibrary() : nullptr;
    common::AnalyticsEventShareApp event;
    event.withAttribute(common::AnalyticsEventShareApp::KEY_SHARE_APP_NAME,
                        library ? library->getAppName() : common::String());
    event.withAttribute(common::AnalyticsEventShareApp::KEY_SHARE_APP_VERSION,
                        library ? library->getIpaVersionName() : common::String());
    event.withAttribute(common::AnalyticsEventShareApp::KEY_SHARE_TYPE, u"share-link");
    manager->onShareApp(event);
}

void AnalyticsSupport::onPause() {
    if (AnalyticsManager* manager = gateManager()) manager->onPauseSession();
}

void AnalyticsSupport::onResume() {
    if (AnalyticsManager* manager = gateManager()) manager->onResumeSession();
}

}  // namespace app
