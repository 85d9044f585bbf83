#include "accountscreens/UserAccountViewController.h"

#include "annotations/AnnotationSyncNotices.h"
#include "context/Constants.h"

#include "common/appdef/AppDefinition.h"
#include "common/config/CommonStringId.h"

namespace app {

using common::CommonStringId;

UserAccountViewController::UserAccountViewController() { accessibilityIdentifier = "accountEntry"; }

void UserAccountViewController::viewDidLoad() {
    UserAccountBaseViewController::viewDidLoad();
    addHeading("accountHeading", text(CommonStringId::ACCOUNT_LOGIN_PAGE_HEADING));
    addText("accountInfo", text(CommonStringId::ACCOUNT_LOGIN_PAGE_INFO));
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto page = [weak] { return std::static_pointer_cast<UserAccountViewController>(weak.lock()); };
    addButton("signInButton", text(CommonStringId::ACCOUNT_SIGN_IN_BUTTON), [page] {
        if (auto screen = page()) screen->signInPressed();
    });
    addButton("signUpButton", text(CommonStringId::ACCOUNT_SIGN_UP_BUTTON), [page] {
        if (auto screen = page()) screen->signUpPressed();
    });
    addText("newAddressField", common::String(u""));
    setSessionEnd();
}

void UserAccountViewController::viewWillAppear(bool animated) {
    setSessionEnd();
    UserAccountBaseViewController::viewWillAppear(animated);
}

void UserAccountViewController::setSessionEnd() {
    const RemoteDBDelegate::SessionEnd why = remote().lastSessionEnd();
    setRowText("newAddressField", AnnotationSyncNotices::addressChanged(why)
                                      ? common::AppDefinition::getStringFormat(CommonStringId::ACCOUNT_MESSAGE_NEW_ADDRESS,
                                                                               {why.newEmail})
                                      : common::String(u""));
}

void UserAccountViewController::signInPressed() {
    if (auto handler = segueHandler.lock()) handler->segueToNext(Constants::UserAccountSignInSegue);
}

void UserAccountViewController::signUpPressed() {
    if (auto handler = segueHandler.lock()) handler->segueToNext(Constants::UserAccountSignUpSegue);
}

}  // namespace app
