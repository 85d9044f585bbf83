#include "accountscreens/UserAccountChangeProfileViewController.h"

#include "accountscreens/UserAccountDeleteAccountViewController.h"
#include "accountscreens/UserAccountPasswordRequiredViewController.h"
#include "ios/AppLibraryIOS.h"

#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"
#include "platform/ui/NavigationController.h"

#include <unicode/unistr.h>

namespace app {

using common::CommonStringId;

namespace {

bool equalIgnoringCase(const common::String& a, const common::String& b) {
    icu::UnicodeString left(false, reinterpret_cast<const UChar*>(a.data()), a.length());
    icu::UnicodeString right(false, reinterpret_cast<const UChar*>(b.data()), b.length());
    return left.caseCompare(right, U_FOLD_CASE_DEFAULT) == 0;
}

}  // namespace

UserAccountChangeProfileViewController::UserAccountChangeProfileViewController() {
    accessibilityIdentifier = "accountChangeProfile";
}

void UserAccountChangeProfileViewController::viewDidLoad() {
    UserAccountBaseViewController::viewDidLoad();
    navigationItem().title = text(CommonStringId::ACCOUNT_CHANGE_PROFILE);
    fullNameField = addField("fullNameField", text(CommonStringId::ACCOUNT_FULL_NAME));
    emailAddressField = addField("emailAddressField", text(CommonStringId::ACCOUNT_EMAIL_ADDRESS));
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto page = [weak] { return std::static_pointer_cast<UserAccountChangeProfileViewController>(weak.lock()); };
    addButton("saveChangesButton", text(CommonStringId::ACCOUNT_SAVE_CHANGES_BUTTON), [page] {
        if (auto screen = page()) screen->saveChangesPressed();
    });
    addButton("deleteAccountButton", text(CommonStringId::ACCOUNT_DELETE_ACCOUNT_BUTTON), [page] {
        if (auto screen = page()) screen->deleteAccountPressed();
    }, false);
    const UserAccount::UserInfo info = getUserInfo();
    originalEmail = info.email;
    originalName = info.name;
    emailAddressField->setText(info.email);
    fullNameField->setText(info.name);
    setCustomBackButton([page] {
        if (auto screen = page()) screen->backButtonPressedReturn();
    });
}

void UserAccountChangeProfileViewController::saveChangesPressed() {
    if (checkData()) updateUser();
}

bool UserAccountChangeProfileViewController::checkData() {
    // The validation alert takes the failure text as its title, as the screen always had it.
    const common::String title = text(CommonStringId::ACCOUNT_MESSAGE_CHANGE_PROFILE_ERROR);
    if (fullNameField->text().isEmpty()) {
        displayErrorAlert(text(CommonStringId::ACCOUNT_MESSAGE_ENTER_NAME), title);
        return false;
    }
    if (!ios::AppLibraryIOS::isValidEmailAddress(emailAddressField->text())) {
        displayErrorAlert(text(CommonStringId::ACCOUNT_MESSAGE_ENTER_VALID_EMAIL), title);
        return false;
    }
    return true;
}

void UserAccountChangeProfileViewController::updateUser() {
    const common::String email = emailAddressField->text();
    const common::String name = fullNameField->text();
    if (!equalIgnoringCase(email, originalEmail)) {
        auto next = std::make_shared<UserAccountPasswordRequiredViewController>();
        next->segueHandler = segueHandler;
        next->emailAddress = email;
        next->userName = name == originalName ? common::String(u"") : name;
        if (auto navigation = navigationController()) navigation->pushViewController(next, true);
        return;
    }
    if (name == originalName) {
        onSuccess();
        return;
    }
    updateUserDisplayName(name);
}

void UserAccountChangeProfileViewController::updateUserDisplayName(const common::String& displayName) {
    const common::String title = text(CommonStringId::ACCOUNT_CHANGE_PROFILE);
    const common::String failure =
        joined(CommonStringId::ACCOUNT_MESSAGE_CHANGE_PROFILE_ERROR, CommonStringId::ACCOUNT_MESSAGE_CHECK_INTERNET);
    const std::uint64_t request = beginRequest(failure, title);
    remote().updateDisplayName(
        displayName, answerFor<UserAccountChangeProfileViewController>(
                         request, [title, failure](UserAccountChangeProfileViewController& screen,
                                                   const RemoteDBDelegate::Error& error, std::int64_t code) {
                             if (error) {
                                 KAV_LOG_INFO("updateUserDisplayName error: code " + std::to_string(code));
                                 screen.displayErrorAlert(failure, title);
                                 return;
                             }
                             KAV_LOG_INFO("updateUserDisplayName successful");
                             screen.onSuccess();
                         }));
}

void UserAccountChangeProfileViewController::onSuccess() {
    if (auto handler = segueHandler.lock()) handler->loggedIn();
    close();
}

void UserAccountChangeProfileViewController::deleteAccountPressed() {
    auto next = std::make_shared<UserAccountDeleteAccountViewController>();
    next->segueHandler = segueHandler;
    if (auto navigation = navigationController()) navigation->pushViewController(next, true);
}

}  // namespace app
