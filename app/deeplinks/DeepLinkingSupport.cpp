#include "deeplinks/DeepLinkingSupport.h"

#include "context/Constants.h"
#include "deeplinks/DeepLinkingDelegate.h"

#include "common/lang/Log.h"

namespace app {

DeepLinkingSupport& DeepLinkingSupport::sharedInstance() {
    // Never destroyed: a delegate it still holds at exit is not torn down after the main loop.
    static DeepLinkingSupport* shared = new DeepLinkingSupport;
    return *shared;
}

void DeepLinkingSupport::setDelegate(std::shared_ptr<DeepLinkingDelegate> delegate) { mDelegate = std::move(delegate); }

void DeepLinkingSupport::removeDelegate(const DeepLinkingDelegate* delegate) {
    if (!delegate || mDelegate.get() != delegate) return;
    mDelegate.reset();
    mReady = false;
}

void DeepLinkingSupport::setReadyForDeepLink() { mReady = true; }

void DeepLinkingSupport::receiveDeepLinkReference(const rizezivor::Reference& reference, bool audioOn) {
    mWaitingLink = WaitingLink{reference, audioOn};
    if (mReady && mDelegate) goToDeepLinkReference();
}

void DeepLinkingSupport::receiveNotificationReference(const common::String& identifier,
                                                      const common::String& category) {
    mWaitingNotification = WaitingNotification{identifier, category};
    if (mReady && mDelegate) goToNotificationReference();
}

bool DeepLinkingSupport::goToDeepLinkReference() {
    if (!mWaitingLink || !mDelegate) return false;
    // Taken off the queue first: following it may bring in another link.
    WaitingLink link = std::move(*mWaitingLink);
    mWaitingLink.reset();
    auto delegate = mDelegate;
    delegate->goToDeepLinkReference(link.reference, link.audioOn);
    return true;
}

bool DeepLinkingSupport::goToNotificationReference() {
    if (!mWaitingNotification || !mDelegate) return false;
    WaitingNotification notification = std::move(*mWaitingNotification);
    mWaitingNotification.reset();
    auto delegate = mDelegate;
    if (notification.category == Constants::PLAN_REMINDER_CATEGORY) {
        delegate->goToPlanReference(notification.identifier);
    } else if (notification.category == Constants::VERSE_OF_DAY_CATEGORY) {
        delegate->goToVerseOfDayReference(notification.identifier);
    } else {
        KAV_LOG_INFO("DeepLinkingSupport: no reference for a reminder of category " + notification.category.toUtf8());
    }
    return true;
}

void DeepLinkingSupport::reset() {
    mDelegate.reset();
    mReady = false;
    mWaitingLink.reset();
    mWaitingNotification.reset();
}

}  // namespace app
