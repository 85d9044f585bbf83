/*
 * Lets a signed-in reader replace the password, or ask for a reset e-mail instead. The main button
 * checks the new password locally and only then sends it with the current one; success tells the
 * segue handler and closes the screen, while a failure leaves it open for another try. Both
 * buttons use the base class's single request, so neither can start while the other's waits.
 */
#include "accountscreens/UserAccountChangePasswordViewController.h"

#include "ApplicationCommon/Extensions/StringExtensions.h"

#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"

namespace app {

using common::CommonStringId;

UserAccountChangePasswordViewController::UserAccountChangePasswordViewController() {
    accessibilityIdentifier = "accountChangePassword";
}

// The field pointers are set here, so the methods that read them need the view loaded first.
void UserAccountChangePasswordViewController::viewDidLoad() {
    UserAccountBaseViewController::viewDidLoad();
    currentPasswordField = addField("currentPasswordField", text(CommonStringId::ACCOUNT_CURRENT_PASSWORD), true);
    newPasswordField = addField("newPasswordField", text(CommonStringId::ACCOUNT_NEW_PASSWORD), true);
    confirmNewPasswordField = addField("confirmNewPasswordField", text(CommonStringId::ACCOUNT_CONFIRM_NEW_PASSWORD), true);
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    // The buttons' actions are stored in this screen's own rows, so a strong pointer in them would
    // keep the screen alive for ever.
    auto page = [weak] { return std::static_pointer_cast<UserAccountChangePasswordViewController>(weak.lock()); };
    // As the only main button, this is also what Enter in any of the three fields runs.
    addButton("changePasswordButton", text(CommonStringId::ACCOUNT_CHANGE_PASSWORD), [page] {
        if (auto screen = page()) screen->changePasswordPressed();
    });
    addButton("forgotPasswordButton", text(CommonStringId::ACCOUNT_FORGOT_PASSWORD), [page] {
        if (auto screen = page()) screen->forgotPasswordPressed();
    }, false);
    navigationItem().title = text(CommonStringId::ACCOUNT_CHANGE_PASSWORD);
    setCustomBackButton([page] {
        if (auto screen = page()) screen->backButtonPressedReturn();
    });
}

void UserAccountChangePasswordViewController::changePasswordPressed() {
    if (checkData()) updatePassword();
}

void UserAccountChangePasswordViewController::forgotPasswordPressed() { sendPasswordResetEmail(getUserInfo().email); }

// Length is tested before equality, so a short password is reported as such even when both entries
// match: "12345" typed twice counts 5, below 6, and clears both new fields. A mismatch clears only
// the confirmation. The current password is not checked here.
bool UserAccountChangePasswordViewController::checkData() {
    const common::String password = newPasswordField->text();
    if (StringExtensions::characterCount(password) < 6) {
        newPasswordField->setText(u"");
        confirmNewPasswordField->setText(u"");
        displayErrorAlert(text(CommonStringId::ACCOUNT_MESSAGE_ENTER_VALID_PASSWORD));
        return false;
    }
    if (password != confirmNewPasswordField->text()) {
        confirmNewPasswordField->setText(u"");
        displayErrorAlert(text(CommonStringId::ACCOUNT_MESSAGE_PASSWORDS_NOT_MATCHING));
        return false;
    }
    return true;
}

void UserAccountChangePasswordViewController::updatePassword() {
    const common::String title = text(CommonStringId::ACCOUNT_CHANGE_PASSWORD);
    const common::String failure =
        joined(CommonStringId::ACCOUNT_MESSAGE_CHANGE_PASSWORD_ERROR, CommonStringId::ACCOUNT_MESSAGE_CHECK_INTERNET);
    // The request begins before the call, so that even an immediate answer finds its number
    // awaited.
    const std::uint64_t request = beginRequest(failure, title);
    remote().updatePassword(
        newPasswordField->text(), currentPasswordField->text(),
        answerFor<UserAccountChangePasswordViewController>(
            request, [title, failure](UserAccountChangePasswordViewController& screen,
                                      const RemoteDBDelegate::Error& error, std::int64_t code) {
                if (error) {
                    KAV_LOG_INFO("updatePassword error: code " + std::to_string(code));
                    screen.displayErrorAlert(failure, title);
                    return;
                }
                // The handler is told before the screen is popped; if it no longer exists, the
                // screen still closes.
                if (auto handler = screen.segueHandler.lock()) handler->loggedIn();
                screen.close();
            }));
}

}  // namespace app
