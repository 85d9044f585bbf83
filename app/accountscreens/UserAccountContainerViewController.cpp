#include "accountscreens/UserAccountContainerViewController.h"

#include "accountscreens/UserAccountChangePasswordViewController.h"
#include "accountscreens/UserAccountChangeProfileViewController.h"
#include "accountscreens/UserAccountSignInViewController.h"
#include "accountscreens/UserAccountSignUpViewController.h"
#include "accountscreens/UserAccountSignedInViewController.h"
#include "accountscreens/UserAccountViewController.h"
#include "annotations/AnnotationManager.h"
#include "annotations/AnnotationSyncNotices.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"

#include "common/config/CommonStringId.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"

namespace app {

UserAccountContainerViewController::UserAccountContainerViewController() {
    accessibilityIdentifier = "accountContainer";
    navigationItem().title = rizezivor->getString(common::CommonStringId::ACCOUNT_PAGE_TITLE);
}

std::shared_ptr<UserAccountSegueHandler> UserAccountContainerViewController::handler() {
    return std::dynamic_pointer_cast<UserAccountSegueHandler>(shared_from_this());
}

void UserAccountContainerViewController::viewDidLoad() {
    UserAccountBaseViewController::viewDidLoad();
    // The back button leaves the account screens for the reading screen.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    setCustomBackButton([weak] {
        if (auto screen = std::static_pointer_cast<UserAccountContainerViewController>(weak.lock())) {
            screen->backButtonPressed();
        }
    });
    mSignedOutByService = platform::NotificationObservation(
        platform::NotificationCenter::defaultCenter(), Constants::SignedOutByServiceNotification,
        [weak](const platform::Notification&) {
            platform::runOnMainThread([weak] {
                if (auto screen = std::static_pointer_cast<UserAccountContainerViewController>(weak.lock())) {
                    screen->signedOutByService();
                }
            });
        });
    mOtherAccountAnnotations = platform::NotificationObservation(
        platform::NotificationCenter::defaultCenter(), AnnotationSyncNotices::OtherAccountAnnotationsNotification,
        [weak](const platform::Notification& notification) {
            auto found = notification.userInfo.find(AnnotationSyncNotices::CountKey);
            const auto count = found == notification.userInfo.end() ? std::nullopt : found->second.integer();
            if (!count || *count <= 0) return;
            platform::runOnMainThread([weak, count = static_cast<std::size_t>(*count)] {
                if (auto screen = std::static_pointer_cast<UserAccountContainerViewController>(weak.lock())) {
                    screen->askAboutOtherAccountAnnotations(count);
                }
            });
        });
    // A question that came while no account screen was open is asked now.
    if (const std::size_t waiting = AnnotationManager::sharedInstance().otherAccountAnnotationsToAsk(); waiting > 0) {
        platform::mainQueue().post([weak, waiting] {
            if (auto screen = std::static_pointer_cast<UserAccountContainerViewController>(weak.lock())) {
                screen->askAboutOtherAccountAnnotations(waiting);
            }
        });
    }
    mEntryPage = std::make_shared<UserAccountViewController>();
    mSignedInPage = std::make_shared<UserAccountSignedInViewController>();
    for (const auto& page : {std::static_pointer_cast<UserAccountBaseViewController>(mEntryPage),
                             std::static_pointer_cast<UserAccountBaseViewController>(mSignedInPage)}) {
        page->segueHandler = handler();
        page->setParent(shared_from_this());
        page->loadViewIfNeeded();
    }
    loggedIn();
}

void UserAccountContainerViewController::viewWillAppear(bool animated) {
    UserAccountBaseViewController::viewWillAppear(animated);
    // Back from a pushed screen: the signed-in page shows the account as it is now.
    if (mSignedInShown && mSignedInPage) mSignedInPage->setUserInfo();
}

