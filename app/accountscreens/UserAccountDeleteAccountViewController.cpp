#include "accountscreens/UserAccountDeleteAccountViewController.h"

#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"
#include "platform/ui/AlertController.h"

namespace app {

using common::CommonStringId;

UserAccountDeleteAccountViewController::UserAccountDeleteAccountViewController() {
    accessibilityIdentifier = "accountDeleteAccount";
}

void UserAccountDeleteAccountViewController::viewDidLoad() {
    UserAccountBaseViewController::viewDidLoad();
    navigationItem().title = text(CommonStringId::ACCOUNT_DELETE_ACCOUNT_TITLE);
    addText("deleteWarningLabel", text(CommonStringId::ACCOUNT_DELETE_ACCOUNT_INFO));
    passwordControl = addField("passwordControl", text(CommonStringId::ACCOUNT_PASSWORD), true);
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto page = [weak] { return std::static_pointer_cast<UserAccountDeleteAccountViewController>(weak.lock()); };
    addButton("deleteAccountButton", text(CommonStringId::ACCOUNT_DELETE_ACCOUNT_BUTTON), [page] {
        if (auto screen = page()) screen->deleteAccountPressed();
    });
    addButton("forgotPasswordButton", text(CommonStringId::ACCOUNT_FORGOT_PASSWORD), [page] {
        if (auto screen = page()) screen->forgotPasswordPressed();
    }, false);
    setCustomBackButton([page] {
        if (auto screen = page()) screen->backButtonPressedReturn();
    });
}

void UserAccountDeleteAccountViewController::deleteAccountPressed() { deleteAccount(); }

void UserAccountDeleteAccountViewController::forgotPasswordPressed() { sendPasswordResetEmail(getUserInfo().email); }

void UserAccountDeleteAccountViewController::deleteAccount() {
    const common::String title = text(CommonStringId::ACCOUNT_DELETE_ACCOUNT_TITLE);
    const common::String failure =
        joined(CommonStringId::ACCOUNT_MESSAGE_DELETE_ACCOUNT_ERROR, CommonStringId::ACCOUNT_MESSAGE_CHECK_INTERNET);
    const std::uint64_t request = beginRequest(failure, title);
    remote().deleteUser(
        passwordControl->text(), AuthenticatedUsersPath,
        answerFor<UserAccountDeleteAccountViewController>(
            request, [title, failure](UserAccountDeleteAccountViewController& screen,
                                      const RemoteDBDelegate::Error& error, std::int64_t code) {
                if (!error) {
                    screen.deleteSuccessful();
                    return;
                }
                KAV_LOG_INFO("deleteAccount error: code " + std::to_string(code));
                // A wrong password stops before anything is removed; any later failure may have
                // removed the online data already: said, and the deletion can be tried again.
                common::String message = failure;
                if (code != DBErrors::WrongPassword && code != DBErrors::UserNotFound) {
                    message = failure + u"\n\n" + screen.text(CommonStringId::ACCOUNT_DELETE_ACCOUNT_INFO);
                }
                screen.displayErrorAlert(message, title);
            }));
}

void UserAccountDeleteAccountViewController::deleteSuccessful() {
    presentNotice(text(CommonStringId::ACCOUNT_DELETE_ACCOUNT_TITLE),
                  text(CommonStringId::ACCOUNT_MESSAGE_DELETE_ACCOUNT_SUCCESS), "accountDeleted", [this] { onProfileChangeSuccess(); });
}

void UserAccountDeleteAccountViewController::onProfileChangeSuccess() {
    if (auto handler = segueHandler.lock()) {
        handler->loggedIn();
        handler->returnToContainer();
    }
}

}  // namespace app
