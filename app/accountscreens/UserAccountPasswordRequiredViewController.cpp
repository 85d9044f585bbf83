#include "accountscreens/UserAccountPasswordRequiredViewController.h"

#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"
#include "platform/ui/AlertController.h"

namespace app {

using common::CommonStringId;

UserAccountPasswordRequiredViewController::UserAccountPasswordRequiredViewController() {
    accessibilityIdentifier = "accountPasswordRequired";
}

void UserAccountPasswordRequiredViewController::viewDidLoad() {
    UserAccountBaseViewController::viewDidLoad();
    userPasswordField = addField("userPasswordField", text(CommonStringId::ACCOUNT_PASSWORD), true);
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto page = [weak] { return std::static_pointer_cast<UserAccountPasswordRequiredViewController>(weak.lock()); };
    addButton("submitButton", text(CommonStringId::BUTTON_SUBMIT), [page] {
        if (auto screen = page()) screen->submitButtonPressed();
    });
    addButton("forgotPasswordButton", text(CommonStringId::ACCOUNT_FORGOT_PASSWORD), [page] {
        if (auto screen = page()) screen->forgotPasswordPressed();
    }, false);
    setCustomBackButton([page] {
        if (auto screen = page()) screen->backButtonPressedReturn();
    });
}

void UserAccountPasswordRequiredViewController::submitButtonPressed() { changeEmail(); }

void UserAccountPasswordRequiredViewController::forgotPasswordPressed() { sendPasswordResetEmail(getUserInfo().email); }

void UserAccountPasswordRequiredViewController::changeEmail() {
    const common::String title = text(CommonStringId::ACCOUNT_CHANGE_PROFILE);
    const common::String failure =
        joined(CommonStringId::ACCOUNT_MESSAGE_CHANGE_PROFILE_ERROR, CommonStringId::ACCOUNT_MESSAGE_CHECK_INTERNET);
    const std::uint64_t request = beginRequest(failure, title);
    remote().updateEmailAddress(
        emailAddress, userPasswordField->text(),
        answerFor<UserAccountPasswordRequiredViewController>(
            request, [title, failure](UserAccountPasswordRequiredViewController& screen,
                                      const RemoteDBDelegate::Error& error, std::int64_t code) {
                if (!error) {
                    if (screen.userName.isEmpty()) {
                        screen.tellLinkSent();
                    } else {
                        screen.updateUserDisplayName(screen.userName);
                    }
                    return;
                }
                KAV_LOG_INFO("updateEmailAddress error: code " + std::to_string(code));
                common::String message = failure;
                if (code == DBErrors::EmailAlreadyInUse) {
                    message = screen.text(CommonStringId::ACCOUNT_MESSAGE_EMAIL_ALREADY_IN_USE);
                } else if (code == DBErrors::InvalidEmail) {
                    message = screen.text(CommonStringId::ACCOUNT_MESSAGE_ENTER_VALID_EMAIL);
                } else if (code == DBErrors::WrongPassword) {
                    message = screen.text(CommonStringId::ACCOUNT_MESSAGE_INCORRECT_EMAIL_PASSWORD);
                }
                screen.displayErrorAlert(message, title);
            }));
}

void UserAccountPasswordRequiredViewController::updateUserDisplayName(const common::String& displayName) {
    const common::String title = text(CommonStringId::ACCOUNT_CHANGE_PROFILE);
    const common::String failure =
        joined(CommonStringId::ACCOUNT_MESSAGE_CHANGE_PROFILE_ERROR, CommonStringId::ACCOUNT_MESSAGE_CHECK_INTERNET);
    const std::uint64_t request = beginRequest(failure, title);
    remote().updateDisplayName(
        displayName, answerFor<UserAccountPasswordRequiredViewController>(
                         request, [title, failure](UserAccountPasswordRequiredViewController& screen,
                                                   const RemoteDBDelegate::Error& error, std::int64_t code) {
                             if (error) {
                                 KAV_LOG_INFO("updateUserDisplayName error: code " + std::to_string(code));
                                 screen.displayErrorAlert(failure, title);
                                 return;
                             }
                             screen.tellLinkSent();
                         }));
}

void UserAccountPasswordRequiredViewController::tellLinkSent() {
    presentNotice(text(CommonStringId::ACCOUNT_CHANGE_PROFILE), text(CommonStringId::ACCOUNT_MESSAGE_CHANGE_EMAIL_LINK_SENT),
                  "accountLinkSent", [this] { onProfileChangeSuccess(); });
}

void UserAccountPasswordRequiredViewController::onProfileChangeSuccess() {
    if (auto handler = segueHandler.lock()) {
        handler->loggedIn();
        handler->returnToContainer();
    }
}

}  // namespace app