void UserAccountContainerViewController::segueToNext(const common::String& identifier) {
    std::shared_ptr<UserAccountBaseViewController> next;
    if (identifier == Constants::UserAccountSignInSegue) {
        next = std::make_shared<UserAccountSignInViewController>();
    } else if (identifier == Constants::UserAccountSignUpSegue) {
        next = std::make_shared<UserAccountSignUpViewController>();
    } else if (identifier == Constants::UserChangePasswordSegue) {
        next = std::make_shared<UserAccountChangePasswordViewController>();
    } else if (identifier == Constants::UserChangeProfileSegue) {
        next = std::make_shared<UserAccountChangeProfileViewController>();
    }
    auto navigation = navigationController();
    if (!next || !navigation) return;
    next->segueHandler = handler();
    navigation->pushViewController(next, true);
}

void UserAccountContainerViewController::loggedIn() {
    mSignedInShown = UserAccount::hasSignedInAccount(remoteDatabase());
    if (mSignedInShown && mSignedInPage) mSignedInPage->setUserInfo();
    if (!mSignedInShown && mEntryPage) {
        mEntryPage->setSessionEnd();
        mEntryPage->setRevocations();
    }
    showPage();
    if (mSignedInShown) synchronizeAnnotations(false);
}

void UserAccountContainerViewController::signedOutByService() {
    if (!mSignedInShown) return;
    returnToContainer();
    loggedIn();
    displayErrorAlert(AnnotationSyncNotices::signedOutReason(remoteDatabase().lastSessionEnd()));
}

void UserAccountContainerViewController::synchronizeAnnotations(bool resetLastSync) {
    if (annotationSync) {
        annotationSync(resetLastSync);
        return;
    }
    auto& annotations = AnnotationManager::sharedInstance();
    if (resetLastSync) annotations.resetLastSyncDateTime();
    annotations.synchronizeAnnotationsWithServerDatabase();
}

void UserAccountContainerViewController::askAboutOtherAccountAnnotations(std::size_t count) {
    if (mOtherAccountAsked) return;
    mOtherAccountAsked = true;
    std::function<void(bool)> answer = otherAccountAnswer;
    if (!answer) answer = [](bool add) { AnnotationManager::sharedInstance().answerOtherAccountAnnotations(add); };
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = text(common::CommonStringId::ACCOUNT_PAGE_TITLE);
    alert->message = AnnotationSyncNotices::otherAccountQuestion(count);
    alert->accessibilityIdentifier = "otherAccountAnnotations";
    alert->actions.push_back({text(common::CommonStringId::ANNOTATION_BUTTON_KEEP_ON_DEVICE),
                              platform::AlertController::ActionStyle::Cancel, [answer] { answer(false); }});
    alert->actions.push_back({text(common::CommonStringId::ANNOTATION_BUTTON_ADD_TO_ACCOUNT),
                              platform::AlertController::ActionStyle::Default, [answer] { answer(true); }});
    present(alert, true);
}

RemoteDBDelegate& UserAccountContainerViewController::remoteDatabase() {
    return remoteOverride ? *remoteOverride : rizezivor->getDatabaseManager();
}

void UserAccountContainerViewController::returnToContainer() {
    auto navigation = navigationController();
    if (!navigation) return;
    std::vector<std::shared_ptr<platform::Screen>> stack;
    for (const auto& screen : navigation->viewControllers()) {
        stack.push_back(screen);
        if (screen.get() == this) break;
    }
    navigation->setViewControllers(stack, true);
}

std::shared_ptr<platform::Screen> UserAccountContainerViewController::shownChildScreen() const {
    if (mSignedInShown) return mSignedInPage;
    return mEntryPage;
}

bool UserAccountContainerViewController::didGoBack() {
    auto navigation = navigationController();
    if (!navigation || navigation->topViewController().get() != this) return false;
    backButtonPressed();
    return true;
}

void UserAccountContainerViewController::backButtonPressed() {
    auto keep = shared_from_this();
    backButtonPressedReturn();
    if (onLeave) onLeave();
}

}  // namespace app
