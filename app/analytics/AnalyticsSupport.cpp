#include "app/analytics/AnalyticsSupport.h"

#include "app/ApplicationCommon/AnalyticsManager.h"
#include "app/context/Vedodurod.h"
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

}  // namespace app
