/*
 * Creates an account with two requests in a row: createUser with address and password, then
 * updateDisplayName with the name. The first success notes the address in mCreatedWithoutName and
 * starts the synchronisation before the second request goes out. The second success clears the
 * note, tells the container and closes the screen. If the second fails, the note stays, and
 * signUpPressed uses it to go on from the name. A tap on the button passes checkData first in
 * either case.
 */
#include "accountscreens/UserAccountSignUpViewController.h"

#include "ApplicationCommon/Extensions/StringExtensions.h"
#include "ios/AppLibraryIOS.h"

#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"

namespace app {

using common::CommonStringId;

UserAccountSignUpViewController::UserAccountSignUpViewController() { accessibilityIdentifier = "accountSignUp"; }

void UserAccountSignUpViewController::viewDidLoad() {
    UserAccountBaseViewController::viewDidLoad();
    fullNameField = addField("fullNameField", text(CommonStringId::ACCOUNT_FULL_NAME));
    emailAddressField = addField("emailAddressField", text(CommonStringId::ACCOUNT_EMAIL_ADDRESS));
    passwordField = addField("passwordField", text(CommonStringId::ACCOUNT_PASSWORD), true);
    confirmPassword = addField("confirmPassword", text(CommonStringId::ACCOUNT_CONFIRM_PASSWORD), true);
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    addButton("signUpButton", text(CommonStringId::ACCOUNT_SIGN_UP_BUTTON), [weak] {
        if (auto screen = std::static_pointer_cast<UserAccountSignUpViewController>(weak.lock())) screen->signUpPressed();
    });
    navigationItem().title = text(CommonStringId::ACCOUNT_SIGN_UP_BUTTON);
    setCustomBackButton([weak] {
        if (auto screen = std::static_pointer_cast<UserAccountSignUpViewController>(weak.lock())) screen->backButtonPressedReturn();
    });
}

void UserAccountSignUpViewController::signUpPressed() {
    if (!checkData()) return;
    // The name alone is sent only when this screen created an account, the field still holds
    // exactly that address and an account is signed in. The optional is tested before it is read.
    // With another address typed in, signUpUser runs, and its success replaces the noted address.
    if (mCreatedWithoutName && *mCreatedWithoutName == emailAddressField->text() &&
        UserAccount::hasSignedInAccount(remote())) {
        updateUserDisplayName(fullNameField->text());
        return;
    }
    signUpUser();
}

// The checks form one chain that ends at the first failure, so the reader gets one message at a
// time. They also apply when only the name is to be sent again, although the password is not used
// then.
bool UserAccountSignUpViewController::checkData() {
    std::optional<common::String> message;
    const common::String password = passwordField->text();
    if (fullNameField->text().isEmpty()) {
        message = text(CommonStringId::ACCOUNT_MESSAGE_ENTER_NAME);
    } else if (!ios::AppLibraryIOS::isValidEmailAddress(emailAddressField->text())) {
        message = text(CommonStringId::ACCOUNT_MESSAGE_ENTER_VALID_EMAIL);
    } else if (StringExtensions::characterCount(password) < 6) {
        // Five characters are refused and six pass. Both fields are emptied, since the
        // confirmation belonged to the refused password.
        message = text(CommonStringId::ACCOUNT_MESSAGE_ENTER_VALID_PASSWORD);
        passwordField->setText(u"");
        confirmPassword->setText(u"");
    } else if (password != confirmPassword->text()) {
        message = text(CommonStringId::ACCOUNT_MESSAGE_PASSWORDS_NOT_MATCHING);
        // Only the confirmation is emptied: the password itself passed the length check and can
        // stay.
        confirmPassword->setText(u"");
    }
    if (!message) return true;
    displayErrorAlert(*message, text(CommonStringId::ACCOUNT_SIGN_UP_TITLE));
    return false;
}

void UserAccountSignUpViewController::signUpUser() {
    const common::String title = text(CommonStringId::ACCOUNT_SIGN_UP_TITLE);
    const common::String failure =
        joined(CommonStringId::ACCOUNT_MESSAGE_SIGN_UP_ERROR, CommonStringId::ACCOUNT_MESSAGE_CHECK_INTERNET);
    // Read once at the tap, so that the address noted on success is the one that was sent,
    // whatever the field holds when the answer comes.
    const common::String email = emailAddressField->text();
    const std::uint64_t request = beginRequest(failure, title);
    remote().createUser(
        email, passwordField->text(),
        answerFor<UserAccountSignUpViewController>(
            request, [title, failure, email](UserAccountSignUpViewController& screen, const common::String& userId,
                                             const RemoteDBDelegate::Error& error, std::int64_t code) {
                if (!error) {
                    // Noted before userSignedUp sends the name, so that the address is already in
                    // place if that request fails.
                    screen.mCreatedWithoutName = email;
                    screen.userSignedUp(userId);
                    return;
                }
                KAV_LOG_INFO("signUpUser error: code " + std::to_string(code));
                // A code not handled below keeps this general text with the advice on the
                // connection.
                common::String message = failure;
                if (code == DBErrors::InvalidEmail) message = screen.text(CommonStringId::ACCOUNT_MESSAGE_ENTER_VALID_EMAIL);
                if (code == DBErrors::EmailAlreadyInUse) {
                    message = screen.text(CommonStringId::ACCOUNT_MESSAGE_EMAIL_ALREADY_IN_USE);
                }
                if (code == DBErrors::WeakPassword) message = screen.text(CommonStringId::ACCOUNT_MESSAGE_ENTER_VALID_PASSWORD);
                if (code == DBErrors::OperationNotAllowed) {
                    // This is the one message that carries the service's own error text, added
                    // after a space.
                    message = screen.joined(CommonStringId::ACCOUNT_MESSAGE_SIGN_UP_ERROR,
                                            CommonStringId::ACCOUNT_MESSAGE_DATABASE_ERROR) +
                              u" " + error.value_or(u"");
                }
                screen.displayErrorAlert(message, title);
            }));
}

void UserAccountSignUpViewController::userSignedUp(const common::String& userId) {
    (void)userId;
    KAV_LOG_INFO("signUpUser successful");
    // A missing container only skips the synchronisation; the name is sent all the same. It is
    // read from the field now, after createUser has answered, not at the tap.
    if (auto handler = segueHandler.lock()) handler->synchronizeAnnotations(true);
    updateUserDisplayName(fullNameField->text());
}

void UserAccountSignUpViewController::updateUserDisplayName(const common::String& displayName) {
    const common::String title = text(CommonStringId::ACCOUNT_SIGN_UP_TITLE);
    const common::String failure = text(CommonStringId::ACCOUNT_MESSAGE_SIGN_UP_ERROR);
    // The name request takes a number of its own; the one from signUpUser belongs to the answer of
    // createUser.
    const std::uint64_t request = beginRequest(failure, title);
    remote().updateDisplayName(
        displayName, answerFor<UserAccountSignUpViewController>(
                         request, [title, failure](UserAccountSignUpViewController& screen,
                                                   const RemoteDBDelegate::Error& error, std::int64_t) {
                             auto handler = screen.segueHandler.lock();
                             // On an error mCreatedWithoutName is left set and the screen stays
                             // open, which is what lets the next tap come back to this method
                             // without calling createUser.
                             if (error) {
                                 // The account stays signed in; the container can show it.
                                 if (handler) handler->loggedIn();
                                 screen.displayErrorAlert(failure, title);
                                 return;
                             }
                             KAV_LOG_INFO("updateUserDisplayName successful");
                             screen.mCreatedWithoutName.reset();
                             // The container is told if it still exists; the screen closes with or
                             // without it.
                             if (handler) handler->loggedIn();
                             screen.close();
                         }));
}

}  // namespace app
