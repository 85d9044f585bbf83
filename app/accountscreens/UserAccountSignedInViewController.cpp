#include "accountscreens/UserAccountSignedInViewController.h"

#include "annotations/AnnotationManager.h"
#include "annotations/AnnotationSyncNotices.h"
#include "context/Constants.h"
#include "platform/core/MainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"

#include "common/config/CommonStringId.h"
#include "platform/ui/AlertController.h"

namespace app {

using common::CommonStringId;

UserAccountSignedInViewController::UserAccountSignedInViewController() { accessibilityIdentifier = "accountSignedIn"; }

void UserAccountSignedInViewController::viewDidLoad() {
    UserAccountBaseViewController::viewDidLoad();
    addHeading("nameField", common::String(u""));
    addText("emailAddressField", common::String(u""));
    addText("commentsField", text(CommonStringId::ACCOUNT_LOGGED_IN_PAGE_INFO));
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto page = [weak] { return std::static_pointer_cast<UserAccountSignedInViewController>(weak.lock()); };
    mSyncStatus = platform::NotificationObservation(
        platform::NotificationCenter::defaultCenter(), AnnotationSyncNotices::SyncStatusNotification,
        [page](const platform::Notification&) {
            platform::runOnMainThread([page] {
                if (auto screen = page()) screen->setSyncStatus();
            });
        });
    addButton("changeProfileButton", text(CommonStringId::ACCOUNT_CHANGE_PROFILE), [page] {
        if (auto screen = page()) screen->changeProfilePressed();
    }, false);
    addButton("changePasswordButton", text(CommonStringId::ACCOUNT_CHANGE_PASSWORD), [page] {
        if (auto screen = page()) screen->changePasswordPressed();
    }, false);
    addButton("signOutButton", text(CommonStringId::ACCOUNT_SIGN_OUT_BUTTON), [page] {
        if (auto screen = page()) screen->signOutPressed();
    });
    // Under the buttons: its text changes as changes are sent, which must not move a button
    // under the reader's pointer.
    addText("syncStatusField", AnnotationManager::sharedInstance().syncStatus().line());
    addText("sessionField", common::String(u""));
    navigationItem().title = text(CommonStringId::ACCOUNT_PAGE_TITLE);
}

void UserAccountSignedInViewController::viewWillAppear(bool animated) {
    setUserInfo();
    UserAccountBaseViewController::viewWillAppear(animated);
}

void UserAccountSignedInViewController::changeProfilePressed() {
    if (auto handler = segueHandler.lock()) handler->segueToNext(Constants::UserChangeProfileSegue);
}

void UserAccountSignedInViewController::changePasswordPressed() {
    if (auto handler = segueHandler.lock()) handler->segueToNext(Constants::UserChangePasswordSegue);
}

void UserAccountSignedInViewController::signOutPressed() { confirmSignOutUser(); }

void UserAccountSignedInViewController::setUserInfo() {
    const UserAccount::UserInfo info = getUserInfo();
    setRowText("nameField", info.name);
    setRowText("emailAddressField", info.email);
    setSyncStatus();
    setSessionKeeping();
}

void UserAccountSignedInViewController::setSessionKeeping() {
    platform::UserDefaults& defaults = platform::standardUserDefaults();
    const common::String told{std::u16string(PREF_SESSION_NOT_KEPT_TOLD)};
    const std::optional<bool> kept = remote().isSessionKept();
    if (kept == true) {
        defaults.remove(told);
        setRowText("sessionField", common::String(u""));
        return;
    }
    // Once said, the line stays on this page while it is open, and is not said again.
    if (kept != false || defaults.getText(told)) return;
    setRowText("sessionField", text(CommonStringId::ACCOUNT_MESSAGE_SESSION_NOT_KEPT));
    defaults.set(told, common::String(u"told"));
    defaults.synchronize();
}

void UserAccountSignedInViewController::setSyncStatus() {
    setRowText("syncStatusField", AnnotationManager::sharedInstance().syncStatus().line());
}

void UserAccountSignedInViewController::confirmSignOutUser() {
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = text(CommonStringId::ACCOUNT_SIGN_OUT_BUTTON);
    alert->message = text(CommonStringId::ACCOUNT_SIGN_OUT_CONFIRMATION);
    alert->accessibilityIdentifier = "signOutConfirmation";
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    alert->actions.push_back({text(CommonStringId::ACCOUNT_SIGN_OUT_BUTTON), platform::AlertController::ActionStyle::Default,
                              [weak] {
                                  auto screen = std::static_pointer_cast<UserAccountSignedInViewController>(weak.lock());
                                  if (screen) screen->signOutUser();
                              }});
    alert->actions.push_back({text(CommonStringId::BUTTON_CANCEL), platform::AlertController::ActionStyle::Cancel, {}});
    present(alert, true);
}

void UserAccountSignedInViewController::signOutUser() {
    if (!remote().signOutUser()) {
        // A refused sign-out is said, not left silent.
        displayErrorAlert(text(CommonStringId::ACCOUNT_MESSAGE_CHECK_INTERNET), text(CommonStringId::ACCOUNT_SIGN_OUT_BUTTON));
        return;
    }
    if (auto handler = segueHandler.lock()) handler->loggedIn();
}

}  // namespace app
