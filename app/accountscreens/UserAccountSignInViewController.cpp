/*
 * Builds the sign-in page and sends its two requests: the sign-in and the password-reset e-mail. A
 * tap on the sign-in button passes checkData before signInUser hands the field texts to remote().
 * The answer goes to this screen while it exists, otherwise straight to the container. A success
 * calls synchronizeAnnotations(true) and then loggedIn() on the container on either way; only the
 * first way also closes the screen. The fields are created in viewDidLoad, so no check or request
 * can run before it.
 */
#include "accountscreens/UserAccountSignInViewController.h"

#include "annotations/AnnotationSyncNotices.h"
#include "ios/AppLibraryIOS.h"

#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"

namespace app {

using common::CommonStringId;

UserAccountSignInViewController::UserAccountSignInViewController() { accessibilityIdentifier = "accountSignIn"; }

void UserAccountSignInViewController::viewDidLoad() {
    UserAccountBaseViewController::viewDidLoad();
    emailAddressField = addField("emailAddressField", text(CommonStringId::ACCOUNT_EMAIL_ADDRESS));
    passwordField = addField("passwordField", text(CommonStringId::ACCOUNT_PASSWORD), true);
    // The service ended the session for a new address: the reader signs in with that one.
    if (const auto why = remote().lastSessionEnd(); AnnotationSyncNotices::addressChanged(why)) {
        emailAddressField->setText(why.newEmail);
    }
    // The callbacks hold the screen weakly, so a button does not keep it alive. A tap that arrives
    // once the screen is gone gets a null pointer and does nothing.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto page = [weak] { return std::static_pointer_cast<UserAccountSignInViewController>(weak.lock()); };
    addButton("signInButton", text(CommonStringId::ACCOUNT_SIGN_IN_BUTTON), [page] {
        if (auto screen = page()) screen->signInPressed();
    });
    addButton("forgotPasswordButton", text(CommonStringId::ACCOUNT_FORGOT_PASSWORD), [page] {
        if (auto screen = page()) screen->forgotPasswordPressed();
    }, false);
    navigationItem().title = text(CommonStringId::ACCOUNT_SIGN_IN_BUTTON);
    setCustomBackButton([weak] {
        if (auto screen = std::static_pointer_cast<UserAccountSignInViewController>(weak.lock())) screen->backButtonPressedReturn();
    });
}

void UserAccountSignInViewController::signInPressed() {
    if (checkData()) signInUser();
}

bool UserAccountSignInViewController::checkData() {
    // A bad address and an empty password share one message. The password's length is not looked
    // at here, so a short one is still sent and judged by the service.
    if (!ios::AppLibraryIOS::isValidEmailAddress(emailAddressField->text()) || passwordField->text().isEmpty()) {
        displayErrorAlert(text(CommonStringId::ACCOUNT_MESSAGE_ENTER_EMAIL_AND_PASSWORD),
                          text(CommonStringId::ACCOUNT_SIGN_IN_TITLE));
        return false;
    }
    return true;
}

void UserAccountSignInViewController::signInUser() {
    const common::String title = text(CommonStringId::ACCOUNT_SIGN_IN_TITLE);
    const common::String failure =
        joined(CommonStringId::ACCOUNT_MESSAGE_SIGN_IN_ERROR, CommonStringId::ACCOUNT_MESSAGE_CHECK_INTERNET);
    const std::uint64_t request = beginRequest(failure, title);
    // `title` and `failure` are copied into the callback, because the answer may come after this
    // method has returned and its locals are gone.
    auto answer = answerFor<UserAccountSignInViewController>(
            request, [title, failure](UserAccountSignInViewController& screen, const common::String& userId,
                                      const RemoteDBDelegate::Error& error, std::int64_t code) {
                if (!error) {
                    screen.userSignedIn(userId);
                    return;
                }
                KAV_LOG_INFO("signInUser error: code " + std::to_string(code));
                // These three codes get one common text, which does not say whether the address or
                // the password was wrong. Any other code gets the general failure text with the
                // advice on the connection.
                const bool refused = code == DBErrors::UserNotFound || code == DBErrors::WrongPassword ||
                                     code == DBErrors::InvalidEmail;
                screen.displayErrorAlert(
                    refused ? screen.text(CommonStringId::ACCOUNT_MESSAGE_INCORRECT_EMAIL_PASSWORD) : failure, title);
            });
    // A reader who went back before the answer is still signed in by a success: the container
    // shows it and the annotations synchronise.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    // The container is reached through a weak pointer of its own, since the callback cannot read
    // segueHandler from a screen that no longer exists.
    std::weak_ptr<UserAccountSegueHandler> handler = segueHandler;
    remote().signInUser(emailAddressField->text(), passwordField->text(),
                        [answer, weak, handler](const common::String& userId, const RemoteDBDelegate::Error& error,
                                                std::int64_t code) {
                            // With the screen gone, an error is dropped, as there is no page left
                            // to show it on, and a success needs no close().
                            if (!weak.expired()) return answer(userId, error, code);
                            auto container = handler.lock();
                            if (error || !container) return;
                            KAV_LOG_INFO("signInUser successful after the screen closed");
                            container->synchronizeAnnotations(true);
                            container->loggedIn();
                        });
}

void UserAccountSignInViewController::userSignedIn(const common::String& userId) {
    (void)userId;
    // The address and the id stay out of the log.
    KAV_LOG_INFO("signInUser successful");
    auto handler = segueHandler.lock();
    // Without a container nothing follows the sign-in here, not even close().
    if (!handler) return;
    handler->synchronizeAnnotations(true);
    handler->loggedIn();
    close();
}

void UserAccountSignInViewController::forgotPasswordPressed() {
    // The reset needs the address alone, so checkData, which also asks for a password, is not
    // used.
    if (!ios::AppLibraryIOS::isValidEmailAddress(emailAddressField->text())) {
        displayErrorAlert(text(CommonStringId::ACCOUNT_MESSAGE_ENTER_VALID_EMAIL), text(CommonStringId::ACCOUNT_SIGN_IN_TITLE));
        return;
    }
    sendPasswordResetEmail(emailAddressField->text());
}

}  // namespace app
