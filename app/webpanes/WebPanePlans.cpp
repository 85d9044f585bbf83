// The plan buttons of a chapter page ("PLAN-" codes in the page's plan progress block) and the
// block itself: a button completes the current plan item and goes on, closes the plan, moves to
// the next item or opens the plan; the block in view marks the item as read.
#include "webpanes/WebPaneViewController.h"

#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "plans/PlansManager.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "screenkit/NavigationGuard.h"
#include "webpanes/PaneMessageBridge.h"
#include "interfaces/WebPaneDelegate.h"
#include "common/lang/Log.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/plans/PlanDay.h"
#include "rizezivor/plans/PlanInfo.h"
#include "rizezivor/plans/PlanItem.h"

#include <algorithm>
#include <limits>

namespace app {

using common::String;

namespace {

const String kPlanCodePrefix{u"PLAN-"};
const String kPlanProgressBlockId{u"plan-progress"};

std::shared_ptr<ios::AppLibraryIOS> planLibrary() {
    auto context = Vedodurod::sharedInstance();
    return context ? context->getLibrary() : nullptr;
}

std::int32_t planChapter(std::int64_t chapter) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(chapter, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool WebPaneViewController::checkPlanUrl(const String& url, bool userGesture) {
    const int slash = url.lastIndexOf(u'/');
    if (slash < 0) return false;
    const String code = url.substring(slash + 1);
    if (!code.startsWith(kPlanCodePrefix)) return false;
    // Every button completes the plan item: only the reader's own tap presses one.
    if (!userGesture) {
        KAV_LOG_WARNING("WebPaneViewController: a plan button not tapped by the reader was dropped");
        return true;
    }
    KAV_LOG_INFO("PLAN RECEIVED " + PaneMessageBridge::capped(code));
    planButtonPushed(code.substring(kPlanCodePrefix.length()));
    return true;
}

void WebPaneViewController::markPlanReadingCompleted(const rizezivor::PlanInfo& position) {
    if (PlansManager::sharedInstance().writePlanItemCompletedToPlanDatabase(position)) return;
    // The plans manager logged why; the reader sees that the reading is not recorded.
    platform::NotificationCenter::defaultCenter().post(
        Constants::ErrorBannerNotification, std::nullopt,
        platform::ValueDictionary{{Constants::ErrorBannerTextKey, platform::Value(PlanWriteFailedMessage)}});
}

void WebPaneViewController::planButtonPushed(const String& buttonType) {
    auto library = planLibrary();
    if (!library) return;
    const rizezivor::PlanInfo position = library->getCurrentPlanInfo();
    if (auto page = delegate.lock()) page->clearSelectedTextItems();
    auto item = position.getPlanItem();
    if (!item) return;
    if (!item->isCompleted()) markPlanReadingCompleted(position);
    if (buttonType == u"continue") {
        KAV_LOG_INFO(u"plan continue pressed");
        continuePlanItem(item);
    } else if (buttonType == u"close") {
        KAV_LOG_INFO(u"plan close pressed");
        hidePlanProgressBlock();
        library->getCurrentPlanInfo().clear();
        library->flushCachedHtml();
    } else if (buttonType == u"next") {
        KAV_LOG_INFO(u"plan next pressed");
        nextPlanItem(position, item);
    } else if (buttonType == u"view") {
        KAV_LOG_INFO(u"plan view pressed");
        if (auto reader = rizezivorPageDelegate.lock()) reader->planViewSelected(position);
    } else {
        KAV_LOG_INFO(u"unknown plan button pressed");
    }
}

void WebPaneViewController::continuePlanItem(const std::shared_ptr<rizezivor::PlanItem>& item) {
    auto reader = rizezivorPageDelegate.lock();
    if (!reader || !item || !item->hasReference()) return;
    // A copy: the item keeps the reference it was planned with.
    rizezivor::Reference next(item->getReference()->getUsfmReferenceString());
    next.setFromChapter(planChapter(std::int64_t{reader->getChapterNumber()} + 1));
    if (auto library = planLibrary()) library->flushCachedHtml();
    reader->setForceReload(true);
    reader->gotoReference(next, false);
}

void WebPaneViewController::nextPlanItem(const rizezivor::PlanInfo& position,
                                         const std::shared_ptr<rizezivor::PlanItem>& item) {
    auto reader = rizezivorPageDelegate.lock();
    if (!reader || !item) return;
    PlansManager& plans = PlansManager::sharedInstance();
    markPlanReadingCompleted(position);
    // A position without a day has no next item.
    auto day = position.getPlanDay();
    auto next = day ? day->getNextUncompletedItem(item) : nullptr;
    if (!next) return;
    plans.setCurrentPlanItem(next);
    if (!next->hasReference()) return;
    const rizezivor::Reference& reference = *next->getReference();
    auto context = Vedodurod::sharedInstance();
    if (context && reference.hasBookCollectionId()) context->resetBookCollection(reference.getBookCollectionId());
    reader->setForceReload(true);
    reader->gotoReference(reference, false);
}

void WebPaneViewController::detectPlanProgressVisibility() {
    // A neighbour page off screen has not been read: it checks once it comes into view.
    if (deferredLoad) return;
    auto library = planLibrary();
    if (!library || !library->isInPlan()) return;
    KAV_LOG_INFO(u"IN PLAN SCROLL");
    const rizezivor::PlanInfo position = library->getCurrentPlanInfo();
    auto item = position.getPlanItem();
    if (!item) return;
    if (item->hasReference()) {
        // Without the reading screen the chapter shown is unknown: nothing is marked.
        auto reader = rizezivorPageDelegate.lock();
        if (!reader) return;
        const int chapter = reader->getChapterNumber();
        const rizezivor::Reference& reference = *item->getReference();
        KAV_LOG_INFO("CHAPTER: " + std::to_string(chapter) + " REFChapter: " + std::to_string(reference.getToChapter()));
        // An item over several chapters is read at its last chapter.
        if (reference.hasChapterRange() && chapter < reference.getToChapter()) return;
    }
    if (item->isCompleted()) return;
    webElementVisible(kPlanProgressBlockId, [position](bool visible) {
        if (!visible) return;
        KAV_LOG_INFO(u"PLAN PROGRESS VISIBLE");
        markPlanReadingCompleted(position);
    });
}

}  // namespace app
