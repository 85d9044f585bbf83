#include "deeplinks/DeepLinkingSupport.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "books/PassageCheck.h"
#include "container/ContainerAppSupport.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "deeplinks/BranchWrapper.h"
#include "deeplinks/DeepLinkParser.h"
#include "deeplinks/DeepLinkingDelegate.h"
#include "common/config/deeplinking/DeepLinking.h"
#include "common/lang/Log.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"

namespace app {

const common::String DeepLinkingSupport::LinkWithoutPassageMessage{PassageCheck::kNoPassageMessage};

DeepLinkingSupport& DeepLinkingSupport::sharedInstance() {
    // Never destroyed: a delegate it still holds at exit is not torn down after the main loop.
    static DeepLinkingSupport* shared = new DeepLinkingSupport;
    return *shared;
}

DeepLinkingSupport::DeepLinkingSupport(std::unique_ptr<BranchDelegate> branch) {
    KAV_LOG_INFO("DeepLinkingSupport: Init");
    mBranch = branch ? std::move(branch) : std::make_unique<BranchWrapper>();
}

DeepLinkingSupport::~DeepLinkingSupport() { cancelNotificationRetry(); }

void DeepLinkingSupport::setDelegate(std::shared_ptr<DeepLinkingDelegate> delegate) {
    mDelegate = std::move(delegate);
    resumeWaitingNotification();
}

void DeepLinkingSupport::removeDelegate(const DeepLinkingDelegate* delegate) {
    if (!delegate || mDelegate.get() != delegate) return;
    mDelegate.reset();
    mLoadedEnoughToDeepLink = false;
}

void DeepLinkingSupport::setNotificationReady() {
    KAV_LOG_INFO("DeepLinkingSupport: Notifications ready");
    mNotificationSetupComplete = true;
    resumeWaitingNotification();
}

void DeepLinkingSupport::setReadyForDeepLink() { mLoadedEnoughToDeepLink = true; }

// ---- The roads in ----

bool DeepLinkingSupport::deepLinkURIReceived(const common::String& url, const platform::ValueDictionary& options) {
    if (mBranchInUse && mBranch->handleURI(url, options)) return false;
    return deepLinkReceived(url);
}

bool DeepLinkingSupport::deepLinkReceived(const common::String& url) {
    KAV_LOG_DEBUG("deepLinkReceived URL: " + DeepLinkParser::forLog(url));
    std::optional<DeepLinkParts> parts = DeepLinkParser::parts(url);
    mUrlReceived = u"";
    if (!parts) {
        // Not an address: nothing to keep, and an earlier link that waits stays as it was.
        KAV_LOG_WARNING("DeepLinkingSupport: an address that cannot be read was refused");
        return false;
    }
    KAV_LOG_DEBUG("deepLinkReceived HOST: " + DeepLinkParser::forLog(parts->host));
    KAV_LOG_DEBUG("deepLinkReceived PATH: " + DeepLinkParser::forLog(parts->path));
    mQueryParameters = DeepLinkParser::customSchemeParameters(url, *parts);
    mHeldJump.reset();
    mLinkToProcess = true;
    return readyForDeepLink() ? goToDeepLinkReference() : false;
}

bool DeepLinkingSupport::deepLinkURLReceived(const UserActivity& activity) {
    if (mBranchInUse && mBranch->handleURL(activity)) return false;
    if (activity.webpageUrl.isNull() || activity.webpageUrl.isEmpty()) return false;
    KAV_LOG_DEBUG("deepLinkingURLReceived URL: " + DeepLinkParser::forLog(activity.webpageUrl));
    std::optional<DeepLinkParts> parts = DeepLinkParser::parts(activity.webpageUrl);
    if (!parts) {
        KAV_LOG_WARNING("DeepLinkingSupport: a web address that cannot be read was refused");
        return false;
    }
    mUrlReceived = activity.webpageUrl;
    KAV_LOG_DEBUG("deepLinkReceived HOST: " + DeepLinkParser::forLog(parts->host));
    KAV_LOG_DEBUG("deepLinkReceived PATH: " + DeepLinkParser::forLog(parts->path));
    mQueryParameters = QueryParameters(activity.webpageUrl);
    mHeldJump.reset();
    mLinkToProcess = true;
    return readyForDeepLink() ? goToDeepLinkReference() : false;
}

void DeepLinkingSupport::branchCallback(const platform::ValueDictionary& linkData) {
    QueryParameters parameters;
    for (const char16_t* key : {u"ref", u"audio"}) {
        auto found = linkData.find(common::String(key));
        std::optional<common::String> value = found != linkData.end() ? found->second.text() : std::nullopt;
        if (!value) continue;
        // The service's answer is outside input: held to the bound of an address.
        if (static_cast<std::size_t>(value->length()) > DeepLinkParser::MaxAddressLength) {
            KAV_LOG_WARNING("DeepLinkingSupport: overlong link data of the service was refused");
            return;
        }
        parameters.add({common::String(key), *value});
    }
    // A session event without link data is no link: a link that waits stays as it was.
    if (parameters.queryItems().empty()) return;
    mQueryParameters = std::move(parameters);
    // The service's link data stands alone: a universal link handled earlier must not lend it
    // its address.
    mUrlReceived = u"";
    mHeldJump.reset();
    mLinkToProcess = true;
    if (readyForDeepLink()) goToDeepLinkReference();
}

void DeepLinkingSupport::handlePushNotifications(const platform::ValueDictionary& payload) {
    if (mBranchInUse) mBranch->handlePushNotifications(payload);
}

void DeepLinkingSupport::setupBranchSDK(const std::optional<platform::ValueDictionary>& launchOptions) {
    if (!mBranch->checkForBranch()) return;
    mBranchInUse = true;
    std::weak_ptr<bool> alive = mAlive;
    mBranch->initSession(launchOptions, [this, alive](const platform::ValueDictionary& linkData) {
        if (!alive.expired()) branchCallback(linkData);
    });
}

// ---- The jump ----

bool DeepLinkingSupport::goToDeepLinkReference() {
    KAV_LOG_INFO("goToDeepLinkReference: Going to reference");
    if (!mUrlReceived.isEmpty()) {
        KAV_LOG_DEBUG("goToDeepLinkReference URL " + DeepLinkParser::forLog(mUrlReceived));
        const auto formats = getUriFormats();
        if (!DeepLinkParser::isUniversalLinkOf(mUrlReceived, formats)) {
            // A web address that no format of the app claims (another host, another path) is
            // no link of the app: its query names nothing either.
            KAV_LOG_WARNING("DeepLinkingSupport: a web address of no format of the app was refused");
            mQueryParameters = QueryParameters();
        } else if (auto rest = DeepLinkParser::universalLinkReference(mUrlReceived, formats)) {
            KAV_LOG_DEBUG("goToDeepLinkReference remainder: " + DeepLinkParser::forLog(*rest));
            mQueryParameters.add({u"ref", *rest});
        }
        // Handled now: a later link of another road must not match it again.
        mUrlReceived = u"";
    }
    bool audioOn = false;
    std::optional<rizezivor::Reference> reference;
    if (mHeldJump) {
        // A jump whose screen went before it ran: worked out again for the screen of now.
        reference = mHeldJump->reference;
        audioOn = mHeldJump->audioOn;
        mHeldJump.reset();
    } else {
        if (auto audio = mQueryParameters[u"audio"]) audioOn = queryValueTrue(*audio);
        reference = getReference();
    }
    bool scheduled = false;
    if (reference && reference->hasBookId() && namesPassage(*reference)) {
        std::weak_ptr<bool> alive = mAlive;
        const unsigned serial = ++mJumpSerial;
        platform::mainQueue().postDelayed(JumpDelay, [this, alive, serial, target = *reference, audioOn] {
            if (!alive.expired()) runJump(serial, target, audioOn);
        });
        scheduled = true;
    } else if (mLinkToProcess) {
        KAV_LOG_WARNING("DeepLinkingSupport: the link names no passage of the publication");
        tellReaderLinkGoesNowhere();
    }
    mLinkToProcess = false;
    return scheduled;
}

void DeepLinkingSupport::runJump(unsigned serial, const rizezivor::Reference& target, bool audioOn) {
    // A burst of links (many handed over at once) leads to one jump: the latest.
    if (serial != mJumpSerial) return;
    std::shared_ptr<DeepLinkingDelegate> delegate = mDelegate;
    if (!delegate || !mLoadedEnoughToDeepLink) {
        // The screen went in the meantime: the next one that is ready takes the jump up, unless
        // a newer link waits already.
        KAV_LOG_INFO("DeepLinkingSupport: the jump waits for the next reading screen");
        if (!mLinkToProcess) {
            mHeldJump = HeldJump{target, audioOn};
            mLinkToProcess = true;
        }
        return;
    }
    // The publication or its current collection may have changed since the link was accepted.
    if (!namesPassage(target)) {
        KAV_LOG_WARNING("DeepLinkingSupport: the link names no passage of the publication of now");
        tellReaderLinkGoesNowhere();
        return;
    }
    delegate->goToDeepLinkReference(target, audioOn);
}

std::optional<rizezivor::Reference> DeepLinkingSupport::getReference() const {
    std::optional<common::String> text = mQueryParameters[u"ref"];
    if (!text) return std::nullopt;
    rizezivor::Reference reference(*text);
    if (reference.hasBookId()) {
        auto context = Vedodurod::sharedInstance();
        const auto& library = context ? context->getLibrary() : nullptr;
        if (!library || !library->hasBook(reference.getBookId())) {
            reference.setBookId(DeepLinkParser::bookCodeFromOsisCode(reference.getBookId()));
        }
    }
    return reference;
}

bool DeepLinkingSupport::namesPassage(const rizezivor::Reference& reference) const {
    auto context = Vedodurod::sharedInstance();
    return context && PassageCheck::namesPassage(context->getBookManager(), reference);
}

std::vector<std::shared_ptr<common::UriFormat>> DeepLinkingSupport::getUriFormats() const {
    std::vector<std::shared_ptr<common::UriFormat>> formats;
    const common::DeepLinking* settings = ContainerAppSupport::sharedInstance().getDeepLinking();
    if (!settings) return formats;
    for (const auto& format : settings->getUriFormats().items()) formats.push_back(format);
    return formats;
}

bool DeepLinkingSupport::queryValueTrue(const common::String& value) { return DeepLinkParser::queryValueTrue(value); }

void DeepLinkingSupport::tellReaderLinkGoesNowhere() const {
    platform::NotificationCenter::defaultCenter().post(
        Constants::ErrorBannerNotification, std::nullopt,
        platform::ValueDictionary{{Constants::ErrorBannerTextKey, platform::Value(LinkWithoutPassageMessage)}});
}

// ---- Reminder taps ----

void DeepLinkingSupport::goToNotificationReference(const common::String& identifier, const common::String& category) {
    // A new tap replaces one that waits: one chain of retries at most.
    cancelNotificationRetry();
    mNotificationRetries = 0;
    ++mTapSerial;
    mPendingNotification = PendingNotification{identifier, category};
    mNotificationToProcess = true;
    processNotification();
}

void DeepLinkingSupport::processNotification() {
    mNotificationRetry = 0;
    if (!mPendingNotification) return;
    KAV_LOG_INFO(mNotificationSetupComplete ? "DeepLinkingSupport notificationSetupComplete true"
                                            : "DeepLinkingSupport notificationSetupComplete false");
    std::weak_ptr<bool> alive = mAlive;
    if (mDelegate && mNotificationSetupComplete) {
        KAV_LOG_INFO("DeepLinkingSupport: Going to reference");
        platform::Application::shared().setIconBadgeNumber(0);
        PendingNotification tap = std::move(*mPendingNotification);
        mPendingNotification.reset();
        const unsigned serial = mTapSerial;
        platform::mainQueue().postDelayed(JumpDelay, [this, alive, serial, tap] {
            if (alive.expired()) return;
            std::shared_ptr<DeepLinkingDelegate> delegate = mDelegate;
            if (!delegate) {
                // The screen went in the meantime: the tap waits for the next one, unless a
                // newer tap replaced it.
                if (serial == mTapSerial) mPendingNotification = tap;
                return;
            }
            if (tap.category == Constants::VERSE_OF_DAY_CATEGORY) {
                delegate->goToVerseOfDayReference(tap.identifier);
            } else if (tap.category == Constants::PLAN_REMINDER_CATEGORY) {
                delegate->goToPlanReference(tap.identifier);
            }
            // A tap that came meanwhile is still being handled.
            if (!mPendingNotification) mNotificationToProcess = false;
        });
        return;
    }
    if (mNotificationRetries >= MaxNotificationRetries) {
        // Notifications may never be set up (the reader turned them off): the tap waits for
        // the set-up or a delegate instead of a timer that never ends.
        KAV_LOG_WARNING("DeepLinkingSupport: the reminder tap waits for the notification set-up");
        return;
    }
    KAV_LOG_INFO("DeepLinkingSupport: Pausing before going to reference");
    ++mNotificationRetries;
    mNotificationRetry = platform::mainQueue().postDelayed(NotificationRetryDelay, [this, alive] {
        if (!alive.expired()) processNotification();
    });
}

void DeepLinkingSupport::resumeWaitingNotification() {
    // A retry that is scheduled takes the tap up itself.
    if (mPendingNotification && mNotificationRetry == 0 && mDelegate && mNotificationSetupComplete) {
        processNotification();
    }
}

void DeepLinkingSupport::cancelNotificationRetry() {
    if (mNotificationRetry != 0) platform::mainQueue().cancel(mNotificationRetry);
    mNotificationRetry = 0;
}

void DeepLinkingSupport::reset() {
    cancelNotificationRetry();
    // Steps scheduled before the reset do nothing.
    mAlive = std::make_shared<bool>(true);
    mDelegate.reset();
    mLoadedEnoughToDeepLink = false;
    mLinkToProcess = false;
    mUrlReceived = u"";
    mQueryParameters = QueryParameters();
    mHeldJump.reset();
    mBranchInUse = false;
    mNotificationSetupComplete = false;
    mNotificationToProcess = false;
    mPendingNotification.reset();
    mNotificationRetries = 0;
}

}  // namespace app
