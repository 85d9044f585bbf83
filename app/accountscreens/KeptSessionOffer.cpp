#include "accountscreens/KeptSessionOffer.h"

#include "accountscreens/UserAccountContainerViewController.h"
#include "context/Constants.h"

#include "common/appdef/AppDefinition.h"
#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"

#include <memory>

namespace app {

using common::CommonStringId;

namespace {

common::String text(const common::String& id) { return common::AppDefinition::getString(id); }

/// The screen on top of what `screen` presents.
platform::Screen& topmost(platform::Screen& screen) {
    platform::Screen* top = &screen;
    while (auto shown = top->presentedScreen()) top = shown.get();
    return *top;
}

}  // namespace

std::optional<common::String> KeptSessionOffer::message(RemoteDBDelegate& remote) {
    switch (remote.keptSessionUnreadBecause()) {
        case RemoteDBDelegate::KeyringProblem::Locked: return text(CommonStringId::ACCOUNT_MESSAGE_SESSION_UNREAD_LOCKED);
        case RemoteDBDelegate::KeyringProblem::NoKeyring:
            return text(CommonStringId::ACCOUNT_MESSAGE_SESSION_UNREAD_NO_KEYRING);
        case RemoteDBDelegate::KeyringProblem::None:
        case RemoteDBDelegate::KeyringProblem::Unmarked: break;  // a sign-out's only
    }
    return std::nullopt;
}

bool KeptSessionOffer::offerOn(platform::Screen& screen, RemoteDBDelegate& remote, std::function<void()> openAccounts) {
    static bool made = false;
    const auto said = made || remote.isSignedIn() ? std::nullopt : message(remote);
    if (!said) return false;
    made = true;
    KAV_LOG_INFO("the session kept from the last run could not be read: the reader is told and offered to sign in");
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = text(CommonStringId::ACCOUNT_PAGE_TITLE);
    alert->message = *said;
    alert->accessibilityIdentifier = "keptSessionUnread";
    alert->actions.push_back({text(CommonStringId::BUTTON_NO_THANKS), platform::AlertController::ActionStyle::Cancel, {}});
    std::weak_ptr<platform::Screen> weak = screen.weak_from_this();
    alert->actions.push_back({text(CommonStringId::ACCOUNT_SIGN_IN_BUTTON), platform::AlertController::ActionStyle::Default,
                              [weak, openAccounts = std::move(openAccounts)] {
                                  auto from = weak.lock();
                                  if (!from || !openAccounts) return;
                                  openAccounts();
                                  auto navigation = from->navigationController();
                                  auto accounts = std::dynamic_pointer_cast<UserAccountContainerViewController>(
                                      navigation ? navigation->topViewController() : nullptr);
                                  if (accounts) accounts->segueToNext(Constants::UserAccountSignInSegue);
                              }});
    topmost(screen).present(alert, true);
    return true;
}

}  // namespace app
